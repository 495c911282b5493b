#include "charts/tail_chart.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/shape_counters.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(TailChart, DrawRowFiguresOfTheExample) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{3, 12, 17, 25, 28, 33}});
  Grid g;
  ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[0].kjqh, g));
  ASSERT_EQ(g.rows(), 5);
  ASSERT_EQ(g.cols(), 46);
  EXPECT_EQ(g.textMatrix(0, 2), "0尾");
  EXPECT_EQ(g.textMatrix(0, 45), "上重");
  EXPECT_EQ(g.textMatrix(1, 0), std::to_string(draws[0].kjqh).substr(3));
  EXPECT_EQ(g.textMatrix(1, 1), "03,02,07,05,08,03");
  const char* counts[] = {"0", "0", "1", "2", "0", "1", "0", "1", "1", "0"};
  for (int k = 0; k <= 9; ++k) EXPECT_EQ(g.textMatrix(1, k + 2), counts[k]) << k;
  EXPECT_EQ(g.cellFormat(1, 5).backColor, kTailShade2);
  EXPECT_EQ(g.cellFormat(1, 4).backColor, kTailShade1);
  EXPECT_FALSE(g.cellFormat(1, 2).backColor);
  const std::pair<int, const char*> cells[] = {{12, "1"},     {13, "1"},
                                               {14, "3"},     {15, "2"},
                                               {16, "28"},    {17, "2:4"},
                                               {18, "3:3"},   {19, "5:1"},
                                               {20, "1:3:2"}, {21, "CBABBC"},
                                               {22, "2"},     {23, "0"},
                                               {24, "2"},     {25, "02,03,03,05,07,08"},
                                               {26, ""},      {31, ""},
                                               {32, "1"},     {33, "5"},
                                               {34, "2"},     {35, "3"},
                                               {36, "5"},     {37, "5"},
                                               {38, "9"},     {39, "12"},
                                               {40, "13"},    {41, "11"},
                                               {42, "1"},     {43, "3"},
                                               {44, "2"},     {45, ""}};
  for (const auto& [c, t] : cells) EXPECT_EQ(g.textMatrix(1, c), t) << c;
  EXPECT_EQ(g.textMatrix(2, 1), "共1期>=1命中率");
  EXPECT_EQ(g.textMatrix(3, 1), "共1期=2命中率");
  EXPECT_EQ(g.textMatrix(4, 1), "共1期=0命中率");
  // Rate rows 2 to 4. One draw has nothing to compare with a draw before it: no swing, repeat or
  // equal-to-previous rate.
  struct Rate {
    int r, c;
    const char* text;
    const char* why;
  };
  const Rate rates[] = {{2, 5, "100", ""},
                        {3, 5, "100", ""},
                        {4, 2, "100", ""},
                        {3, 13, "", "zones have only the first rate row"},
                        {2, 16, "", ""},
                        {2, 25, "", ""},
                        {4, 22, "", ""},
                        {2, 26, "", "swing"},
                        {4, 31, "", "swing"},
                        {2, 45, "", "上重"},
                        {4, 32, "", "equal distance"},
                        {4, 42, "", "equal type count"},
                        {2, 32, "100", "distance 1 is odd"}};
  for (const Rate& x : rates) EXPECT_EQ(g.textMatrix(x.r, x.c), x.text) << x.r << "," << x.c << " " << x.why;
  EXPECT_EQ(g.cellFormat(4, 34).backColor, kTailBand);
  EXPECT_EQ(g.cellFormat(3, 45).backColor, kTailBand);
  EXPECT_FALSE(g.cellFormat(0, 34).backColor);
}

