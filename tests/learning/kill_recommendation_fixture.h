#pragma once
// Thirteen draws (2003001 to 2003013) whose last three are hand-made for the formula Q1B1 (index 0: the
// draw before, shifted down by one):
//   2003011 01,10,11,12,13,14  kills 01..06           one drawn (01)
//   2003012 09,10,20,21,22,23  kills 33,09,10,11,12,13 two drawn (09, 10)
//   2003013 01,02,03,04,05,06  kills 08,09,19,20,21,22 none drawn
// and the draw after 2003013 gets 33,01,02,03,04,05. Q2B1 (index 13) of 2003011 shifts 2003009
// (02,20,24,25,26,27) to 01,19,23,24,25,26, so the set 0,13 kills 01 twice there.
#include <stdexcept>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/draw_generator.h"
#include "support/queries.h"
#include "support/temp_database.h"

namespace ssq::testing {

inline std::vector<Draw> KillDraws() {
  auto draws = GenerateDraws(13);
  const std::vector<std::array<int, 6>> hand = {
      {2, 20, 24, 25, 26, 27},  // 2003009
      {2, 3, 4, 5, 6, 7},       // 2003010
      {1, 10, 11, 12, 13, 14},  // 2003011
      {9, 10, 20, 21, 22, 23},  // 2003012
      {1, 2, 3, 4, 5, 6},       // 2003013
  };
  for (std::size_t i = 0; i < hand.size(); ++i) draws[8 + i].reds = hand[i];
  return draws;
}

// Stores a kill settings row (itype 1) in place of the one the database holds; the rate is bound, so
// its decimal point is no matter of locale.
inline void InsertKillSettings(int periods, int killIndex, int rc, double rate) {
  std::string err;
  if (ExecuteSql("replace into vqs(itype,xxqs,dmgs,rc,setRate) values(1,?,?,?,?)", err,
                 {periods, killIndex, rc, rate}) != 1)
    throw std::runtime_error(err);
}

// The kill settings row (itype 1).
inline void SetKillSettings(TempDatabase& db, int periods, int killIndex, int rc, double rate) {
  db.exec("delete from vqs where itype=1");
  InsertKillSettings(periods, killIndex, rc, rate);
}

inline void SetKillSet(TempDatabase& db, const std::string& set, double rate = 80) {
  db.exec("delete from tDs where dstype=1");
  std::string err;
  if (ExecuteSql("insert into tDs(dsgs,dsrate,dstype) values(?,?,1)", err, {set, rate}) != 1)
    throw std::runtime_error(err);
}

}  // namespace ssq::testing
