/*
 * Tests the interval and sum statistics in three layers: pure functions that take the gaps and
 * sums of one draw, the jiangeTongji and hezitj tables built from the stored draws, and the grids
 * that show a range of those rows with repeat marks and rate rows. Each fixture test gets a fresh
 * temporary database and a RecordingDesktop that captures message boxes, so a test stores draws,
 * builds or shows, then checks the rows, the cells and d.texts(). The interval table is rebuilt
 * whole, while the sum table only gains rows for new draws. Either update, when it fails, leaves
 * the rows stored before it untouched and shows one message.
 */
#include "stats/position_stats.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/database.h"
#include "data/draw_state.h"
#include "stats/stats_fixture.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

// A gap is the difference of two reds minus one, so (1,2) gives 0 and (33,1) gives 31. The fifty
// sums are indexed as 15 pairs (0..14), then 20 triples (15..34), then 15 quadruples (35..49).
TEST(PositionValues, GapsAndSumsOfOneDraw) {
  // Pair order (1,2) (1,3) (1,4) (1,5) (1,6) (2,3) (2,4) (2,5) (2,6) (3,4) (3,5) (3,6) (4,5) (4,6) (5,6).
  EXPECT_EQ(JiangeGaps({1, 2, 3, 4, 5, 6}),
            (std::array<int, 15>{0, 1, 2, 3, 4, 0, 1, 2, 3, 0, 1, 2, 0, 1, 0}));
  // Positions as stored, not sorted: the gap is of the absolute difference.
  EXPECT_EQ(JiangeGaps({33, 1, 2, 3, 4, 5})[0], 31);
  // Worked: a12 = 1+2 = 3, a56 = 5+6 = 11, a3456 = 3+4+5+6 = 18.
  const auto sums = HeziSums({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(sums[0], 3);    // a12
  EXPECT_EQ(sums[14], 11);  // a56
  EXPECT_EQ(sums[15], 6);   // a123
  EXPECT_EQ(sums[34], 15);  // a456
  EXPECT_EQ(sums[35], 10);  // a1234
  EXPECT_EQ(sums[49], 18);  // a3456
}

TEST(PositionValues, CountPosMatchesComparesNumbers) {
  // Leading zeros do not matter: 01 and 1 match, 2 and 02 match, 3 and 4 do not, giving 2.
  EXPECT_EQ(CountPosMatches("01,2,3", "1,02,4"), 2);
  EXPECT_EQ(CountPosMatches("5", "6"), 0);
}

// db is declared before d, so every test starts with an empty database, and any box shown lands in
// d.boxes.
class PositionStats : public ::testing::Test {
 protected:
  TempDatabase db;
  RecordingDesktop d;
};

// Draw 2 repeats draw 1's gaps everywhere; draw 3 repeats none.
const std::vector<std::array<int, 6>> kGapDraws = {
    {1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}, {1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}};

TEST_F(PositionStats, RebuildStoresGapsAndRepeatCounts) {
  StoreDraws(kGapDraws);
  // A planted row for an issue that has no draw; it must be gone after the rebuild, which proves
  // the table is replaced rather than added to.
  db.exec("insert into jiangeTongji(kjqh,kjhm,ch) values(1999001,'x',7)");
  ASSERT_TRUE(UpdateJiangeTable());
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 4) << "rebuilt whole";
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji where kjqh=1999001"), 0);
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select kjhm,a12,a13,a46,a56,ch from jiangeTongji order by kjqh", err, rs), 1);
  // ch counts the gaps equal to the previous draw's: the first draw has 0, draw 2 copies all 15,
  // draw 3 none, and draw 4 has the same gaps as draw 3, so 15. Worked for draw 3: a13 = 5-1-1 =
  // 3, a56 = 11-9-1 = 1.
  const std::vector<std::vector<std::string>> expected = {{"01,02,03,04,05,06", "0", "1", "1", "0", "0"},
                                                          {"11,12,13,14,15,16", "0", "1", "1", "0", "15"},
                                                          {"01,03,05,07,09,11", "1", "3", "3", "1", "0"},
                                                          {"02,04,06,08,10,12", "1", "3", "3", "1", "15"}};
  for (const auto& row : expected) {
    ASSERT_FALSE(rs.eof());
    for (int c = 0; c < 6; ++c) EXPECT_EQ(rs[c].toString(), row[c]) << c;
    rs.moveNext();
  }
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(PositionStats, FailedRebuildKeepsTheOldTable) {
  StoreDraws(kGapDraws);
  ASSERT_TRUE(UpdateJiangeTable());
  // ch=99 marks the old table, so any trace of a partial rebuild would show.
  db.exec("update jiangeTongji set ch=99 where kjqh=2003001");
  // The trigger aborts only the third draw's insert, partway through the rebuild; the box carries
  // the database's own error text.
  db.exec(
      "create trigger boom before insert on jiangeTongji when new.kjqh=2003003 "
      "begin select raise(abort,'boom'); end");
  EXPECT_FALSE(UpdateJiangeTable());
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库写入失败：boom。这次的修改没有保存。"});
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 4);
  EXPECT_EQ(QueryScalar("select ch from jiangeTongji where kjqh=2003001"), 99)
      << "nothing of the failed rebuild";
}

TEST_F(PositionStats, ExtensionAppendsOnlyNewDrawsAllOrNothing) {
  auto draws = GenerateDraws(6);
  InsertDraws({draws.begin(), draws.begin() + 3});
  ASSERT_TRUE(UpdateHeziTable());
  EXPECT_EQ(QueryScalar("select count(*) from hezitj"), 3);
  // This edited row must survive the later extension, which shows that rows already stored are not
  // rewritten.
  db.exec("update hezitj set a12=999 where kjqh=2003001");  // kept: rows once written never change

  InsertDraws({draws.begin() + 3, draws.end()});
  // The abort hits the last of three new draws, so two rows would already be inserted if the
  // extension were not all or nothing.
  db.exec(
      "create trigger boom before insert on hezitj when new.kjqh=2003006 "
      "begin select raise(abort,'boom'); end");
  EXPECT_FALSE(UpdateHeziTable());
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库写入失败：boom。这次的修改没有保存。"});
  EXPECT_EQ(QueryScalar("select count(*) from hezitj"), 3) << "no part of a failed extension";

  db.exec("drop trigger boom");
  ASSERT_TRUE(UpdateHeziTable());
  EXPECT_EQ(QueryScalar("select count(*) from hezitj"), 6);
  EXPECT_EQ(QueryScalar("select a12 from hezitj where kjqh=2003001"), 999);
  const auto& r = draws[5].reds;
  // r holds reds by position, so a3456 adds indices 2..5 and a135 adds indices 0, 2 and 4.
  EXPECT_EQ(QueryScalar("select a3456 from hezitj where kjqh=2003006"), r[2] + r[3] + r[4] + r[5]);
  EXPECT_EQ(QueryScalar("select a135 from hezitj where kjqh=2003006"), r[0] + r[2] + r[4]);
}

// A draw with a missing red is refused by both tables, naming its issue; nothing of it is stored.
TEST_F(PositionStats, DrawWithoutSixRedsStopsBothTablesAndIsNamed) {
  StoreDraws(kGapDraws);
  ASSERT_TRUE(UpdateJiangeTable());
  ASSERT_TRUE(UpdateHeziTable());
  db.exec("update jiangeTongji set ch=99 where kjqh=2003001");
  InsertDraws({GenerateDraws(5).back()});
  LoadMaxKjqh();
  // Clearing one red of the newest draw leaves it with five.
  db.exec("update cphm set a3=NULL where kjqh=2003005");
  const std::string named = "第2003005期开奖号码不是六个红球号码，无法分析！";
  // Both updates run in turn, with the boxes cleared before each, so each one must show exactly
  // the one message naming issue 2003005.
  for (const auto& update : {std::function<bool()>([] { return UpdateJiangeTable(); }),
                             std::function<bool()>([] { return UpdateHeziTable(); })}) {
    d.boxes.clear();
    EXPECT_FALSE(update());
    EXPECT_EQ(d.texts(), std::vector<std::string>{named});
  }
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 4) << "the earlier table kept";
  // ch still 99: the refusal comes before the interval table is touched.
  EXPECT_EQ(QueryScalar("select ch from jiangeTongji where kjqh=2003001"), 99) << "and not rebuilt";
  EXPECT_EQ(QueryScalar("select count(*) from hezitj"), 4) << "no row scored from a missing red";
}

