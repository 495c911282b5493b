/*
 * Writes the banker-settings row of vqs (itype 0) and one cpjc jackpot row per draw with tze 0; a
 * statement that changes anything other than one row throws the database error.
 */
#include "support/learning_tables.h"

#include <stdexcept>

#include "data/database.h"

namespace ssq::testing {

void SetBankerSettings(int periods, int bankerCount) {
  std::string err;
  if (ExecuteSql("update vqs set xxqs=?, dmgs=? where itype=0", err, {periods, bankerCount}) != 1)
    throw std::runtime_error(err);
}

void InsertJackpots(const std::vector<Draw>& draws, double xqjc) {
  std::string err;
  for (const auto& d : draws)
    if (ExecuteSql("insert into cpjc(kjqh,xqjc,tze) values(?,?,0)", err, {d.kjqh, xqjc}) != 1)
      throw std::runtime_error(err);
}

}  // namespace ssq::testing
