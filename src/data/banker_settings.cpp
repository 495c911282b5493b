/*
 * Reads the two banker-learning counts from the first itype 0 row of vqs, each call running its
 * own query through readSetting; a missing row or a failed query gives 0.
 */
#include "data/banker_settings.h"

#include <string>

#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

namespace {

int readSetting(const char* sql) {
  Recordset rs;
  if (!QueryOrTip(sql, rs)) return 0;
  return rs.eof() ? 0 : static_cast<int>(rs[0].toInt());
}

}  // namespace

int GetLearnPeriods() {
  return readSetting("Select xxqs from vqs where itype=0 limit 1");
}

int GetBankerCount() {
  return readSetting("Select dmgs from vqs where itype=0 limit 1");
}

}  // namespace ssq
