/*
 * Tests FillRowColChart, which fills a Grid from stored draws in an issue range. It places each
 * red ball's tail digit in one of five rows, using one of four two-column layouts, adds per-draw
 * statistics, and ends with a percentage row. Each test builds a temporary database, inserts
 * draws, and checks cell text, merges, fonts and colours. A refusal must record one message and
 * leave both grid and caption untouched. The row counting helpers and the layout names and help
 * text are checked on their own.
 */
#include "charts/tail_rowcol_chart.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(TailRowColChart, RowsRepeatsAndStatistics) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // The first two draws are identical, so the second repeats all six numbers of the first.
  auto draws = testing::InsertReds({{1, 2, 11, 12, 21, 22}, {1, 2, 11, 12, 21, 22}, {3, 10, 15, 19, 20, 30}});
  Grid g;
  std::string caption;
  ASSERT_TRUE(FillRowColChart(0, BallOrder::Size, draws[0].kjqh, draws[2].kjqh, g, caption));
  EXPECT_EQ(caption, "走势图结果  [共3期]");
  // Two header rows, three draw rows and one statistics row.
  ASSERT_EQ(g.rows(), 6);
  ASSERT_EQ(g.cols(), 23);
  EXPECT_EQ(g.textMatrix(0, 3), "红球每位行位置");
  EXPECT_EQ(g.textMatrix(0, 15), "行列图统计");
  EXPECT_EQ(g.textMatrix(1, 8), "6位");
  EXPECT_EQ(g.textMatrix(1, 20), "5行");
  EXPECT_EQ(g.mergedRange(0, 4), (CellRange{0, 3, 0, 8}));
  EXPECT_EQ(g.textMatrix(0, 16), "断行走势图");
  const std::pair<int, const char*> heads[] = {{9, "重号"},  {10, "连号"}, {11, "和值"}, {12, "极距"},
                                               {13, "同行"}, {14, "连重"}, {15, "断行"}, {16, "1行"},
                                               {21, "重号"}, {22, "同号"}};
  for (const auto& [c, h] : heads) EXPECT_EQ(g.textMatrix(1, c), h) << c;
  // every position in row 1
  for (int c = 3; c <= 8; ++c) EXPECT_EQ(g.textMatrix(2, c), "1");
  // The first draw's tails 1,2,1,2,1,2 all fall in row 1 of layout A, so 1行 is 6, rows 2 to 5
  // count 0, and four rows are empty (断行 4).
  EXPECT_EQ(g.textMatrix(2, 16), "6");
  for (int c = 17; c <= 20; ++c) EXPECT_EQ(g.textMatrix(2, c), "0");
  EXPECT_EQ(g.textMatrix(2, 15), "4");
  EXPECT_EQ(g.textMatrix(2, 9), "") << "first draw row";
  EXPECT_EQ(g.textMatrix(2, 21), "");
  // The second draw repeats six numbers, and all five row counts equal the row above.
  EXPECT_EQ(g.textMatrix(3, 9), "6");
  EXPECT_EQ(g.textMatrix(3, 21), "5");
  // 03 10 15 19 20 30: tails 3,0,5,9,0,0 -> rows 2,5,3,5,5,5
  const char* rows[] = {"2", "5", "3", "5", "5", "5"};
  for (int c = 3; c <= 8; ++c) EXPECT_EQ(g.textMatrix(4, c), rows[c - 3]);
  // No number of the third draw appears in the second.
  EXPECT_EQ(g.textMatrix(4, 9), "0");
  // With the counts 0,1,1,0,4 for rows 1 to 5, rows 1 and 4 are empty.
  EXPECT_EQ(g.textMatrix(4, 15), "2");
  EXPECT_EQ(g.textMatrix(4, 21), "1") << "only row 4 stays at 0";
  // statistics: repeats 1 of 2, empty rows 3 of 3
  EXPECT_EQ(g.textMatrix(5, 9), "50");
  EXPECT_EQ(g.textMatrix(5, 10), "0");
  EXPECT_EQ(g.textMatrix(5, 15), "100");
  EXPECT_EQ(g.textMatrix(5, 22), "");
  EXPECT_EQ(g.cellFontName(5, 9), "Arial Narrow");
  EXPECT_EQ(g.cellFontSize(5, 15), 8);
  EXPECT_EQ(g.cellBackColor(1, 3), kRowColBand);
  EXPECT_EQ(g.cellBackColor(3, 17), kRowColBand);
  EXPECT_TRUE(g.cellFontBold(1, 22));
  // A successful fill shows no message.
  EXPECT_TRUE(d.boxes.empty());
}