TEST_F(PositionStats, IntervalGridMarksRepeatsAndClosesWithRates) {
  StoreDraws(kGapDraws);
  Grid g;
  ASSERT_TRUE(ShowJiangeGrid(g, 2003001, 2003003));
  // Showing the grid built the table that did not exist yet.
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 4) << "the missing table was built first";
  // Three draw rows, one header row and two rate rows. The 18 columns are issue, draw, 15 gaps and
  // 上重, with the adjacent pairs listed first.
  ASSERT_EQ(g.rows(), 3 + 3);
  ASSERT_EQ(g.cols(), 18);
  EXPECT_EQ(g.fixedCols(), 2);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_TRUE(g.mergeRow(0));
  const std::vector<std::string> headers = {"期号", "开奖号码", "a12", "a23", "a34", "a45",
                                            "a56",  "a13",      "a14", "a15", "a16", "a24",
                                            "a25",  "a26",      "a35", "a36", "a46", "上重"};
  for (int c = 0; c < 18; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), headers[c]);
    EXPECT_EQ(g.colAlignment(c), GridAlign::CenterCenter);
  }
  EXPECT_EQ(g.colWidth(1), 1800);
  EXPECT_EQ(g.colWidth(17), 550);
  EXPECT_EQ(g.textMatrix(1, 0), "03001");
  EXPECT_EQ(g.textMatrix(2, 1), "11,12,13,14,15,16");
  EXPECT_EQ(g.textMatrix(3, 7), "3") << "a13 of the third draw";
  EXPECT_EQ(g.textMatrix(1, 17), "") << "nothing above the first row";
  EXPECT_EQ(g.textMatrix(2, 17), "15");
  EXPECT_EQ(g.textMatrix(3, 17), "0");
  // Marks: every cell of row 2, none of rows 1 and 3; a mark wins over the band.
  for (int c = 2; c <= 16; ++c) {
    // Columns 7 to 11 carry the band colour wherever no repeat mark covers them.
    const bool band = c >= 7 && c <= 11;
    EXPECT_EQ(g.cellBackColor(2, c), kRepeatMark) << c;
    EXPECT_EQ(g.cellBackColor(1, c), band ? kRepeatBand : g.backColor()) << c;
    EXPECT_EQ(g.cellBackColor(3, c), band ? kRepeatBand : g.backColor()) << c;
    EXPECT_EQ(g.cellBackColor(5, c), band ? kRepeatBand : g.backColor()) << "bands cover the rate rows";
  }
  EXPECT_EQ(g.cellBackColor(5, 17), kRepeatBand);
  // Rates: repeats over two comparisons, odd values over three draws.
  EXPECT_EQ(g.textMatrix(4, 0), "共3期");
  EXPECT_EQ(g.textMatrix(4, 1), "与上期重复概率");
  // a12 is 0, 0, 1: it repeats from draw 1 to 2 but not from 2 to 3, so 1 of 2 comparisons gives
  // 50.
  EXPECT_EQ(g.textMatrix(4, 2), "50");
  // Only row 3 is compared for 上重: its 0 differs from row 2's 15, so 0.
  EXPECT_EQ(g.textMatrix(4, 17), "0");
  EXPECT_EQ(g.textMatrix(5, 1), "奇数概率");
  // One odd value in three gives 33.33, shown with two decimals.
  EXPECT_EQ(g.textMatrix(5, 2), "33.33");  // a12: 0, 0, 1
  EXPECT_EQ(g.textMatrix(5, 7), "100");    // a13: 1, 1, 3
  EXPECT_EQ(g.textMatrix(5, 17), "");
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(PositionStats, RatesOfTooFewDrawsStayEmpty) {
  StoreDraws(kGapDraws);
  Grid g;
  ASSERT_TRUE(ShowJiangeGrid(g, 2003002, 2003002));
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(2, 0), "共1期");
  EXPECT_EQ(g.textMatrix(2, 2), "") << "no draw to compare with";
  EXPECT_EQ(g.textMatrix(2, 17), "");
  // Draw 2's a13 is 13-11-1 = 1, which is odd, so the rate is 100.
  EXPECT_EQ(g.textMatrix(3, 7), "100");
  // A start after the end gives no draw rows and no message, only the header and two rate rows.
  ASSERT_TRUE(ShowJiangeGrid(g, 2003004, 2003001));
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 0), "共0期");
  EXPECT_EQ(g.textMatrix(2, 7), "");
  EXPECT_TRUE(d.boxes.empty());
}