TEST(TailChart, SwingsRepeatsAndRates) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // Tails 1,2,3,4,5,6 four times: swings 0 from the second row on.
  auto draws = testing::InsertReds({{1, 2, 3, 4, 5, 6},
                                    {11, 12, 13, 14, 15, 16},
                                    {1, 2, 3, 4, 5, 6},
                                    {11, 12, 13, 14, 15, 16},
                                    {1, 11, 21, 31, 32, 33}});
  Grid g;
  ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[4].kjqh, g));
  EXPECT_EQ(g.textMatrix(2, 26), "0");
  EXPECT_FALSE(g.cellFormat(2, 26).backColor) << "never shaded in the second row";
  EXPECT_FALSE(g.cellFormat(3, 26).backColor) << "nor in the third";
  EXPECT_EQ(g.cellFormat(4, 26).backColor, kTailSwingRepeat);
  EXPECT_EQ(g.textMatrix(2, 45), "3");
  // four tails 1: no shade
  EXPECT_EQ(g.textMatrix(5, 3), "4");
  EXPECT_FALSE(g.cellFormat(5, 3).backColor);
  EXPECT_EQ(g.textMatrix(5, 12), "1");
  // Rates over 5 draws: tail 1 in every draw. Swings, repeats and ties with the row above exist from
  // the second row on, so their shares are over 4 draws (the second row's 0 equals the first row's
  // empty cell).
  EXPECT_EQ(g.textMatrix(6, 3), "100");
  EXPECT_EQ(g.textMatrix(6, 7), "80") << "tail 5 in four draws";
  EXPECT_EQ(g.textMatrix(8, 26), "100") << "swing 0 after an empty cell or 0, rows 2-5";
  EXPECT_EQ(g.textMatrix(8, 30), "75") << "the fifth row swings 3";
  EXPECT_EQ(g.textMatrix(8, 45), "75");
  EXPECT_EQ(g.textMatrix(6, 27), "25") << "only the fifth row swings at position 2";
  EXPECT_EQ(g.textMatrix(8, 32), "75") << "distance 1 of 2,3,4 rows; 0 in row 5";
  EXPECT_EQ(g.textMatrix(6, 32), "80") << "distances are in every row";
}

// The second rate row counts exact values (=2) in the digit, 横跳, 连号, swing, type and 上重 columns,
// and borders (>= 2 groups, distance >= 5, sum >= 9) in the others. One draw per case, so a cell
// reads 100 or 0; tails are in column order, worked by hand.
TEST(TailChart, SecondRateRowHoldsItsExactValuesAndBorders) {
  struct Case {
    std::array<int, 6> reds;
    std::vector<std::pair<int, const char*>> cells;  // row 3 (n + 2 with n = 1)
    const char* why;
  };
  const Case cases[] = {
      // tails 1,6,3,9,4,0; sorted 0,1,3,4,6,9: differences 1,2,1,2,3
      {{1, 6, 13, 19, 24, 30},
       {{22, "100"},
        {24, "100"},
        {32, "100"},
        {33, "0"},
        {34, "100"},
        {35, "100"},
        {36, "0"},
        {37, "0"},
        {38, "100"},
        {41, "0"},
        {42, "100"},
        {43, "0"},
        {44, "0"}},
       "横跳 2, 连号 2; distances 5,3,6,5,4; sums 7,9,12,13,4; types A2 B1 C3"},
      // tails 1,3,5,7,8,0; sorted 0,1,3,5,7,8: differences 1,2,2,2,1
      {{1, 3, 5, 7, 18, 30},
       {{22, "0"},
        {24, "100"},
        {32, "0"},
        {35, "0"},
        {36, "100"},
        {38, "0"},
        {39, "100"},
        {41, "0"},
        {42, "100"},
        {43, "0"}},
       "横跳 3; distances 2,2,2,1,8; sums 4,8,12,15,8; types A2 B3 C1"},
      // tails 1,3,4,5,6,0; sorted 0,1,3,4,5,6: differences 1,2,1,1,1
      {{1, 3, 14, 25, 26, 30},
       {{22, "0"}, {24, "0"}, {32, "0"}, {36, "100"}, {38, "0"}, {39, "100"}},
       "横跳 1, 连号 4; distances 2,1,1,1,6; sums 4,7,9,11,6"},
      // tails 1,2,1,1,3,3: digit 1 three times, digit 3 twice
      {{1, 2, 11, 21, 23, 33}, {{3, "0"}, {4, "0"}, {5, "100"}, {12, "100"}}, "counts 3, 1, 2; two groups"},
      // tails 1,2,3,4,5,5: one group
      {{1, 2, 3, 4, 5, 15}, {{7, "100"}, {12, "0"}}, "digit 5 twice, one group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testing::TempDatabase db;
    RecordingDesktop d;
    const auto draws = testing::InsertReds({c.reds});
    Grid g;
    ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[0].kjqh, g));
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(3, 1), "共1期=2命中率");
    for (const auto& [col, text] : c.cells) EXPECT_EQ(g.textMatrix(3, col), text) << g.textMatrix(0, col);
  }
}

