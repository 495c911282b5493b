#include "stats/cold_hot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "common/issue_lists.h"
#include "data/database.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "stats/stats_fixture.h"
#include "support/event_watch.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

TEST(ColdHotZones, RanksByZone) {
  const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 1},  {7, 1},  {8, 2},  {14, 2},
                                                  {15, 3}, {21, 3}, {22, 4}, {28, 4}, {29, 5},
                                                  {33, 5}, {34, 0}, {-1, 0}};
  for (auto [rank, zone] : cases) EXPECT_EQ(GetZone(rank), zone) << rank;
}

class ColdHot : public ::testing::Test {
 protected:
  // The texts of columns c1..c2 of a row, joined by ",".
  std::string cells(int row, int c1, int c2) {
    std::vector<std::string> t;
    for (int c = c1; c <= c2; ++c) t.push_back(g.textMatrix(row, c));
    return Join(t, ",");
  }
  TempDatabase db;
  RecordingDesktop d;
  Grid g;
  std::string caption;
};

// Draw 3's numbers are unseen in the two draws before it, except 05.
const std::vector<std::array<int, 6>> kThree = {
    {5, 10, 15, 20, 25, 30}, {5, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 5, 6}};

TEST_F(ColdHot, RowsRankHottestFirstAndCountHitsZonesRepeats) {
  StoreDraws(kThree);
  ASSERT_TRUE(RunColdHot("2003001", "2003003", "3", g, caption));
  EXPECT_EQ(caption, "分期冷热分析结果 共3期数据【排列顺序是以热到冷排列，排在最前面的是最热的号码】");
  ASSERT_EQ(g.rows(), 6);
  ASSERT_EQ(g.cols(), 42);
  EXPECT_EQ(cells(0, 0, 3), "期号,开奖号码,01,02");
  EXPECT_EQ(cells(0, 34, 41), "33,红球列位置,1区,2区,3区,4区,5区,重号");
  EXPECT_EQ(g.colWidth(2), 510);
  EXPECT_EQ(g.colWidth(35), 1800);

  // The first draw has nothing before it: ascending, all unseen.
  EXPECT_EQ(g.textMatrix(1, 0), "03001");
  EXPECT_EQ(cells(1, 2, 7), "01,02,03,04,05,06");
  EXPECT_EQ(g.cellForeColor(1, 2), kColdHotUnseen);
  EXPECT_EQ(cells(1, 35, 41), "05,10,15,20,25,30,1,1,2,1,1,0");
  // Second: 05 10 15 20 25 30 seen once, then the unseen ascending.
  EXPECT_EQ(cells(2, 2, 9), "05,10,15,20,25,30,01,02");
  EXPECT_EQ(cells(2, 35, 41), "01,02,15,16,17,18,2,0,4,0,0,1");
  // Third: 05 and 10 twice, the rest of the two draws once, then the unseen.
  EXPECT_EQ(cells(3, 2, 17), "05,10,11,12,13,14,15,20,25,30,01,02,03,04,06,07");
  EXPECT_EQ(cells(3, 35, 41), "01,11,12,13,14,15,1,4,1,0,0,2");
  EXPECT_EQ(g.cellForeColor(3, 11), g.foreColor()) << "30 was seen";
  EXPECT_EQ(g.cellForeColor(3, 12), kColdHotUnseen) << "01 was not";
  // Hits on the hit colour, the zone 2 and 4 bands elsewhere.
  EXPECT_EQ(g.cellBackColor(3, 2), kColdHotHit);
  EXPECT_EQ(g.cellBackColor(3, 12), kColdHotHit);
  EXPECT_EQ(g.cellBackColor(3, 9), kColdHotBand);
  EXPECT_EQ(g.cellBackColor(3, 8), g.backColor());
  EXPECT_EQ(g.cellBackColor(3, 29), kColdHotBand);

  // The next issue counts the three draws through the end issue.
  EXPECT_EQ(g.textMatrix(4, 1), "2003004期统计");
  EXPECT_EQ(g.textMatrix(4, 0), "");
  EXPECT_EQ(cells(4, 2, 17), "05,10,01,02,03,04,06,11,12,13,14,15,20,25,30,07");
  EXPECT_EQ(cells(4, 35, 41), ",,,,,,");
  EXPECT_EQ(g.cellBackColor(4, 4), g.backColor()) << "no hit marks";
  EXPECT_EQ(g.cellBackColor(4, 23), kColdHotBand);
  EXPECT_EQ(g.cellForeColor(4, 17), kColdHotUnseen);

  EXPECT_EQ(g.textMatrix(5, 1), "概率");
  // Zones over the three draws; repeats over the two rows that had a row above to compare with.
  EXPECT_EQ(cells(5, 36, 41), "100,66.67,100,33.33,33.33,100");
  EXPECT_EQ(g.cellBackColor(5, 9), g.backColor());
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(ColdHot, WindowLimitsTheCountedDraws) {
  StoreDraws(kThree);
  ASSERT_TRUE(RunColdHot("2003003", "2003003", "1", g, caption));
  EXPECT_EQ(cells(1, 2, 8), "05,10,11,12,13,14,01") << "only the draw before";
  EXPECT_EQ(g.textMatrix(1, 41), "0") << "the first row of a run has no repeats";
  EXPECT_EQ(g.textMatrix(3, 41), "") << "and one row has no repeat rate";
  EXPECT_EQ(g.textMatrix(3, 36), "100");
}

// The next-issue row ranks the draws through the end issue and is labelled with the issue that follows
// the last of them, also when the typed end issue is not a stored draw.
TEST_F(ColdHot, NextIssueRowNamesTheIssueAfterTheLastCountedDraw) {
  StoreDraws(kThree);
  ASSERT_TRUE(RunColdHot("2003001", "2003050", "3", g, caption));
  EXPECT_EQ(g.textMatrix(4, 1), "2003004期统计");
}

// Draws stored up to the last 32-bit issue: the row after them names the issue after it, counted on
// in the year or at the year's end, never wrapped.
TEST_F(ColdHot, NextIssueRowAfterTheLast32BitIssue) {
  StoreDraws(kThree);
  db.exec("update cphm set kjqh=kjqh+" + std::to_string(2147483647LL - 2003003));
  const std::pair<const char*, const char*> cases[] = {
      {"2003-02-27", "2147483648期统计"},  // a Thursday in the year
      {"2015-12-31", "2147484001期统计"},  // the year's last Thursday
  };
  for (const auto& [date, label] : cases) {
    SCOPED_TRACE(date);
    db.exec(std::string("update cphm set kjdate='") + date + "' where kjqh=2147483647");
    ASSERT_TRUE(RunColdHot("2147483645", "2147483647", "3", g, caption));
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(3, 0), "47483647");
    EXPECT_EQ(g.textMatrix(4, 1), label);
  }
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// A draw whose numbers are missing is never counted: the run stops naming it and the grid stays, unless
// the draw lies outside every ranking and the range.
TEST_F(ColdHot, DrawsWithMissingNumbersStopTheRunWhereTheyCount) {
  auto draws = kThree;
  draws.push_back({7, 8, 9, 10, 11, 12});
  StoreDraws(draws);
  g.setRows(1);
  g.setCols(1);
  struct Case {
    const char* change;
    const char* start;
    const char* window;
    const char* refused;  // empty: the run goes ahead
  };
  const std::vector<Case> cases = {
      {"update cphm set a2=null where kjqh=2003001", "2003003", "1", ""},
      {"update cphm set a2=null where kjqh=2003001", "2003003", "2",
       "第2003001期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set a2=null where kjqh=2003001", "2003003", "全部",
       "第2003001期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set kjhm=null where kjqh=2003004", "2003003", "1",
       "第2003004期开奖号码不是六个红球号码，无法分析！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.change) + " / " + c.window);
    db.exec("delete from cphm");
    StoreDraws(draws);
    db.exec(c.change);
    d.clear();
    const bool refused = *c.refused != 0;
    EXPECT_EQ(RunColdHot(c.start, "2003004", c.window, g, caption), !refused);
    if (refused) {
      EXPECT_EQ(d.texts(), std::vector<std::string>{c.refused});
      EXPECT_EQ(g.rows(), 1) << "grid untouched";
    } else {
      EXPECT_TRUE(d.boxes.empty());
      g.setRows(1);
      g.setCols(1);
    }
  }
}

// The ranking as the window computed it first: rtoc refilled, grouped, the unplaced numbers appended.
std::string referenceRanking(long long issue, long long n, bool through) {
  std::string err;
  EXPECT_TRUE(RefillRankTable(issue, n, through, err)) << err;
  Recordset rs;
  EXPECT_EQ(OpenRecordset(kRankTableQuery, err, rs), 1) << err;
  std::vector<std::string> order;
  std::vector<bool> placed(34, false);
  for (; !rs.eof(); rs.moveNext()) {
    order.push_back(Format00(rs[0].toInt()));
    placed[rs[0].toInt()] = true;
  }
  for (int k = 1; k <= 33; ++k)
    if (!placed[k]) order.push_back(Format00(k));
  return Join(order, ",");
}

TEST_F(ColdHot, RankingsMatchTheScratchTableProcedure) {
  const auto draws = GenerateDraws(40, 7);
  InsertDraws(draws);
  for (const char* window : {"5", "全部"}) {
    SCOPED_TRACE(window);
    const long long end = draws[35].kjqh;
    ASSERT_TRUE(RunColdHot(std::to_string(draws[20].kjqh), std::to_string(end), window, g, caption));
    ASSERT_EQ(g.rows(), 16 + 3);
    const bool all = std::string(window) == "全部";
    const long long n = all ? 35 : 5;  // "全部": every draw before the end issue
    Recordset rs;
    std::string err;
    ASSERT_EQ(OpenRecordset(std::string("select count(*) from rtoc"), err, rs), 1);
    EXPECT_EQ(rs[0].toInt(), 6 * n) << "rtoc keeps the next-issue ranking's draws";
    // Compare the kept table first, before the reference refills it.
    const std::string kept = referenceRanking(end, n, true);
    EXPECT_EQ(cells(17, 2, 34), kept);
    for (int row = 1; row <= 16; ++row)
      EXPECT_EQ(cells(row, 2, 34), referenceRanking(draws[19 + row].kjqh, n, false)) << row;
  }
}

// After a run the scratch table holds the reds of the draws the next-issue row counts and nothing else:
// position by position, newest draw first.
TEST_F(ColdHot, ScratchTableKeepsTheNextIssueDrawsByPositionNewestFirst) {
  StoreDraws(kThree);
  struct Case {
    const char* end;
    const char* window;
    std::vector<long long> rows;
  };
  const std::vector<Case> cases = {
      {"2003003", "2", {1, 5, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14}},
      {"2003003", "全部", {1, 5, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14}},    // the two draws before the end
      {"2003002", "5", {5, 5, 10, 10, 11, 15, 12, 20, 13, 25, 14, 30}},  // fewer draws than the window
      {"2003050", "1", {1, 2, 3, 4, 5, 6}},                              // end issue not stored
      {"2003003", "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end) + " / " + c.window);
    db.exec("insert into rtoc(colvalue) values(99)");
    ASSERT_TRUE(RunColdHot("2003001", c.end, c.window, g, caption));
    Recordset rs;
    std::string err;
    ASSERT_EQ(OpenRecordset("select colvalue from rtoc order by rowid", err, rs), 1) << err;
    std::vector<long long> rows;
    for (; !rs.eof(); rs.moveNext()) rows.push_back(rs[0].toInt());
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(ColdHot, AllCountsEveryEarlierDrawButTheNextRowDropsTheOldest) {
  StoreDraws(kThree);
  ASSERT_TRUE(RunColdHot("2003001", "2003003", "全部", g, caption));
  EXPECT_EQ(cells(3, 2, 4), "05,10,11");
  // Two draws before the end issue: the next-issue row counts draws 2 and 3 only.
  EXPECT_EQ(cells(4, 2, 10), "05,01,02,03,04,06,10,11,12");
}

TEST_F(ColdHot, BadInputsAndEmptyRange) {
  StoreDraws(kThree);
  g.setRows(1);
  g.setCols(1);
  for (auto [s, e, w] : std::vector<std::array<const char*, 3>>{{"x", "2003003", "3"},
                                                                {"2003001", "", "3"},
                                                                {"2003001", "2003003", "3;drop table cphm"},
                                                                {"2003001", "2003003", "-1"}}) {
    d.clear();
    EXPECT_FALSE(RunColdHot(s, e, w, g, caption));
    EXPECT_EQ(d.texts(), std::vector<std::string>{"请输入数字！"});
    EXPECT_EQ(g.rows(), 1) << "grid untouched";
  }
  d.clear();
  EXPECT_FALSE(RunColdHot("2003003", "2003002", "3", g, caption));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(0, 41), "重号");
  EXPECT_EQ(g.textMatrix(1, 1), "2003003期统计");
  EXPECT_EQ(g.textMatrix(2, 1), "概率");
  EXPECT_EQ(g.textMatrix(2, 36), "");
}

TEST_F(ColdHot, FailingScratchTableStopsTheRun) {
  StoreDraws(kThree);
  db.exec("drop table rtoc");
  EXPECT_FALSE(RunColdHot("2003001", "2003003", "3", g, caption));
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("rtoc"), std::string::npos);
  EXPECT_EQ(g.textMatrix(3, 41), "2") << "the draw rows stay";
  EXPECT_EQ(g.textMatrix(5, 1), "") << "no rates after a failure";
}

// ---- against a plain recount of the draws before each row

// The red counts of the n stored draws before position end (fewer at the start), counted again.
std::array<int, 34> recount(const std::vector<Draw>& stored, std::size_t end, long long n) {
  std::array<int, 34> counts{};
  const std::size_t from = n >= static_cast<long long>(end) ? 0 : end - static_cast<std::size_t>(n);
  for (std::size_t i = from; i < end; ++i)
    for (int r : stored[i].reds) ++counts[static_cast<std::size_t>(r)];
  return counts;
}

// Checks columns 2 to 34 of a row against the counts: most frequent first, equal counts by number, the
// unseen in blue, the bands, and the hit colour on the numbers drawn. Returns the ranks hit, ascending.
std::vector<int> expectRankingRow(const Grid& g, int row, const std::array<int, 34>& counts,
                                  const std::set<int>& drawn) {
  std::vector<int> order;
  for (int c = *std::max_element(counts.begin() + 1, counts.end()); c >= 0; --c)
    for (int k = 1; k <= 33; ++k)
      if (counts[static_cast<std::size_t>(k)] == c) order.push_back(k);
  std::vector<int> hitRanks;
  for (int rank = 1; rank <= 33; ++rank) {
    const int number = order[static_cast<std::size_t>(rank) - 1], c = rank + 1;
    const bool hit = drawn.count(number) > 0;
    CellFormat want;
    if (hit)
      want.backColor = kColdHotHit;
    else if ((c >= 9 && c <= 15) || (c >= 23 && c <= 29))
      want.backColor = kColdHotBand;
    if (counts[static_cast<std::size_t>(number)] == 0) want.foreColor = kColdHotUnseen;
    EXPECT_EQ(g.textMatrix(row, c), Format00(number)) << "row " << row << " rank " << rank;
    EXPECT_TRUE(g.cellFormat(row, c) == want) << "row " << row << " rank " << rank;
    if (hit) hitRanks.push_back(rank);
  }
  return hitRanks;
}

struct RecountCase {
  std::uint32_t seed;
  int stored;
  int start, end;  // positions in the stored list; end == stored: an issue after the newest
  std::string window;
};

// Runs the case and checks every cell of the grid and the rows of rtoc against the recount.
void expectRecount(const RecountCase& c, Grid& g) {
  SCOPED_TRACE("seed " + std::to_string(c.seed) + " rows " + std::to_string(c.start) + ".." +
               std::to_string(c.end) + " window " + c.window);
  std::string err;
  ASSERT_EQ(ExecuteSql("delete from cphm", err), 1) << err;
  const std::vector<Draw> stored = GenerateDraws(c.stored, c.seed);
  InsertDraws(stored);
  const long long endIssue =
      c.end < c.stored ? stored[static_cast<std::size_t>(c.end)].kjqh : stored.back().kjqh + 5;
  const auto first = static_cast<std::size_t>(c.start);
  const auto afterEnd = static_cast<std::size_t>(std::min(c.end + 1, c.stored));
  const long long n = c.window == kColdHotAll ? std::min(c.end, c.stored) : std::stoll(c.window);
  std::string caption;
  ASSERT_TRUE(RunColdHot(std::to_string(stored[first].kjqh), std::to_string(endIssue), c.window, g, caption));
  const int rows = static_cast<int>(afterEnd - first);
  ASSERT_EQ(g.rows(), rows + 3);

  std::array<int, 6> zoneRows{};
  int repeatRows = 0;
  std::vector<int> above;
  for (int row = 1; row <= rows; ++row) {
    const std::size_t pos = first + static_cast<std::size_t>(row) - 1;
    const Draw& d = stored[pos];
    EXPECT_EQ(g.textMatrix(row, 0), ShortIssue(d.kjqh));
    EXPECT_EQ(g.textMatrix(row, 1), d.kjhm());
    const std::vector<int> hits =
        expectRankingRow(g, row, recount(stored, pos, n), std::set<int>(d.reds.begin(), d.reds.end()));
    std::vector<std::string> ranks;
    std::array<int, 6> zones{};
    for (int rank : hits) {
      ranks.push_back(Format00(rank));
      ++zones[static_cast<std::size_t>((rank - 1) / 7 + 1)];
    }
    EXPECT_EQ(g.textMatrix(row, 35), Join(ranks, ","));
    for (int z = 1; z <= 5; ++z) {
      EXPECT_EQ(g.textMatrix(row, 35 + z), std::to_string(zones[static_cast<std::size_t>(z)])) << row;
      zoneRows[static_cast<std::size_t>(z)] += zones[static_cast<std::size_t>(z)] > 0;
    }
    int repeats = 0;
    for (int rank : hits) repeats += static_cast<int>(std::count(above.begin(), above.end(), rank));
    EXPECT_EQ(g.textMatrix(row, 41), std::to_string(repeats)) << row;
    repeatRows += repeats > 0;
    above = hits;
  }
  expectRankingRow(g, rows + 1, recount(stored, afterEnd, n), {});
  for (int col = 35; col <= 41; ++col) EXPECT_EQ(g.textMatrix(rows + 1, col), "");
  for (int z = 1; z <= 5; ++z)
    EXPECT_EQ(g.textMatrix(rows + 2, 35 + z), PercentText(zoneRows[static_cast<std::size_t>(z)], rows));
  EXPECT_EQ(g.textMatrix(rows + 2, 41), rows > 1 ? PercentText(repeatRows, rows - 1) : "");

  // rtoc: the next-issue row's draws, position by position, newest first.
  std::vector<long long> want;
  const std::size_t from = n >= static_cast<long long>(afterEnd) ? 0 : afterEnd - static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t k = afterEnd; k > from; --k) want.push_back(stored[k - 1].reds[i]);
  Recordset rs;
  ASSERT_EQ(OpenRecordset("select colvalue from rtoc order by rowid", err, rs), 1) << err;
  std::vector<long long> kept;
  for (; !rs.eof(); rs.moveNext()) kept.push_back(rs[0].toInt());
  EXPECT_EQ(kept, want);
}

// The borders: the first stored draw, a window of 0, windows beyond the history, an end issue after the
// newest, one row; then random histories, ranges and windows (small windows tie often).
TEST_F(ColdHot, EveryCellMatchesAPlainRecountOfTheDrawsBeforeEachRow) {
  const std::vector<RecountCase> borders = {
      {3, 60, 0, 59, kColdHotAll},
      {4, 60, 0, 59, "0"},
      {5, 60, 10, 40, "3"},
      {6, 60, 0, 20, "100"},
      {7, 60, 1, 30, "1"},
      {8, 60, 30, 60, kColdHotAll},
      {9, 60, 59, 59, kColdHotAll},
      {10, 60, 0, 0, "5"},
      {11, 60, 25, 60, "2"},
      {12, 200, 150, 199, kColdHotAll},  // rtoc written in more than one statement
  };
  for (const RecountCase& c : borders) expectRecount(c, g);
  std::mt19937 random(45);
  for (int i = 0; i < 20; ++i) {
    RecountCase c;
    c.seed = static_cast<std::uint32_t>(random());
    c.stored = std::uniform_int_distribution<int>(1, 200)(random);
    c.start = std::uniform_int_distribution<int>(0, c.stored - 1)(random);
    c.end = std::uniform_int_distribution<int>(c.start, c.stored)(random);
    const int w = std::uniform_int_distribution<int>(-1, 12)(random);
    c.window = w < 0 ? std::string(kColdHotAll) : std::to_string(w);
    expectRecount(c, g);
  }
}

// Counts carried from row to row: each draw read is added once and taken away at most once, however
// many rows count it.
TEST_F(ColdHot, EachDrawIsCountedOnceHoweverManyRowsCountIt) {
  const auto draws = GenerateDraws(300, 3);
  InsertDraws(draws);
  for (const char* window : {kColdHotAll, "10", "0"}) {
    SCOPED_TRACE(window);
    ASSERT_TRUE(RunColdHot(std::to_string(draws.front().kjqh), std::to_string(draws.back().kjqh), window, g,
                           caption));
    EXPECT_LE(ColdHotCountSteps(), 2 * 300);
  }
  ASSERT_TRUE(RunColdHot(std::to_string(draws[250].kjqh), std::to_string(draws.back().kjqh), kColdHotAll, g,
                         caption));
  // Every draw added once; the next-issue row counts the 299 draws before the end issue up to it, so
  // the oldest is taken away once.
  EXPECT_EQ(ColdHotCountSteps(), 300 + 1);
}

// Equal counts keep ascending number order, whatever order the draws brought the numbers in.
TEST_F(ColdHot, EqualCountsRankInAscendingNumberOrder) {
  StoreDraws({{20, 21, 22, 23, 24, 25}, {1, 2, 3, 30, 31, 32}, {4, 5, 6, 7, 8, 9}});
  ASSERT_TRUE(RunColdHot("2003003", "2003003", "2", g, caption));
  EXPECT_EQ(cells(1, 2, 14), "01,02,03,20,21,22,23,24,25,30,31,32,04");
  EXPECT_EQ(g.cellForeColor(1, 13), g.foreColor()) << "seen";
  EXPECT_EQ(g.cellForeColor(1, 14), kColdHotUnseen) << "04 unseen";
}

// Events run before each row and once more before the scratch table is written, never inside its
// transaction: the i-th of them finds the rows before it written.
TEST_F(ColdHot, EventsRunBetweenTheRowsAndNeverInsideTheTableWrite) {
  const auto draws = GenerateDraws(40, 3);
  InsertDraws(draws);
  std::vector<int> written;
  EventWatch watch(d, [&] {
    int rows = 0;
    while (rows + 1 < g.rows() && !g.textMatrix(rows + 1, 0).empty()) ++rows;
    written.push_back(rows);
  });
  ASSERT_TRUE(
      RunColdHot(std::to_string(draws[5].kjqh), std::to_string(draws.back().kjqh), kColdHotAll, g, caption));
  std::vector<int> want(36);
  for (int i = 0; i < 36; ++i) want[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(written, want) << "35 rows, then the table";
  EXPECT_EQ(watch.insideTransaction, 0);
}

}  // namespace
}  // namespace ssq
