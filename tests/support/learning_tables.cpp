#include "support/learning_tables.h"

#include <stdexcept>

#include "data/database.h"

namespace ssq::testing {

void CreateLearningTables(TempDatabase& db) {
  db.exec(
      "create table if not exists trate (gs TEXT, rate REAL);"
      "create table if not exists xxjl (id INTEGER PRIMARY KEY AUTOINCREMENT, rdate TEXT, rqs INTEGER,"
      " r1gs TEXT, r2gs TEXT, r3gs TEXT, r1mz REAL, r2mz REAL, r3mz REAL);"
      "create view if not exists xxjlmin as select id from xxjl order by id desc limit 100;"
      "create table if not exists cpjc (kjqh INTEGER, xqjc REAL, tze REAL);"
      "create view if not exists cphmjc as select cphm.*, cpjc.xqjc, cpjc.tze from cphm"
      " left join cpjc on cpjc.kjqh = cphm.kjqh;");
}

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
