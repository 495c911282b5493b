/*
 * Checks ShowConsecutiveChart, which charts adjacent-number pairs for the stored draws between two
 * issues, along with its helpers GetZone and GetCellInt. Each test fills a temporary database,
 * renders into a Grid and reads cells back. Numbers 01..33 sit in columns 3..35, columns 36..41
 * flag the pair count, column 42 holds the count, column 43 the gap and columns 44..48 the five
 * zones. A RecordingDesktop records any message, so failed calls are checked for their text and
 * for leaving the grid and caption as they were.
 */
#include "charts/consecutive_chart.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

// Row 1 holds 05-06, 06-07 and 20-21, three pairs, and each is marked at its lower number in bold.
TEST(ConsecutiveChart, PairsCountsGapsAndZones) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // pairs, none, none, pairs, none
  auto draws = testing::InsertReds({{5, 6, 7, 20, 21, 33},
                                    {1, 3, 5, 9, 12, 30},
                                    {2, 4, 8, 11, 16, 33},
                                    {7, 8, 14, 15, 31, 32},
                                    {1, 3, 5, 9, 12, 30}});
  Grid g;
  std::string caption;
  ASSERT_TRUE(ShowConsecutiveChart(draws[0].kjqh, draws[4].kjqh, g, caption));
  EXPECT_EQ(caption, "走势图结果  [共5期]");
  ASSERT_EQ(g.rows(), 7);
  ASSERT_EQ(g.cols(), 49);
  EXPECT_EQ(g.textMatrix(0, 3), "01");
  EXPECT_EQ(g.textMatrix(0, 38), "3连");
  EXPECT_EQ(g.textMatrix(0, 48), "5区");
  EXPECT_EQ(g.textMatrix(1, 0), std::to_string(draws[0].kjqh).substr(2));
  EXPECT_EQ(g.textMatrix(1, 1), "05,06,07,20,21,33");
  EXPECT_EQ(g.textMatrix(1, 7), "05");
  EXPECT_TRUE(g.cellFontBold(1, 7));
  EXPECT_EQ(g.textMatrix(1, 8), "06");
  EXPECT_EQ(g.textMatrix(1, 9), "") << "07 starts no pair";
  EXPECT_EQ(g.textMatrix(1, 22), "20");
  EXPECT_EQ(g.textMatrix(1, 23), "");
  EXPECT_EQ(g.textMatrix(1, 35), "") << "33 never starts a pair";
  for (int c = 36; c <= 41; ++c) EXPECT_EQ(g.textMatrix(1, c), c == 38 ? "1" : "0");
  EXPECT_EQ(g.textMatrix(1, 42), "3");
  // Zones go by a pair's lower number: 05 and 06 are in zone 1 and 20 is in zone 3. An empty zone
  // is blank, not 0.
  EXPECT_EQ(g.textMatrix(1, 44), "2");
  EXPECT_EQ(g.textMatrix(1, 46), "1");
  EXPECT_EQ(g.textMatrix(1, 45), "");
  // a draw without pairs
  for (int c = 3; c <= 35; ++c) EXPECT_EQ(g.textMatrix(2, c), "");
  // The count columns show 0 even when the draw has no pairs.
  for (int c = 36; c <= 42; ++c) EXPECT_EQ(g.textMatrix(2, c), "0");
  for (int c = 44; c <= 48; ++c) EXPECT_EQ(g.textMatrix(2, c), "");
  // 07,08 in zone 1, 14,15 in zone 2, 31,32 in zone 5
  EXPECT_EQ(g.textMatrix(4, 44), "1");
  EXPECT_EQ(g.textMatrix(4, 45), "1");
  EXPECT_EQ(g.textMatrix(4, 48), "1");
  const char* gaps[] = {"0", "0", "1", "2", "0"};
  // Column 43 counts the pairless draws just before a row: row 4 follows two of them and reads 2,
  // and row 5 follows a draw with pairs and reads 0.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(g.textMatrix(r, 43), gaps[r - 1]) << r;
  EXPECT_EQ(g.textMatrix(6, 0), "");
  EXPECT_EQ(g.cellBackColor(1, 17), kConsecutiveBand);
  EXPECT_EQ(g.cellBackColor(1, 42), kConsecutiveBand);
  EXPECT_EQ(g.cellBackColor(1, 10), kConsecutiveBack);
  EXPECT_TRUE(g.cellFontBold(0, 20));
  EXPECT_TRUE(d.boxes.empty());

  // The first row shows 0 whatever came before it.
  ASSERT_TRUE(ShowConsecutiveChart(draws[2].kjqh, draws[4].kjqh, g, caption));
  const char* laterGaps[] = {"0", "1", "0"};  // none, pairs, none: the second row counts the first
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.textMatrix(r, 43), laterGaps[r - 1]) << r;
}