// "上重" compares a row's repeat count with the row above; the first row has no count, so the second
// row is never compared and the rate is taken over the rows from the third on.
TEST_F(PositionStats, RepeatCountRateOverTheRowsItCompared) {
  // Every draw repeats all gaps of the one before: "上重" reads 15 from the second row on.
  StoreDraws({{1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}, {21, 22, 23, 24, 25, 26}});
  // Ending at 2003003, row 3's 15 equals row 2's 15, so 100. Ending at 2003002, only the
  // uncompared second row exists, so the cell stays empty.
  const std::vector<std::pair<long long, std::string>> cases = {{2003003, "100"}, {2003002, ""}};
  for (const auto& [end, rate] : cases) {
    Grid g;
    ASSERT_TRUE(ShowJiangeGrid(g, 2003001, end));
    // The first rate row sits two rows from the bottom.
    const int first = g.rows() - 2;
    EXPECT_EQ(g.textMatrix(first, g.cols() - 1), rate) << end;
    EXPECT_EQ(g.textMatrix(first, 2), "100") << "the value columns compare from the second row";
  }
}

// A draw stored after the table was built rebuilds it before the grid shows, also one that another copy
// of the program stored.
TEST_F(PositionStats, NewDrawRebuildsTheIntervalTable) {
  auto draws = GenerateDraws(5);
  InsertDraws({draws.begin(), draws.begin() + 4});
  LoadMaxKjqh();
  Grid g;
  ASSERT_TRUE(ShowJiangeGrid(g, 2003001, 2003009));
  // If the second show rebuilt the table, these 99s would vanish.
  db.exec("update jiangeTongji set ch=99");
  ASSERT_TRUE(ShowJiangeGrid(g, 2003001, 2003009));
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji where ch=99"), 4) << "up to date: no rebuild";
  {
    // Stored by another copy of the program: this one's newest issue is not loaded again.
    SecondCopy other(db.path());
    // Writes the fifth draw through a separate connection, so this copy's loaded newest issue
    // stays at the fourth.
    other.lockAndWriteDraws(draws, 4, 5);
    other.commit();
  }
  ASSERT_TRUE(ShowJiangeGrid(g, 2003001, 2003009));
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 5);
  // No 99 remains, so the new draw forced a whole rebuild.
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji where ch=99"), 0);
  EXPECT_EQ(g.rows(), 5 + 3);
}