// Swings exist from the second draw on: a swing of exactly 2 counts, 3 does not, and the share is
// taken over the draws that have a swing. The three type counts add up to six, so 上重 is never 2:
// its second rate row stays 0 even when 上重 is 3.
TEST(TailChart, SecondRateRowOfSwingsTypesAndRepeats) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // tails 1,2,3,4,5,6 (types A2 B2 C2), then 3,5,7,8,9,0 twice (A1 B3 C2):
  // swings 2,3,4,4,4,6 and then all 0; 上重 1 and then 3.
  const auto draws = testing::InsertReds({{1, 2, 3, 4, 5, 6}, {3, 5, 7, 8, 9, 10}, {13, 15, 17, 18, 19, 20}});
  Grid g;
  ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[2].kjqh, g));
  ASSERT_EQ(g.rows(), 7);
  EXPECT_EQ(g.textMatrix(5, 1), "共3期=2命中率");
  struct Cell {
    int row, col;
    const char* text;
    const char* why;
  };
  const Cell cells[] = {
      {5, 26, "50", "swing 2 in one of the two rows with a swing"},
      {5, 27, "0", "swing 3"},
      {5, 31, "0", "swing 6"},
      {5, 42, "33.33", "A twice in the first draw only"},
      {5, 43, "33.33", "B twice in the first draw only"},
      {5, 44, "100", "C twice in every draw"},
      {4, 45, "100", "上重 1 and 3"},
      {5, 45, "0", "上重 is never 2"},
      {6, 45, "50", "上重 3 in one of two rows"},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(g.textMatrix(c.row, c.col), c.text) << c.row << "," << c.col << " " << c.why;
}

TEST(TailChart, DrawsStoredOutOfIssueOrderAreChartedInIssueOrder) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::GenerateDraws(4);
  const std::array<int, 6> reds[] = {
      {1, 2, 3, 4, 5, 6}, {12, 13, 14, 15, 16, 17}, {5, 6, 7, 8, 9, 10}, {1, 11, 21, 23, 24, 25}};
  for (int i = 0; i < 4; ++i) draws[i].reds = reds[i];
  // Stored newest first and out of order, and read without any help from the index's order.
  testing::InsertDraws({draws[3], draws[1], draws[0], draws[2]});
  db.exec("PRAGMA reverse_unordered_selects=1");
  Grid g;
  ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[3].kjqh, g));
  for (int r = 1; r <= 4; ++r)
    EXPECT_EQ(g.textMatrix(r, 0), std::to_string(draws[r - 1].kjqh).substr(3)) << r;
  // Swings against the issue before: tails 1..6, 2..7, 5,6,7,8,9,0, 1,1,1,3,4,5.
  const char* swings[][6] = {
      {"1", "1", "1", "1", "1", "1"}, {"3", "3", "3", "3", "3", "7"}, {"4", "5", "6", "5", "5", "5"}};
  for (int r = 2; r <= 4; ++r)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(g.textMatrix(r, 25 + j), swings[r - 2][j - 1]) << r << "," << j;
  EXPECT_EQ(g.textMatrix(2, 45), "3") << "types of 2..7 against 1..6";
  EXPECT_EQ(g.textMatrix(3, 45), "1") << "only C twice again";
}

TEST(TailChart, EmptyRangesAndDrawsWithoutSixRedsAreRefused) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  Grid g;
  EXPECT_FALSE(ShowTailTrend(draws[0].kjqh + 1, draws[0].kjqh, g));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});
  EXPECT_EQ(g.rows(), 0);
  ASSERT_TRUE(ShowTailTrend(draws[0].kjqh, draws[0].kjqh, g));
  const std::uint64_t revision = g.revision();
  d.clear();
  db.exec("update cphm set a3=null where kjqh=" + std::to_string(draws[1].kjqh));
  EXPECT_FALSE(ShowTailTrend(draws[0].kjqh, draws[1].kjqh, g));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"第" + std::to_string(draws[1].kjqh) +
                                                "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(g.revision(), revision) << "the previous chart stays";
}

TEST(TailChart, AdjacentDifferenceCountersOnTailLists) {
  EXPECT_EQ(CountEqualGaps("01,04,07,10,13,16"), 4);
  EXPECT_EQ(CountEqualGaps("01,02,03,04,05,06"), 0);
  EXPECT_EQ(CountEqualGaps("01,03,05,07,09,11"), 0);
  EXPECT_EQ(CountGap2Pairs("01,03,05,07,09,11"), 5);
  EXPECT_EQ(CountEqualGaps("01,01,01,05,05,09"), 3) << "gaps 00,00,04,00,04";
  EXPECT_EQ(CountConsecutivePairs("01,01,02,03,03,04"), 3);
}

}  // namespace
}  // namespace ssq