TEST(ConsecutiveChart, EmptyRangeKeepsTheGrid) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{5, 6, 7, 20, 21, 33}});
  Grid g;
  std::string caption = "before";
  ASSERT_TRUE(ShowConsecutiveChart(draws[0].kjqh, draws[0].kjqh, g, caption));
  caption = "before";
  // A start after the end finds no draws: the call returns false, shows 无数据！ and keeps both the
  // caption and the three-row grid from the call before.
  EXPECT_FALSE(ShowConsecutiveChart(draws[0].kjqh + 1, draws[0].kjqh, g, caption));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});
  EXPECT_EQ(caption, "before");
  EXPECT_EQ(g.rows(), 3);

  // The marks read the draw text: a text without six numbers stops the run and keeps the grid.
  d.clear();
  // A text of three numbers makes the call fail before the grid changes, as the unchanged revision
  // shows.
  db.exec("update cphm set kjhm='05,06,07'");
  const std::uint64_t revision = g.revision();
  EXPECT_FALSE(ShowConsecutiveChart(draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"第" + std::to_string(draws[0].kjqh) +
                                                "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(g.revision(), revision);
  EXPECT_EQ(caption, "before");

  // The pairs are read from the reds a1..a6: a missing red stops the run as well.
  d.clear();
  // The text is whole again and only a2 is null, so this failure comes from the red columns.
  db.exec("update cphm set kjhm='05,06,07,20,21,33', a2=null");
  EXPECT_FALSE(ShowConsecutiveChart(draws[0].kjqh, draws[0].kjqh, g, caption));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"第" + std::to_string(draws[0].kjqh) +
                                                "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(g.revision(), revision);
}

// 32 and 33 form the last pair; the column groups change header at their borders.
TEST(ConsecutiveChart, TheLastPairAndTheColumnBorders) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{1, 2, 10, 20, 32, 33}});
  Grid g;
  std::string caption;
  ASSERT_TRUE(ShowConsecutiveChart(draws[0].kjqh, draws[0].kjqh, g, caption));
  ASSERT_EQ(g.rows(), 3);
  ASSERT_EQ(g.cols(), 49);
  const std::pair<int, const char*> heads[] = {{2, "蓝"},    {3, "01"},   {35, "33"},
                                               {36, "1连"},  {41, "6连"}, {42, "个数"},
                                               {43, "遗漏"}, {44, "1区"}, {48, "5区"}};
  for (const auto& [c, t] : heads) EXPECT_EQ(g.textMatrix(0, c), t) << c;
  // pairs 01,02 and 32,33
  EXPECT_EQ(g.textMatrix(1, 3), "01");
  EXPECT_EQ(g.textMatrix(1, 34), "32");
  EXPECT_TRUE(g.cellFontBold(1, 34));
  // 33 has no 34 after it, so the pair 32,33 is marked only at 32.
  EXPECT_EQ(g.textMatrix(1, 35), "");
  EXPECT_EQ(g.textMatrix(1, 42), "2");
  EXPECT_EQ(g.textMatrix(1, 37), "1") << "2连";
  EXPECT_EQ(g.textMatrix(1, 44), "1");
  EXPECT_EQ(g.textMatrix(1, 48), "1");
}

TEST(ConsecutiveChart, ZonesAndCells) {
  const std::pair<const char*, int> zones[] = {{"1", 1},  {"07", 1}, {"8", 2},  {"14", 2},
                                               {"15", 3}, {"21", 3}, {"22", 4}, {"28", 4},
                                               {"29", 5}, {"33", 5}, {"0", 0},  {"34", 0}};
  // Zones are seven numbers wide, from 01..07 up to 29..33. The leading zero is optional, and 0 or
  // 34 gives zone 0.
  for (const auto& [t, z] : zones) EXPECT_EQ(GetZone(t), z) << t;
  Grid g;
  g.setRows(1);
  g.setCols(3);
  g.setTextMatrix(0, 0, "12");
  g.setTextMatrix(0, 1, "x");
  // Text that is not a number and an empty cell both read as 0.
  EXPECT_EQ(GetCellInt(g, 0, 0), 12);
  EXPECT_EQ(GetCellInt(g, 0, 1), 0);
  EXPECT_EQ(GetCellInt(g, 0, 2), 0);
}

}  // namespace
}  // namespace ssq