TEST(TailRowColChart, LayoutsOrdersAndRefusals) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{10, 13, 14, 20, 23, 30}});
  // Stores the ball-out order as the reverse of the size order.
  db.exec("update cphm set cqsx='30,23,20,14,13,10'");
  Grid g;
  std::string caption;
  // tails 0,3,4,0,3,0: layout B puts 0 in row 3; layout D puts 4 and 3 in row 2
  ASSERT_TRUE(FillRowColChart(1, BallOrder::Size, draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(g.textMatrix(2, 3), "3");
  ASSERT_TRUE(FillRowColChart(3, BallOrder::Size, draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(g.textMatrix(2, 4), "2");
  EXPECT_EQ(g.textMatrix(2, 5), "2");
  // Layout D puts tail 0 in row 5, so position 1 (10) shows 5.
  EXPECT_EQ(g.textMatrix(2, 3), "5");
  EXPECT_EQ(g.textMatrix(3, 9), "") << "one draw: no draw before it to repeat";
  EXPECT_EQ(g.textMatrix(3, 15), "100");
  // ball-out order: position 1 is 30
  ASSERT_TRUE(FillRowColChart(0, BallOrder::Drawn, draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(g.textMatrix(2, 4), "2") << "23 has tail 3";
  EXPECT_EQ(g.textMatrix(2, 6), "2") << "14 has tail 4";
  EXPECT_TRUE(d.boxes.empty());
  // A sentinel caption that shows whether the refusals below leave it alone.
  caption = "kept";
  // A start after the end, an unknown layout index, and then a red ball of 34 are each refused
  // with their own message.
  EXPECT_FALSE(FillRowColChart(0, BallOrder::Size, draws[0].kjqh + 1, draws[0].kjqh, g, caption));
  EXPECT_FALSE(FillRowColChart(7, BallOrder::Size, draws[0].kjqh, draws[0].kjqh, g, caption));
  db.exec("update cphm set a2=34");
  // A changed revision would show that a refused call touched the grid.
  const std::uint64_t revision = g.revision();
  EXPECT_FALSE(FillRowColChart(0, BallOrder::Size, draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(d.texts(), (std::vector<std::string>{
                           "无数据！", "请选择走势图类型！",
                           "第" + std::to_string(draws[0].kjqh) + "期开奖号码不是六个红球号码，无法分析！"}));
  EXPECT_EQ(caption, "kept");
  // The grid keeps the four rows of the last successful one-draw chart.
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.revision(), revision);
}

// Layouts are 0 to 3: the indexes just outside are refused like any other. Layout A rows: tails 1,2 in
// row 1, 3,4 in row 2, 5,6 in row 3, 7,8 in row 4, 9,0 in row 5; a draw leaving any row empty counts.
TEST(TailRowColChart, LayoutIndexBordersAndTheEmptyRowShare) {
  struct Case {
    std::array<int, 6> second;
    const char* emptyRows;
  };
  // The first draw's tails 1,3,5,7,9,0 fill every row (断行 0).
  const Case cases[] = {{{10, 13, 14, 20, 23, 30}, "3"},  // tails 0,3,4,0,3,0: rows 1, 3 and 4 empty
                        {{1, 3, 5, 7, 8, 11}, "1"}};      // tails 1,3,5,7,8,1: row 5 alone empty
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emptyRows);
    testing::TempDatabase db;
    RecordingDesktop d;
    auto draws = testing::InsertReds({{1, 3, 5, 7, 9, 10}, c.second});
    Grid g;
    std::string caption;
    // -1 and 4 lie just outside the layout range 0 to 3.
    for (int index : {-1, 4}) {
      d.clear();
      EXPECT_FALSE(FillRowColChart(index, BallOrder::Size, draws[0].kjqh, draws[1].kjqh, g, caption))
          << index;
      EXPECT_EQ(d.texts(), std::vector<std::string>{"请选择走势图类型！"}) << index;
    }
    // A refusal before any successful fill leaves the grid with no rows.
    EXPECT_EQ(g.rows(), 0) << "nothing drawn";
    ASSERT_TRUE(FillRowColChart(0, BallOrder::Size, draws[0].kjqh, draws[1].kjqh, g, caption));
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(2, 15), "0");
    EXPECT_EQ(g.textMatrix(3, 15), c.emptyRows);
    // Only the second of the two draws leaves a row empty, 1 of 2.
    EXPECT_EQ(g.textMatrix(4, 15), "50") << "one of the two draws leaves a row empty";
  }
}

TEST(TailRowColChart, CountersAndHelp) {
  // The list holds rows 1, 2, 3 and 5, so only row 4 is missing; an empty list misses all five.
  EXPECT_EQ(CountMissingRows("1,3,3,5,2,1,", 5), 1);
  EXPECT_EQ(CountMissingRows("", 5), 5);
  Grid g;
  g.setRows(2);
  g.setCols(25);
  // Writes into row 1, columns 16 to 20, how often each row number appears in the list: row 1
  // twice, row 2 once, row 3 twice, row 4 never, row 5 once.
  FillRowCounts(TailLayouts()[0], g, "1,3,3,5,2,1,", 1);
  const char* counts[] = {"2", "1", "2", "0", "1"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.textMatrix(1, 15 + k), counts[k - 1]);
  // The blank row 0 matches none of the counts; once (0,16) holds "2", it matches row 1's count
  // there.
  EXPECT_EQ(CountSameAsAbove(g, 1, 16, 20), 0);
  g.setTextMatrix(0, 16, "2");
  EXPECT_EQ(CountSameAsAbove(g, 1, 16, 20), 1);
  EXPECT_EQ(TailLayoutNames(), (std::array<std::string, 4>{"五行二列A型排序", "五行二列B型排序",
                                                           "五行二列C型排序", "五行二列D型排序"}));
  const std::string help = TailLayoutHelpText();
  // rfind from position 0 returning 0 means the help text starts with the A and B layouts.
  EXPECT_EQ(help.rfind("A型排列\r\n1,2\r\n3,4\r\n5,6\r\n7,8\r\n9,0\r\nB型排列\r\n1,3\r\n", 0), 0u);
  EXPECT_NE(help.find("C型排列\r\n1,9\r\n2,8\r\n3,7\r\n4,6\r\n5,0\r\n"), std::string::npos);
  EXPECT_TRUE(help.ends_with("D型排列\r\n1,8\r\n4,3\r\n7,6\r\n2,9\r\n5,0\r\n"));
}

}  // namespace
}  // namespace ssq
