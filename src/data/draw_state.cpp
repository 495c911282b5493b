#include "data/draw_state.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

std::string MaxKjqh;
int KjCount = 0;

void LoadMaxKjqh() {
  Recordset rs;
  if (!QueryOrTip("Select max(kjqh),count(kjqh) from cphm ", rs)) return;
  if (rs.eof()) return;
  MaxKjqh = rs[0].isNull() ? std::string() : std::to_string(rs[0].toInt());
  KjCount = static_cast<int>(rs[1].toInt());
}

}  // namespace ssq
