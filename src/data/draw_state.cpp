/*
 * Holds the cached newest issue and draw count, which LoadMaxKjqh refreshes from cphm through
 * ReadStoredDrawState.
 */
#include "data/draw_state.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

std::string MaxKjqh;
int KjCount = 0;

void LoadMaxKjqh() {
  ReadStoredDrawState(MaxKjqh, KjCount);
}

bool ReadStoredDrawState(std::string& newest, int& count) {
  Recordset rs;
  if (!QueryOrTip("Select max(kjqh),count(kjqh) from cphm ", rs) || rs.eof()) return false;
  // A Null max, as on an empty table, becomes the empty text.
  newest = rs[0].isNull() ? std::string() : std::to_string(rs[0].toInt());
  count = static_cast<int>(rs[1].toInt());
  return true;
}

}  // namespace ssq
