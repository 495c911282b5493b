/*
 * Tests the formula trend view. The period list maps its seven indexes to period counts, and any
 * other index maps to zero. The caption reader takes the formula name out of the third tab's
 * title. Loading a trend over the hit table gives, for each issue, a short label and a hit value,
 * plus a tally of hit counts and a title line. The fixture inserts the draws, builds the hit table
 * with UpdateBMHZ and fills the issue list before each load, because LoadFormulaTrend needs both
 * that list and an end issue.
 */
#include "formulas/formula_trend.h"

#include <gtest/gtest.h>

#include "common/issue_lists.h"
#include "formula_fixture.h"

namespace ssq {
namespace {

using namespace testing;

TEST(FormulaTrendPeriods, IndexesOfThePeriodList) {
  ListModel list;
  FillTrendPeriods(list);
  ASSERT_EQ(list.count(), 7);
  EXPECT_EQ(list.text(), "最近10期走势图");
  EXPECT_EQ(list.item(6), "最近500期走势图");
  // Indexes -1 and 7 fall outside the seven entries, so both give 0 periods.
  const std::vector<std::pair<int, int>> cases = {{0, 10},  {1, 50},  {2, 100}, {3, 150}, {4, 200},
                                                  {5, 300}, {6, 500}, {-1, 0},  {7, 0}};
  for (auto [index, n] : cases) EXPECT_EQ(PeriodsFromIndex(index), n) << index;
}

TEST(FormulaTrendCaption, NameOfTheThirdTab) {
  EXPECT_EQ(FormulaOfTrendCaption("公式Q3B7的走势图"), "Q3B7");
  EXPECT_EQ(FormulaOfTrendCaption("公式走势图"), "");
  EXPECT_EQ(FormulaOfTrendCaption("公式的走势图"), "");
}

class FormulaTrendLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(draws);
    ASSERT_TRUE(UpdateBMHZ());
    FillIssueCombo(issues);
  }
  std::vector<Draw> draws = FormulaDraws();
  TempDatabase db;
  RecordingDesktop d;
  ListModel issues;
};

TEST_F(FormulaTrendLoad, LastTenIssuesWithTheirTally) {
  // Formulas run Q1B1..Q1B13 at indexes 0..12, so Q2B8 is 13 + 7 = 20.
  const int k = 20;  // Q2B8
  FormulaTrend t = LoadFormulaTrend("Q2B8", 10, issues, "2003028");
  ASSERT_TRUE(t.ok);
  ASSERT_EQ(t.labels.size(), 10u);
  // Ten labels that end at 2003028 start at 2003019, each the issue's last five digits.
  EXPECT_EQ(t.labels.front(), "03019");
  EXPECT_EQ(t.labels.back(), "03028");
  std::array<int, 7> tally{};
  for (std::size_t i = 0; i < 10; ++i) {
    // draws[i] is issue 20030(i+1), so draws[18] is 2003019, the first of the ten.
    const int v = PlainFormulaValue(draws, 18 + i, k);
    EXPECT_EQ(t.values[i], v);
    // The tally has seven slots, for 0 to 6 reds hit.
    ++tally[static_cast<std::size_t>(v)];
  }
  EXPECT_EQ(t.tally, tally);
  std::string title;
  // The title names only 0 to 4 hits. The trailing full-width comma is cut by its byte length,
  // because it takes more than one byte.
  for (int i = 0; i <= 4; ++i)
    title += "中" + std::to_string(i) + "=" + std::to_string(tally[static_cast<std::size_t>(i)]) + "次，";
  EXPECT_EQ(t.title, title.substr(0, title.size() - std::string("，").size()));
  EXPECT_EQ(t.title.find("中5"), std::string::npos);
}

// Q1B1 moves the draw before down by one: 02,03,04,05,20,30 names 01,02,03,04,19,29, four of them drawn.
TEST(FormulaTrendTally, FourHitsAreTallied) {
  TempDatabase db;
  RecordingDesktop d;
  auto draws = GenerateDraws(12, 7);
  draws[10].reds = {2, 3, 4, 5, 20, 30};
  draws[11].reds = {1, 2, 3, 4, 10, 11};
  InsertDraws(draws);
  ASSERT_TRUE(UpdateBMHZ());
  ListModel issues;
  FillIssueCombo(issues);
  const FormulaTrend t = LoadFormulaTrend("Q1B1", 10, issues, std::to_string(draws[11].kjqh));
  ASSERT_TRUE(t.ok);
  // With only 12 draws the hit table holds a single issue, so one value comes back.
  EXPECT_EQ(t.values, std::vector<int>{4}) << "the hit table starts at the twelfth draw";
  EXPECT_EQ(t.tally, (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(t.title, "中0=0次，中1=0次，中2=0次，中3=0次，中4=1次");
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(FormulaTrendLoad, ShortHistoryShowsWhatItHolds) {
  FormulaTrend t = LoadFormulaTrend("Q1B1", 50, issues, "2003030");
  ASSERT_TRUE(t.ok);
  // 2003012 through 2003030 is 19 issues, fewer than the 50 asked for, and every one is shown.
  EXPECT_EQ(t.labels.size(), 19u) << "the hit table starts at 2003012";
  EXPECT_EQ(LoadFormulaTrend("Q1B1", 0, issues, "2003030").values.size(), 0u);
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(FormulaTrendLoad, OnlyFormulaColumnsAndListedIssues) {
  // A name that is not a formula column fails quietly, with no message box.
  EXPECT_FALSE(LoadFormulaTrend("kjqh from cphm;--", 10, issues, "2003030").ok);
  EXPECT_FALSE(LoadFormulaTrend("", 10, issues, "2003030").ok);
  EXPECT_TRUE(d.boxes.empty()) << "a bad name is ignored";
  EXPECT_FALSE(LoadFormulaTrend("Q1B1", 10, issues, "2009999").ok);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});
}

}  // namespace
}  // namespace ssq
