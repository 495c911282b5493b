#include "formulas/user_formula_backtest.h"

#include <gtest/gtest.h>

#include "user_formula_fixture.h"

namespace ssq {
namespace {

using namespace testing;

struct CalcCase {
  const char* store;
  std::array<int, 7> numbers;
  int kind;
  const char* prediction;
};

TEST(CalcZdyFormulas, ValuesBecomeTheCandidateList) {
  RecordingDesktop d;
  const CalcCase cases[] = {
      {"a1{tembroka}a1+1{tembroka}{tembroka}", {5, 9, 12, 20, 25, 30, 3}, kZdyRed, "05,06"},
      {"a1-a1{tembroka}", {5, 9, 12, 20, 25, 30, 3}, kZdyRed, "10"},
      {"a1*10{tembroka}", {3, 9, 12, 20, 25, 30, 3}, kZdyTail, "00"},
      {"a1*10{tembroka}a2{tembroka}", {3, 7, 12, 20, 25, 30, 3}, kZdyTail, "10,07"},
      {"a2{tembroka}a1{tembroka}a2{tembroka}", {5, 7, 12, 20, 25, 30, 3}, kZdyRed, "07,05"},
      {"a2{tembroka}a1+2{tembroka}", {5, 7, 12, 20, 25, 30, 3}, kZdyRed, "07"},
      {"(a1+a2)/2{tembroka}", {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "07"},  // 6.5 away from zero
      {"a1-9{tembroka}", {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "04"},
      {"int((a1+a2)/2){tembroka}", {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "06"},
      {"a7*2{tembroka}", {5, 8, 12, 20, 25, 30, 12}, kZdyBlue, "24"},
      {"a6+a7{tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyTail, "07"},
      {"kjqh mod 9{tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "06"},  // 2003001 mod 9
      {"  {tembroka}a3{tembroka} {tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "12"},
      // 0 counts as 10 before duplicates go, so 10 is not listed twice.
      {"0{tembroka}10{tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "10"},
      // Values past two digits keep their digits; a tail is the units digit.
      {"100{tembroka}a1{tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "100,05"},
      {"123{tembroka}", {5, 8, 12, 20, 25, 30, 7}, kZdyTail, "03"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcZdyFormulas(2003001, c.numbers, c.store, c.kind), c.prediction) << c.store;
  EXPECT_TRUE(d.boxes.empty());
}

TEST(CalcZdyFormulas, ErrorsAreShownOnceAndGiveNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"a1{tembroka}A1+1{tembroka}", "变量未定义: 'A1'"},  // capitals are not substituted
      {"a1/(a2-a2){tembroka}", "被零除"},
      {"int((a1+a2)/2{tembroka}", "缺少 ')'"},
      {"{tembroka}", "没有可计算的公式！"},
      {"", "没有可计算的公式！"},
  };
  for (const auto& [store, message] : cases) {
    RecordingDesktop d;
    EXPECT_EQ(CalcZdyFormulas(2003001, {5, 8, 12, 20, 25, 30, 7}, store, kZdyRed), "") << store;
    EXPECT_EQ(d.texts(), std::vector<std::string>{message}) << store;
  }
}

class ZdyBacktest : public ::testing::Test {
 protected:
  RecordingDesktop d;
  TempDatabase db;
  std::string report = "old";
};

TEST_F(ZdyBacktest, ReportListsCorrectAndWrongDraws) {
  InsertDraws(ThreeDraws());
  SetStore(db, "a1+2{tembroka}{tembroka}");
  ASSERT_TRUE(RunZdyFormulaTest(1, 6, 2003001, 2003003, kZdyRed, report));
  EXPECT_EQ(report,
            "本期红球胆码：范围>=1<=6\r\n"
            "2003004:   04\r\n"
            "正确率:50%,---\r\n"
            "共正确:1期.共错误:1期，以下是正确的号码和期号:\r\n\r\n"
            "2003002: 01,05,09,14,20,33      中1      05\r\n"
            "\r\n\r\n"
            "以下是错误的期号和号码：\r\n\r\n"
            "2003003: 02,04,06,08,10,12      中0      03\r\n");
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(d.eventPumps, 3) << "events run once per draw";
}

TEST_F(ZdyBacktest, DrawTextsFollowTheKind) {
  InsertDraws(ThreeDraws());
  SetStore(db, "a2{tembroka}a7{tembroka}");
  ASSERT_TRUE(RunZdyFormulaTest(1, 1, 2003001, 2003002, kZdyTail, report));
  // Tails of 11 and 5: 01,05; the second draw's tails hold both.
  EXPECT_NE(report.find("2003002: 01,05,09,04,00,03      中2      01,05\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("正确率:0%,---"), std::string::npos) << "two hits lie outside 1..1";
  ASSERT_TRUE(RunZdyFormulaTest(0, 0, 2003001, 2003002, kZdyBlue, report));
  EXPECT_NE(report.find("本期蓝球胆码：范围>=0<=0\r\n"), std::string::npos);
  EXPECT_NE(report.find("2003002: 12      中0      11,05\r\n"), std::string::npos) << report;
}

TEST_F(ZdyBacktest, RateKeepsFifteenDigitsAndLabelIsLastIssuePlusOne) {
  InsertDraws({MakeDraw(2003150, {3, 11, 17, 22, 28, 31}, 5), MakeDraw(2003151, {5, 6, 9, 14, 20, 33}, 12),
               MakeDraw(2003152, {2, 4, 6, 8, 10, 12}, 7), MakeDraw(2003153, {1, 5, 6, 8, 10, 12}, 7)});
  SetStore(db, "a1+2{tembroka}");
  ASSERT_TRUE(RunZdyFormulaTest(1, 6, 2003150, 2003153, kZdyRed, report));
  EXPECT_EQ(report.substr(0, report.find("共正确")),
            "本期红球胆码：范围>=1<=6\r\n2003154:   03\r\n正确率:33.3333333333333%,---\r\n");
  EXPECT_NE(report.find("共正确:1期.共错误:2期"), std::string::npos);
}

TEST_F(ZdyBacktest, SyntaxErrorStopsAfterOneMessage) {
  InsertDraws(ThreeDraws());
  SetStore(db, "a1+{tembroka}");
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2003001, 2003003, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"语法错误：表达式不完整"});
  EXPECT_EQ(report, "old");
  EXPECT_EQ(d.eventPumps, 1);
}

TEST_F(ZdyBacktest, EmptyRangeAndSingleDraw) {
  InsertDraws(ThreeDraws());
  SetStore(db, "a1{tembroka}");
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2004001, 2004100, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"期号范围内没有开奖数据！"});
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2003003, 2003001, kZdyRed, report)) << "start after end";
  EXPECT_EQ(report, "old");
  d.clear();
  ASSERT_TRUE(RunZdyFormulaTest(1, 6, 2003002, 2003002, kZdyRed, report));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(report,
            "本期红球胆码：范围>=1<=6\r\n2003003:   01\r\n"
            "共正确:0期.共错误:0期，以下是正确的号码和期号:\r\n\r\n\r\n\r\n以下是错误的期号和号码：\r\n\r\n");
}

TEST_F(ZdyBacktest, StopRequestEndsWithoutReport) {
  InsertDraws(ThreeDraws());
  SetStore(db, "a1{tembroka}");
  int asked = 0;
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2003001, 2003003, kZdyRed, report, [&] { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(report, "old");
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(ZdyBacktest, MissingStoreRowMeansNoFormula) {
  InsertDraws(ThreeDraws());
  db.exec("delete from gsjs");
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2003001, 2003003, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"没有可计算的公式！"});
}

TEST_F(ZdyBacktest, FailedQueryIsShown) {
  db.exec("drop table cphm");
  EXPECT_FALSE(RunZdyFormulaTest(1, 6, 2003001, 2003003, kZdyRed, report));
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("cphm"), std::string::npos) << d.boxes[0].text;
}

}  // namespace
}  // namespace ssq
