#include "stats/rank_chart.h"

#include <gtest/gtest.h>

#include "stats/cold_hot.h"
#include "stats/stats_fixture.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

class RankChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreDraws({{5, 10, 15, 20, 25, 30}, {5, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 5, 6}});
    std::string caption;
    ASSERT_TRUE(RunColdHot("2003001", "2003003", "3", g, caption));
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> t;
    for (const auto& b : chart.bars) t.push_back(b.label);
    return t;
  }
  std::vector<int> values() const {
    std::vector<int> t;
    for (const auto& b : chart.bars) t.push_back(b.value);
    return t;
  }
  TempDatabase db;
  RecordingDesktop d;
  Grid g;
  RankChart chart;
};

TEST_F(RankChartTest, NumberUnderTheMouseRankedPerRow) {
  g.setMouseCell(3, 12);  // "01" at rank 11 of the third draw
  ASSERT_TRUE(BuildRankChart(g, chart));
  EXPECT_EQ(chart.number, "01");
  EXPECT_EQ(chart.caption, "03001--03003期,号码【01】的号码排名情况[说明：1-33为名次,最下面一排为期数]");
  EXPECT_EQ(values(), (std::vector<int>{1, 7, 11, 3}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "●", "4"})) << "only the third draw held 01";

  g.setMouseCell(2, 2);  // "05": drawn in all three, the next-issue row never marked
  ASSERT_TRUE(BuildRankChart(g, chart));
  EXPECT_EQ(values(), (std::vector<int>{5, 1, 1, 1}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"●", "●", "●", "4"}));
}

TEST_F(RankChartTest, TheNextIssueRowIsNeverMarkedDrawn) {
  // "20" was drawn in the first draw only, and it stands in the next-issue row's label as well.
  ASSERT_EQ(g.rows(), 6);
  ASSERT_NE(g.textMatrix(4, 1).find("20"), std::string::npos) << g.textMatrix(4, 1);
  int col = 0;
  for (int c = 2; c <= 34 && col == 0; ++c)
    if (g.textMatrix(1, c) == "20") col = c;
  ASSERT_NE(col, 0);
  g.setMouseCell(1, col);
  ASSERT_TRUE(BuildRankChart(g, chart));
  EXPECT_EQ(labels(), (std::vector<std::string>{"●", "2", "3", "4"}));
}

TEST_F(RankChartTest, TextInNoRankColumnGivesMinusOne) {
  g.setMouseCell(1, 0);  // an issue
  ASSERT_TRUE(BuildRankChart(g, chart));
  EXPECT_EQ(values(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// The last column a rank is looked for in is the red ranks' column 35: right-clicked there, the number is
// that row's list of ranks, found in that column of its own row only (rank value 34), in no other row.
TEST_F(RankChartTest, TheRanksColumnIsTheLastSearched) {
  ASSERT_EQ(g.textMatrix(0, 35), "红球列位置");
  ASSERT_EQ(g.textMatrix(1, 35), "05,10,15,20,25,30");
  ASSERT_EQ(g.textMatrix(1, 1).substr(0, 17), "05,10,15,20,25,30");
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const std::string ranks = g.textMatrix(row, 35);
    ASSERT_EQ(ranks.size(), 17u) << "six two-digit ranks joined by ','";
    g.setMouseCell(row, 35);
    ASSERT_TRUE(BuildRankChart(g, chart));
    EXPECT_EQ(chart.number, ranks);
    std::vector<int> expected{-1, -1, -1, -1};
    expected[row - 1] = 34;
    EXPECT_EQ(values(), expected);
    // Marked where the row's draw text holds the list: the first draw, with no draw before it, is ranked
    // in number order, so its ranks are its own numbers.
    std::vector<std::string> marks{"1", "2", "3", "4"};
    if (row == 1) marks[0] = "●";
    EXPECT_EQ(labels(), marks);
  }
}

TEST_F(RankChartTest, NoChartWithoutACompleteRunOrCell) {
  g.setMouseCell(-1, -1);
  EXPECT_FALSE(BuildRankChart(g, chart)) << "mouse on no cell";
  g.setMouseCell(4, 0);
  EXPECT_FALSE(BuildRankChart(g, chart)) << "an empty cell";
  Grid empty;
  empty.setMouseCell(0, 0);
  EXPECT_FALSE(BuildRankChart(empty, chart));
  g.setTextMatrix(5, 1, "");  // a run that stopped before its rates
  g.setMouseCell(1, 2);
  EXPECT_FALSE(BuildRankChart(g, chart));
}

}  // namespace
}  // namespace ssq
