/*
 * Checks the filters that cut a statistics grid down to the formulas passing a threshold. The
 * grid's columns are name, occurrences, probability, longest streak, longest omission, current
 * streak, current omission and predicted numbers. ParseFilterThreshold reads the typed text.
 * RunStatsFilter copies the passing rows into a second grid with an excess column and the hits in
 * the draw after the end issue. RunWindowFilter does the same and also writes two captions. The
 * fixture stores the thirty formula draws and fills kStats, so the draw after 2003029 is known
 * (01,05,12,20,28,33) and 2003030 has no next draw.
 */
#include "formulas/formula_filters.h"

#include <gtest/gtest.h>

#include "formula_fixture.h"
#include "support/grid_fill.h"

namespace ssq {
namespace {

using namespace testing;

// A statistics grid: header, four formulas, two empty rows as a run leaves them.
const Rows kStats = {
    {"公式编号", "出现次数", "出现概率", "最大连出", "最大遗漏", "当前连出", "当前遗漏", "x", "y"},
    {"Q1B1", "10", "52.63", "3", "6", "0", "7", "01,02,03,04,05,06", ""},
    {"Q1B2", "18", "99.5", "9", "5", "2", "5", "32,03,10,18,26,31", ""},
    {"Q2B1", "12", "63.16", "4", "4", "4", "0", "07,08,09,10,11,12", ""},
    {"Q3B5", "19", "100", "19", "0", "19", "0", "13,14,15,16,17,18", ""},
    {"", "", "", "", "", "", "", "", ""},
    {"", "", "", "", "", "", "", "", ""},
};

// Reads column 0 below the header, so passing empty rows appear as empty names.
std::vector<std::string> names(const Grid& g) {
  std::vector<std::string> out;
  for (int r = 1; r < g.rows(); ++r) out.push_back(g.textMatrix(r, 0));
  return out;
}

// Worked readings: the sign is dropped, so -5 reads as 5. Halves round to even, so 2.5 gives 2 and
// 3.5 gives 4. Trailing text such as 5abc gives 0. The keyword counts only when it is the whole
// trimmed text. Full-width digits, signs, points and the ideographic blank read as their ASCII
// twins.
TEST(FilterThreshold, NumbersKeywordAndOtherTexts) {
  struct Case {
    std::string text;
    bool longest;
    double value;
  };
  for (const auto& c : std::vector<Case>{{"5", false, 5},
                                         {" -5 ", false, 5},
                                         {"2.5", false, 2},
                                         {"3.5", false, 4},
                                         {"最大遗漏", true, 0},
                                         {" 最大遗漏 ", true, 0},
                                         {"最大连出", false, 0},
                                         {"abc", false, 0},
                                         {"", false, 0},
                                         {"5abc", false, 0},
                                         {"100000", false, 100000},
                                         // Digits and blanks typed with a Chinese input method.
                                         {"５", false, 5},
                                         {"\u3000１２\u3000", false, 12},
                                         {"-２.５", false, 2},
                                         {"３．５", false, 4},
                                         {"－２。５", false, 2},
                                         {"＋７", false, 7},
                                         {"５ｘ", false, 0}}) {
    FilterThreshold t = ParseFilterThreshold(c.text, "最大遗漏");
    EXPECT_EQ(t.longest, c.longest) << c.text;
    EXPECT_EQ(t.value, c.value) << c.text;
  }
}

class FormulaFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(draws);
    FillGrid(stats, kStats);
  }
  std::vector<Draw> draws = FormulaDraws();
  TempDatabase db;
  RecordingDesktop d;
  Grid stats;
};