TEST_F(PositionStats, SumGridColumnsBandsAndRepeats) {
  // Draw 2 differs from draw 1 only in red 6, and draw 3 equals draw 2.
  StoreDraws({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 7}});
  Grid g;
  ASSERT_TRUE(ShowHeziGrid(g, 2003001, 2003003));
  // Two fixed columns, 50 sums and 上重.
  ASSERT_EQ(g.cols(), 53);
  EXPECT_EQ(g.textMatrix(0, 2), "a12");
  EXPECT_EQ(g.textMatrix(0, 12), "a35");
  EXPECT_EQ(g.textMatrix(0, 21), "a134");
  EXPECT_EQ(g.textMatrix(0, 32), "a256");
  EXPECT_EQ(g.textMatrix(0, 41), "a1246");
  EXPECT_EQ(g.textMatrix(0, 51), "a3456");
  EXPECT_EQ(g.textMatrix(0, 52), "上重");
  // Columns on either side of each band edge: these stay plain, while columns 12, 21, 32, 41 and
  // 52 are banded.
  for (int c : {11, 22, 31, 42}) EXPECT_EQ(g.cellBackColor(1, c), g.backColor()) << c;
  for (int c : {12, 21, 32, 41, 52}) EXPECT_EQ(g.cellBackColor(5, c), kRepeatBand) << c;
  // Of the fifty sums, those without position 6 stay: 10 pairs, 10 triples, 5 quadruples.
  EXPECT_EQ(g.textMatrix(2, 52), "25");
  // Draw 3 repeats all 50 sums of draw 2.
  EXPECT_EQ(g.textMatrix(3, 52), "50");
  EXPECT_EQ(g.textMatrix(4, 52), "0") << "25 then 50: no equal repeat count";
  // a12 stays 3 across all three draws, so both comparisons repeat.
  EXPECT_EQ(g.textMatrix(4, 2), "100");
  // a16 goes 7, 8, 8: it changes once in two comparisons.
  EXPECT_EQ(g.textMatrix(4, 6), "50") << "a16 changed once";
}

TEST_F(PositionStats, FailingGridQueryLeavesTheGrid) {
  StoreDraws(kGapDraws);
  Grid g;
  g.setRows(2);
  g.setCols(2);
  g.setTextMatrix(1, 1, "kept");
  // Dropping the table makes the rebuild fail, and the grid must keep its old cell.
  db.exec("drop table jiangeTongji");
  EXPECT_FALSE(ShowJiangeGrid(g, 2003001, 2003003));
  EXPECT_EQ(d.boxes.size(), 1u) << "the rebuild's failure, and no grid read from a stale table";
  EXPECT_EQ(g.textMatrix(1, 1), "kept");
}

}  // namespace
}  // namespace ssq
