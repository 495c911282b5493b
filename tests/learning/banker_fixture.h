#pragma once
// Ten hand-made draws whose banker hits are known by position. Newest first, D0 (2003010) to D9 (2003001).
// Over the five newest draws (pools from D1 to D8) the pool positions hit:
//   position 0 in D0, D1, D2 (60 %); position 6 in D3 (20 %); position 22 in all five (100 %);
//   position 23 in D3 and D4 (40 %); every other position never.
#include <ostream>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/draw_generator.h"
#include "support/learning_tables.h"

namespace ssq::testing {

inline const std::vector<std::vector<int>>& HandDrawsNewestFirst() {
  static const std::vector<std::vector<int>> d = {
      {13, 20, 21, 22, 29, 31},  // D0
      {13, 14, 15, 16, 7, 23},   // D1
      {7, 8, 9, 10, 1, 17},      // D2
      {1, 2, 3, 11, 12, 19},     // D3
      {5, 6, 27, 28, 29, 30},    // D4
      {19, 20, 21, 22, 23, 24},  // D5
      {13, 14, 15, 16, 17, 18},  // D6
      {7, 8, 9, 10, 11, 12},     // D7
      {1, 2, 3, 4, 5, 6},        // D8
      {25, 26, 27, 28, 32, 33},  // D9
  };
  return d;
}

// The hand-made draws, oldest first, with the dates and issues of the generator (2003001 ...).
inline std::vector<Draw> HandDraws() {
  const auto& reds = HandDrawsNewestFirst();
  auto draws = GenerateDraws(static_cast<int>(reds.size()));
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const auto& r = reds[reds.size() - 1 - i];
    for (int q = 0; q < 6; ++q) draws[i].reds[q] = r[q];
  }
  return draws;
}

// The issue of draw Dj of the hand-made fixture.
inline int HandIssue(int j) {
  return 2003010 - j;
}

// A database with the learning tables and the given draws, each with a jackpot row.
inline void LoadDraws(TempDatabase&, const std::vector<Draw>& draws) {
  InsertDraws(draws);
  InsertJackpots(draws);
}

// Rows of trate in stored order.
struct TrateRow {
  std::string gs;
  double rate;
  bool operator==(const TrateRow&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const TrateRow& r) { return os << r.gs << "=" << r.rate; }
};

inline std::vector<TrateRow> TrateRows() {
  Recordset rs;
  std::string err;
  std::vector<TrateRow> rows;
  if (OpenRecordset("select gs,rate from trate order by rowid", err, rs) != 1) return rows;
  for (; !rs.eof(); rs.moveNext()) rows.push_back({rs[0].toString(), rs[1].toDouble()});
  return rows;
}

}  // namespace ssq::testing
