#include "formulas/user_formula_backtest.h"

#include <gtest/gtest.h>

#include "user_formula_fixture.h"

namespace ssq {
namespace {

using namespace testing;

using Formulas = std::vector<std::string>;

struct CalcCase {
  Formulas formulas;
  std::array<int, 7> numbers;
  int kind;
  const char* prediction;
};

TEST(CalcZdyFormulas, ValuesBecomeTheCandidateList) {
  RecordingDesktop d;
  const CalcCase cases[] = {
      {{"a1", "a1+1"}, {5, 9, 12, 20, 25, 30, 3}, kZdyRed, "05,06"},
      {{"a1-a1"}, {5, 9, 12, 20, 25, 30, 3}, kZdyRed, "10"},
      {{"a2", "a1", "a2"}, {5, 7, 12, 20, 25, 30, 3}, kZdyRed, "07,05"},
      {{"a2", "a1+2"}, {5, 7, 12, 20, 25, 30, 3}, kZdyRed, "07"},
      {{"(a1+a2)/2"}, {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "07"},  // 6.5 away from zero
      {{"a1-9"}, {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "04"},
      {{"int((a1+a2)/2)"}, {5, 8, 12, 20, 25, 30, 3}, kZdyRed, "06"},
      {{"a7*2"}, {5, 8, 12, 20, 25, 30, 12}, kZdyBlue, "24"},
      {{"a6+a7"}, {5, 8, 12, 20, 25, 30, 7}, kZdyTail, "07"},
      {{"kjqh mod 9"}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "06"},  // 2003001 mod 9
      {{"  ", "a3", " "}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "12"},
      // Ideographic spaces at a formula's ends are blanks, as a formula from a file may hold them.
      {{"a1\u3000", "\u3000 a1+1 \u3000", "\u3000"}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "05,06"},
      // 0 counts as 10 before duplicates go, so 10 is not listed twice.
      {{"0", "10"}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "10"},
      // Values past two digits keep their digits; a tail is the units digit.
      {{"100", "a1"}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "100,05"},
      {{"Round(a3+0.354999999, 2)*100"}, {5, 8, 12, 20, 25, 30, 7}, kZdyRed, "1235"},
      {{"123"}, {5, 8, 12, 20, 25, 30, 7}, kZdyTail, "03"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcZdyFormulas(2003001, c.numbers, c.formulas, c.kind), c.prediction) << c.formulas[0];
  EXPECT_TRUE(d.boxes.empty());
}

// A tail 0 is written 00 wherever it stands, as the draw's tail text writes it.
TEST(CalcZdyFormulas, TailZeroIsWrittenAsTheDrawWritesIt) {
  RecordingDesktop d;
  const CalcCase cases[] = {
      {{"a1*10"}, {3, 9, 12, 20, 25, 30, 3}, kZdyTail, "00"},
      {{"a1*10", "a2"}, {3, 7, 12, 20, 25, 30, 3}, kZdyTail, "00,07"},
      {{"a2", "a1*10"}, {3, 7, 12, 20, 25, 30, 3}, kZdyTail, "07,00"},
      {{"a3", "a1-a1"}, {3, 7, 12, 20, 25, 30, 3}, kZdyTail, "02,00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcZdyFormulas(2003001, c.numbers, c.formulas, c.kind), c.prediction) << c.formulas[0];
  EXPECT_TRUE(d.boxes.empty());
}

TEST(CalcZdyFormulas, ErrorsAreShownOnceAndGiveNothing) {
  const std::pair<Formulas, const char*> cases[] = {
      {{"a1", "A1+1"}, "变量未定义: 'A1'"},  // capitals are not substituted
      {{"a1/(a2-a2)"}, "被零除"},
      {{"int((a1+a2)/2"}, "缺少 ')'"},
      {{""}, "没有可计算的公式！"},
      {{}, "没有可计算的公式！"},
      {{"\u3000 \u3000"}, "没有可计算的公式！"},
      // Inside a formula a full-width character is named, never read as its twin.
      {{"a1＋1"}, "无效字符 '＋'"},
      {{"a1\u3000+1"}, "无效字符 '\u3000'"},
  };
  for (const auto& [formulas, message] : cases) {
    RecordingDesktop d;
    EXPECT_EQ(CalcZdyFormulas(2003001, {5, 8, 12, 20, 25, 30, 7}, formulas, kZdyRed), "") << message;
    EXPECT_EQ(d.texts(), std::vector<std::string>{message});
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
  ASSERT_TRUE(RunZdyFormulaTest({"a1+2"}, 1, 6, 2003001, 2003003, kZdyRed, report));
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
  ASSERT_TRUE(RunZdyFormulaTest({"a2", "a7"}, 1, 1, 2003001, 2003002, kZdyTail, report));
  // Tails of 11 and 5: 01,05; the second draw's tails hold both.
  EXPECT_NE(report.find("2003002: 01,05,09,04,00,03      中2      01,05\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("正确率:0%,---"), std::string::npos) << "two hits lie outside 1..1";
  ASSERT_TRUE(RunZdyFormulaTest({"a2", "a7"}, 0, 0, 2003001, 2003002, kZdyBlue, report));
  EXPECT_NE(report.find("本期蓝球胆码：范围>=0<=0\r\n"), std::string::npos);
  EXPECT_NE(report.find("2003002: 12      中0      11,05\r\n"), std::string::npos) << report;
}

TEST_F(ZdyBacktest, RateKeepsFifteenDigits) {
  InsertDraws({MakeDraw(2003150, {3, 11, 17, 22, 28, 31}, 5), MakeDraw(2003151, {5, 6, 9, 14, 20, 33}, 12),
               MakeDraw(2003152, {2, 4, 6, 8, 10, 12}, 7), MakeDraw(2003153, {1, 5, 6, 8, 10, 12}, 7)});
  ASSERT_TRUE(RunZdyFormulaTest({"a1+2"}, 1, 6, 2003150, 2003153, kZdyRed, report));
  EXPECT_EQ(report.substr(0, report.find("共正确")),
            "本期红球胆码：范围>=1<=6\r\n2003154:   03\r\n正确率:33.3333333333333%,---\r\n");
  EXPECT_NE(report.find("共正确:1期.共错误:2期"), std::string::npos);
}

TEST_F(ZdyBacktest, SyntaxErrorStopsAfterOneMessage) {
  InsertDraws(ThreeDraws());
  EXPECT_FALSE(RunZdyFormulaTest({"a1+"}, 1, 6, 2003001, 2003003, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"语法错误：表达式不完整"});
  EXPECT_EQ(report, "old");
  EXPECT_EQ(d.eventPumps, 1);
}

TEST_F(ZdyBacktest, EmptyRangeAndSingleDraw) {
  InsertDraws(ThreeDraws());
  EXPECT_FALSE(RunZdyFormulaTest({"a1"}, 1, 6, 2004001, 2004100, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"期号范围内没有开奖数据！"});
  EXPECT_FALSE(RunZdyFormulaTest({"a1"}, 1, 6, 2003003, 2003001, kZdyRed, report)) << "start after end";
  EXPECT_EQ(report, "old");
  d.clear();
  ASSERT_TRUE(RunZdyFormulaTest({"a1"}, 1, 6, 2003002, 2003002, kZdyRed, report));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(report,
            "本期红球胆码：范围>=1<=6\r\n2003003:   01\r\n"
            "共正确:0期.共错误:0期，以下是正确的号码和期号:\r\n\r\n\r\n\r\n以下是错误的期号和号码：\r\n\r\n");
}

TEST_F(ZdyBacktest, StopRequestEndsWithoutReport) {
  InsertDraws(ThreeDraws());
  int asked = 0;
  EXPECT_FALSE(
      RunZdyFormulaTest({"a1"}, 1, 6, 2003001, 2003003, kZdyRed, report, [&] { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(report, "old");
  EXPECT_TRUE(d.boxes.empty());
}

// The formulas given, not those of the store, make the predictions; 2003003 (02,04,06,08,10,12)
// predicts for the draw after the range.
TEST_F(ZdyBacktest, UsesTheFormulasGivenNotTheStore) {
  InsertDraws(ThreeDraws());
  struct Case {
    const char* store;  // nullptr: no store row
    Formulas formulas;
    const char* next;
  };
  const Case cases[] = {
      {"a1{tembroka}{tembroka}", {"a1", "a2+a3"}, "2003004:   02,10\r\n"},
      {nullptr, {"a1+2"}, "2003004:   04\r\n"},
      {"a9{tembroka}", {"a6"}, "2003004:   12\r\n"},
      {"a1{tembroka}", {}, nullptr},
  };
  for (const auto& c : cases) {
    d.clear();
    report = "old";
    db.exec("delete from gsjs");
    if (c.store) db.exec(std::string("insert into gsjs(gsname,gstext) values('dm','") + c.store + "')");
    if (!c.next) {
      EXPECT_FALSE(RunZdyFormulaTest(c.formulas, 1, 6, 2003001, 2003003, kZdyRed, report));
      EXPECT_EQ(d.texts(), std::vector<std::string>{"没有可计算的公式！"});
      continue;
    }
    ASSERT_TRUE(RunZdyFormulaTest(c.formulas, 1, 6, 2003001, 2003003, kZdyRed, report)) << c.next;
    EXPECT_NE(report.find(c.next), std::string::npos) << report;
    EXPECT_TRUE(d.boxes.empty());
  }
}

// A draw with a missing number stops the run before anything is scored from it.
TEST_F(ZdyBacktest, DrawWithAMissingNumberStopsTheRun) {
  InsertDraws(ThreeDraws());
  struct Case {
    const char* column;
    int issue;
    int kind;
  };
  const Case cases[] = {
      {"a1", 2003002, kZdyRed},  {"a6", 2003003, kZdyRed}, {"a3", 2003001, kZdyTail},
      {"a7", 2003002, kZdyBlue}, {"a7", 2003003, kZdyRed}, {"a2", 2003002, kZdyBlue},
  };
  for (const auto& c : cases) {
    db.exec("delete from cphm");
    InsertDraws(ThreeDraws());
    db.exec(std::string("update cphm set ") + c.column + "=null where kjqh=" + std::to_string(c.issue));
    d.clear();
    report = "old";
    EXPECT_FALSE(RunZdyFormulaTest({"a1+2", "a7"}, 0, 6, 2003001, 2003003, c.kind, report)) << c.column;
    EXPECT_EQ(d.texts(), std::vector<std::string>{std::to_string(c.issue) + "期开奖号码不完整，不能统计！"});
    EXPECT_EQ(report, "old") << c.column << " " << c.issue;
  }
}

// The numbers a run must read are those its kind scores and those its formulas name; a bad number
// elsewhere leaves the run as it is.
TEST_F(ZdyBacktest, ABadNumberStopsOnlyARunThatReadsIt) {
  struct Case {
    Formulas formulas;
    int kind;
    const char* column;  // set to 0 in 2003002
    bool stops;
  };
  const Case cases[] = {
      {{"a1+2"}, kZdyRed, "a7", false},
      {{"a1", "a7"}, kZdyRed, "a7", true},
      {{"a2"}, kZdyTail, "a7", false},
      {{"a2"}, kZdyTail, "a5", true},
      {{"a7+1"}, kZdyBlue, "a3", false},
      {{"kjqh mod 16"}, kZdyBlue, "a3", false},
      {{"a3"}, kZdyBlue, "a3", true},
      // Every red a blue formula names is read, the first and the last alike.
      {{"a1"}, kZdyBlue, "a1", true},
      {{"a6"}, kZdyBlue, "a6", true},
      {{"kjqh mod 16"}, kZdyBlue, "a7", true},
      // "aa1" turns into another name once a1 is put in: taken to read every number.
      {{"aa1-aa1+1"}, kZdyRed, "a7", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formulas[0] + " / " + c.column);
    db.exec("delete from cphm");
    InsertDraws(ThreeDraws());
    db.exec(std::string("update cphm set ") + c.column + "=0 where kjqh=2003002");
    d.clear();
    report = "old";
    EXPECT_EQ(RunZdyFormulaTest(c.formulas, 0, 6, 2003001, 2003003, c.kind, report), !c.stops);
    if (c.stops) {
      EXPECT_EQ(d.texts(), std::vector<std::string>{"2003002期开奖号码不完整，不能统计！"});
      EXPECT_EQ(report, "old");
    } else {
      EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
      EXPECT_NE(report.find("共正确:"), std::string::npos);
    }
  }
}

// The label of the draw after the range is the next real issue, from the last draw's date.
TEST_F(ZdyBacktest, NextIssueLabelFollowsTheDrawCalendar) {
  struct Case {
    int issue;
    const char* date;
    const char* label;
  };
  const Case cases[] = {
      {2003134, "2003-12-30", "2004001:   "},  // Tuesday: the next draw day is in 2004
      {2004153, "2004-12-30", "2005001:   "},  // Thursday
      {2003133, "2003-12-28", "2003134:   "},  // Sunday: still in 2003
      {2004010, "2004-01-25", "2004011:   "},
      // A last draw at the last 32-bit issue: the next one is counted on, never wrapped.
      {2147483647, "2020-08-27", "2147483648:   "},  // Thursday in the year
      {2147483647, "2015-12-31", "2147484001:   "},  // Thursday, the year's last draw
  };
  for (const auto& c : cases) {
    db.exec("delete from cphm");
    Draw before = MakeDraw(c.issue - 1, {3, 11, 17, 22, 28, 31}, 5);
    Draw last = MakeDraw(c.issue, {1, 5, 9, 14, 20, 33}, 12);
    last.date = c.date;
    InsertDraws({before, last});
    ASSERT_TRUE(RunZdyFormulaTest({"a1"}, 1, 6, c.issue - 1, c.issue, kZdyRed, report)) << c.issue;
    EXPECT_NE(report.find(std::string("\r\n") + c.label + "01\r\n"), std::string::npos) << report;
  }
  EXPECT_TRUE(d.boxes.empty());
}

// The first draw predicts from a1*10 (tail 0) and a2; the second draw's tails are checked for both.
TEST_F(ZdyBacktest, PredictedTailZeroScoresWhenDrawn) {
  struct Case {
    Formulas formulas;
    std::array<int, 6> second;
    const char* line;
  };
  const Case cases[] = {
      {{"a1*10", "a2"}, {10, 17, 21, 23, 24, 25}, "00,07,01,03,04,05      中2      00,07"},
      {{"a2", "a1*10"}, {5, 20, 21, 22, 27, 33}, "05,00,01,02,07,03      中2      07,00"},
      {{"a1*10", "a2"}, {1, 2, 3, 4, 5, 6}, "01,02,03,04,05,06      中0      00,07"},
      {{"a1*10"}, {12, 13, 14, 15, 16, 30}, "02,03,04,05,06,00      中1      00"},
  };
  for (const auto& c : cases) {
    db.exec("delete from cphm");
    InsertDraws({MakeDraw(2003001, {3, 7, 12, 20, 25, 30}, 5), MakeDraw(2003002, c.second, 9)});
    ASSERT_TRUE(RunZdyFormulaTest(c.formulas, 1, 6, 2003001, 2003002, kZdyTail, report));
    EXPECT_NE(report.find(std::string("2003002: ") + c.line + "\r\n"), std::string::npos) << report;
  }
  EXPECT_TRUE(d.boxes.empty());
}

// Values far beyond two digits keep all their digits; the digits of 1e305 are those of the double
// nearest it, worked out independently with arbitrary-precision integers.
TEST_F(ZdyBacktest, HugeValuesAreWrittenAsTheirDigits) {
  const std::string digitsOf1e305 =
      "99999999999999993925355250553646218600402872201173249531907715713232045630132339028433092574405077"
      "48436856118056162172578717193742636030530235798840866882774987301441682011041067710253162440905843"
      "71980254855159907663968255082183265954911226960794980534603491866257240640760438084595986207490434"
      "81381437440";
  ASSERT_EQ(digitsOf1e305.size(), 305u);
  struct Case {
    Formulas formulas;
    int kind;
    std::string next;
  };
  const Case cases[] = {
      {{"a1", "10^19"}, kZdyRed, "03,10000000000000000000"},
      {{"a1", "-(2^63)"}, kZdyRed, "03,9223372036854775808"},
      {{"a1", "Round(1e305, 5)"}, kZdyRed, "03," + digitsOf1e305},
      {{"a1", "Round(1e305, 5)"}, kZdyTail, "03,00"},  // the units digit of its digits
  };
  Draw last = MakeDraw(2011150, {3, 5, 9, 14, 20, 33}, 12);
  last.date = "2011-12-20";  // a Tuesday: the next draw is still in 2011
  InsertDraws({MakeDraw(2011149, {3, 11, 17, 22, 28, 31}, 5), last});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formulas[1]);
    report = "old";
    ASSERT_TRUE(RunZdyFormulaTest(c.formulas, 1, 6, 2011149, 2011150, c.kind, report));
    EXPECT_NE(report.find("\r\n2011151:   " + c.next + "\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("      " + c.next + "\r\n"), std::string::npos) << "scored against 2011150";
  }
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// A value that leaves the double range stops the run with the evaluator's message.
TEST_F(ZdyBacktest, OverflowInAFunctionStopsTheRun) {
  InsertDraws(ThreeDraws());
  EXPECT_FALSE(RunZdyFormulaTest({"a1", "Round(1e305, 5) * 1e4"}, 1, 6, 2003001, 2003003, kZdyRed, report));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"溢出"});
  EXPECT_EQ(report, "old");
}

TEST_F(ZdyBacktest, FailedQueryIsShown) {
  db.exec("drop table cphm");
  EXPECT_FALSE(RunZdyFormulaTest({"a1"}, 1, 6, 2003001, 2003003, kZdyRed, report));
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("cphm"), std::string::npos) << d.boxes[0].text;
}

}  // namespace
}  // namespace ssq