TEST_F(FormulaFilters, StatsPaneFiltersKeepPassingRowsInOrder) {
  struct Case {
    StatsFilter kind;
    std::string text;
    std::vector<std::string> names;
    std::string excessHeader;
    std::vector<std::string> excess;
    std::string caption;
  };
  // The excess is current minus longest: Q1B1's omission gives 7-6=1 and Q2B1's gives 0-4=-4. The
  // keyword keeps only values strictly above the longest, so Q1B2's omission of 5 against its 5 is
  // left out. Unreadable text is threshold 0, so every row passes, empty ones too. The probability
  // filter shows the streak excess, so Q1B2 gets 2-9=-7.
  const std::vector<Case> cases = {
      {StatsFilter::Omission,
       "5",
       {"Q1B1", "Q1B2"},
       "遗漏超出",
       {"1", "0"},
       "筛选当前遗漏次数大于等于5 的公式,共2条数据"},
      {StatsFilter::Omission,
       "最大遗漏",
       {"Q1B1"},
       "遗漏超出",
       {"1"},
       "筛选当前遗漏次数大于等于最大遗漏 的公式,共1条数据"},
      {StatsFilter::Omission,
       "abc",
       {"Q1B1", "Q1B2", "Q2B1", "Q3B5", "", ""},
       "遗漏超出",
       {"1", "0", "-4", "0", "0", "0"},
       "筛选当前遗漏次数大于等于abc 的公式,共6条数据"},
      {StatsFilter::Streak,
       "-4",
       {"Q2B1", "Q3B5"},
       "连出超出",
       {"0", "0"},
       "筛选当前连出次数大于等于-4 的公式,共2条数据"},
      {StatsFilter::Streak,
       "最大连出",
       {},
       "连出超出",
       {},
       "筛选当前连出次数大于等于最大连出 的公式,共0条数据"},
      {StatsFilter::Probability,
       "99.5",
       {"Q1B2", "Q3B5"},
       "连出超出",
       {"-7", "0"},
       "筛选当现概率大于等于99.5 的公式,共2条数据"},
      // Typed with a Chinese input method: read, and named in the caption, as the ASCII twins. 3.5 rounds
      // half to even to 4; -3 counts as 3; 63.17 leaves out Q2B1's 63.16.
      {StatsFilter::Omission,
       "５",
       {"Q1B1", "Q1B2"},
       "遗漏超出",
       {"1", "0"},
       "筛选当前遗漏次数大于等于5 的公式,共2条数据"},
      {StatsFilter::Omission,
       "３．５",
       {"Q1B1", "Q1B2"},
       "遗漏超出",
       {"1", "0"},
       "筛选当前遗漏次数大于等于3.5 的公式,共2条数据"},
      {StatsFilter::Streak,
       "\u3000－３",
       {"Q2B1", "Q3B5"},
       "连出超出",
       {"0", "0"},
       "筛选当前连出次数大于等于 -3 的公式,共2条数据"},
      {StatsFilter::Probability,
       "９９.５",
       {"Q1B2", "Q3B5"},
       "连出超出",
       {"-7", "0"},
       "筛选当现概率大于等于99.5 的公式,共2条数据"},
      {StatsFilter::Probability,
       "６３。１７",
       {"Q1B2", "Q3B5"},
       "连出超出",
       {"-7", "0"},
       "筛选当现概率大于等于63.17 的公式,共2条数据"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Grid vs2;
    std::string caption;
    ASSERT_TRUE(RunStatsFilter(c.kind, c.text, stats, "2003029", vs2, caption));
    EXPECT_EQ(names(vs2), c.names);
    EXPECT_EQ(vs2.textMatrix(0, 7), c.excessHeader);
    for (std::size_t i = 0; i < c.excess.size(); ++i)
      EXPECT_EQ(vs2.textMatrix(static_cast<int>(i) + 1, 7), c.excess[i]);
    EXPECT_EQ(caption, c.caption);
    // Ten columns. Column 8 names the next issue in full, and column 9 names it by its last five
    // digits.
    EXPECT_EQ(vs2.cols(), 10);
    EXPECT_EQ(vs2.textMatrix(0, 8), "2003030期公式预测号码");
    EXPECT_EQ(vs2.textMatrix(0, 9), "03030期命中");
  }
  EXPECT_TRUE(d.boxes.empty());
}

// Hits are the predicted numbers found in 2003030. Q1B1's 01..06 shares 01 and 05, giving 2.
// Q2B1's 07..12 shares only 12, giving 1.
TEST_F(FormulaFilters, HitsCountThePredictedNumbersInTheNextDraw) {
  Grid vs2;
  std::string caption;
  ASSERT_TRUE(RunStatsFilter(StatsFilter::Probability, "0", stats, "2003029", vs2, caption));
  // 2003030 is 01,05,12,20,28,33.
  EXPECT_EQ(vs2.textMatrix(1, 8), "01,02,03,04,05,06");
  EXPECT_EQ(vs2.textMatrix(1, 9), "2");
  EXPECT_EQ(vs2.textMatrix(2, 9), "0");
  EXPECT_EQ(vs2.textMatrix(3, 9), "1");
  EXPECT_EQ(vs2.textMatrix(5, 9), "0") << "an empty row holds none";
  // Columns 1 to 6 are copied unchanged from the statistics grid.
  EXPECT_EQ(vs2.textMatrix(1, 1), "10");
  EXPECT_EQ(vs2.textMatrix(1, 6), "7");
  EXPECT_EQ(vs2.rowHeight(1), 300);
  EXPECT_EQ(vs2.rowHeight(0), 400);

  // Ending on the last stored issue leaves no draw to compare against, so the hits read 未开奖 and
  // the header names 2003031.
  ASSERT_TRUE(RunStatsFilter(StatsFilter::Probability, "0", stats, "2003030", vs2, caption));
  EXPECT_EQ(vs2.textMatrix(1, 9), "未开奖");
  EXPECT_EQ(vs2.textMatrix(0, 8), "2003031期公式预测号码");
}

// The window filter reads the threshold differently from ParseFilterThreshold. With 4x it keeps
// only streaks of at least 4, where a threshold of 0 would let every row through. With 2.5 it
// leaves out Q1B2's streak of 2, which rounding half to even to 2 would keep.
TEST_F(FormulaFilters, WindowFiltersAndCaptions) {
  struct Case {
    WindowFilter kind;
    std::string text;
    std::vector<std::string> names;
    std::string excessHeader;
  };
  const std::vector<Case> cases = {
      {WindowFilter::OmissionAboveLongest, "", {"Q1B1"}, "遗漏超出"},
      {WindowFilter::OmissionAtLeast, "5", {"Q1B1", "Q1B2"}, "遗漏超出"},
      {WindowFilter::OmissionAtLeast, " 0 ", {"Q1B1", "Q1B2", "Q2B1", "Q3B5", "", ""}, "遗漏超出"},
      {WindowFilter::StreakAboveLongest, "", {}, "连出超出"},
      {WindowFilter::StreakAtLeast, "4x", {"Q2B1", "Q3B5"}, "连出超出"},
      {WindowFilter::Probability, "99.5", {"Q1B2", "Q3B5"}, "连出超出"},
      // Digits and blanks typed with a Chinese input method.
      {WindowFilter::OmissionAtLeast, "\u3000５", {"Q1B1", "Q1B2"}, "遗漏超出"},
      {WindowFilter::StreakAtLeast, "４x", {"Q2B1", "Q3B5"}, "连出超出"},
      {WindowFilter::Probability, "９９.５", {"Q1B2", "Q3B5"}, "连出超出"},
      {WindowFilter::Probability, "６３．１７", {"Q1B2", "Q3B5"}, "连出超出"},
      {WindowFilter::OmissionAtLeast, "４。５", {"Q1B1", "Q1B2"}, "遗漏超出"},
      {WindowFilter::StreakAtLeast, "２．５", {"Q2B1", "Q3B5"}, "连出超出"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Grid result;
    std::string f1, f2;
    ASSERT_TRUE(RunWindowFilter(c.kind, c.text, stats, "2003029", "<=", "1", result, f1, f2));
    EXPECT_EQ(names(result), c.names);
    EXPECT_EQ(result.textMatrix(0, 7), c.excessHeader);
    EXPECT_EQ(result.textMatrix(0, 8), "该公式的号码");
    EXPECT_EQ(result.textMatrix(0, 9), "03030期命中");
    // f1 names the end issue, the next issue and its draw. f2 repeats the comparison and value
    // passed in, with the count of rows kept.
    EXPECT_EQ(f1, "截至期号：2003029   下期期号：2003030 开奖号码：01,05,12,20,28,33");
    EXPECT_EQ(f2, "截至：2003029期,<=1的公式筛选结果,共" + std::to_string(c.names.size()) + "条数据");
  }
}

// A grid with its header row alone is statistics that listed no formula: filtered, not refused.
TEST_F(FormulaFilters, AHeaderRowAloneFiltersToNothing) {
  Grid header, vs2;
  header.setRows(1);
  header.setCols(9);
  std::string caption;
  ASSERT_TRUE(RunStatsFilter(StatsFilter::Omission, "1", header, "2003029", vs2, caption));
  EXPECT_EQ(vs2.rows(), 1);
  EXPECT_EQ(caption, "筛选当前遗漏次数大于等于1 的公式,共0条数据");
  EXPECT_TRUE(d.boxes.empty());
}

// Each refusal shows its own message and leaves vs2, the caption and f1 as they were. An empty
// grid is refused by both filters; an end issue that is not stored or not a number gets 无数据！.
TEST_F(FormulaFilters, NoStatisticsOrNoStoredEndIssueChangesNothing) {
  Grid empty, vs2;
  FillGrid(vs2, {{"keep"}});
  std::string caption = "old", f1 = "old";
  EXPECT_FALSE(RunStatsFilter(StatsFilter::Omission, "1", empty, "2003029", vs2, caption));
  EXPECT_FALSE(
      RunWindowFilter(WindowFilter::Probability, "1", empty, "2003029", "<=", "1", vs2, f1, caption));
  EXPECT_FALSE(RunStatsFilter(StatsFilter::Omission, "1", stats, "2003099", vs2, caption));
  EXPECT_FALSE(RunStatsFilter(StatsFilter::Omission, "1", stats, "abc", vs2, caption));
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"没有统计数据！", "没有数据！", "无数据！", "无数据！"}));
  EXPECT_EQ(vs2.textMatrix(0, 0), "keep");
  EXPECT_EQ(caption, "old");
  EXPECT_EQ(f1, "old");
}

}  // namespace
}  // namespace ssq
