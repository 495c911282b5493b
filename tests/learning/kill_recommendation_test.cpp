/*
 * Covers the kill recommendation back-test: naming formula indices as draw-and-shift pairs,
 * turning those pairs into kill numbers from earlier draws, judging each issue in a range against
 * its kills, and laying the result out in a Grid. RunKillBacktest reads the stored kill set and
 * settings from the temporary database and reports a refusal as one message on the
 * RecordingDesktop. It returns a KillBacktest whose rows, rates and next-issue prediction
 * FillKillGrid renders. The hand-made fixture draws let each row's hits be traced by hand.
 */
#include "learning/kill_recommendation.h"

#include <gtest/gtest.h>

#include "kill_recommendation_fixture.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {
namespace {

using namespace testing;

// A formula index i becomes draw i / 13 + 1 and shift i % 13 + 1, with entries joined by '|'. So
// 14 gives 2,2 and 129 gives 10,13.
TEST(FormulaList, NamesEachFormulaByDrawAndShift) {
  const std::pair<const char*, const char*> cases[] = {{"0,14", "1,1|2,2"},
                                                       {"129", "10,13"},
                                                       {"12,13", "1,13|2,1"},
                                                       {"3,17,40,99", "1,4|2,5|4,2|8,9"},
                                                       {"", ""}};
  for (const auto& [set, list] : cases) EXPECT_EQ(FormulaList(set), list) << set;
}

// ten holds the earlier draws, newest first. "1,1" shifts ten[0] down by one, so 01 becomes 33 and
// 04 becomes 03. With "2,13", ten[1] gives 13-13 -> 33, 01-13+33 -> 21 and 33-13 -> 20. The output
// keeps input order rather than sorting.
TEST(KillNumbersFrom, ShiftsTheChosenDrawsDown) {
  std::vector<std::string> ten(10, "01,02,03,04,05,06");
  ten[0] = "01,04,10,16,22,28";
  ten[1] = "13,01,33,20,21,22";
  EXPECT_EQ(KillNumbersFrom("1,1", ten), "33,03,09,15,21,27");
  EXPECT_EQ(KillNumbersFrom("2,13|1,1", ten), "33,21,20,07,08,09,33,03,09,15,21,27")
      << "formula order, then the earlier draw's order; wrap-around";
}

// Indices saturate at the int limits before dividing, and C++ division truncates toward zero, so
// the remainder -11 yields shift -10. Draw numbers of 0 or above 10 name no draw and give empty
// kills. A large shift is kept as is and can leave numbers below 1 after the single +33 wrap.
TEST(KillNumbersFrom, IndexesBeyondTheIntegerRangeNameNoDrawAndShiftOutOfRange) {
  // 2147483647 = 13 * 165191049 + 10; -2147483648 = 13 * -165191049 - 11.
  const std::pair<const char*, const char*> lists[] = {
      {"130", "11,1"}, {"99999999999", "165191050,11"}, {"-99999999999", "-165191048,-10"}};
  for (const auto& [set, list] : lists) EXPECT_EQ(FormulaList(set), list) << set;

  std::vector<std::string> ten(10, "01,02,03,04,05,06");
  ten[0] = "01,04,10,16,22,28";
  for (const char* list : {"11,1", "99999999999,1", "-99999999999,1", "0,1"})
    EXPECT_EQ(KillNumbersFrom(list, ten), "") << list << ": no such draw";
  // A shift past 33 wraps once and stays below 1: n - 40 + 33, n - 2147483647 + 33.
  EXPECT_EQ(KillNumbersFrom("1,40", ten), "-06,-03,03,09,15,21");
  EXPECT_EQ(KillNumbersFrom("1,99999999999", ten),
            "-2147483613,-2147483610,-2147483604,-2147483598,-2147483592,-2147483586");
}

// Each test starts from the thirteen fixture draws and settings of 5 periods, kill index 0, one
// wrong kill allowed and rate 90. The kill set is the single formula 0: the draw before, shifted
// by one.
class KillBacktestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(KillDraws());
    SetKillSettings(db, 5, 0, 1, 90);
    SetKillSet(db, "0");
  }
  TempDatabase db;
  RecordingDesktop d;
};

// Hits count distinct drawn kills: 1 for 2003011, 2 for 2003012 (09, 10) and 0 for 2003013. With
// one allowed only the middle row fails, so 2 of 3 pass, giving 66.67. A column rate is the share
// of judged rows whose kill in that column was not drawn. Columns one to three each miss once and
// the rest never miss. The next row shifts the end draw's reds down by one.
TEST_F(KillBacktestTest, JudgesEachDrawByDistinctDrawnKills) {
  KillBacktest t = RunKillBacktest("2003011", "2003013");
  ASSERT_TRUE(t.ok);
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(t.caption, "杀码统计结果,共3期数据(当前的学习模式是：5期内杀6码,最多允许错1码)");
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(Join(t.rows[1].kills, ","), "33,09,10,11,12,13");
  EXPECT_EQ(t.rows[1].drawn, (std::vector<bool>{false, true, true, false, false, false}));
  EXPECT_EQ((std::vector<int>{t.rows[0].hits, t.rows[1].hits, t.rows[2].hits}), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ((std::vector<bool>{t.rows[0].pass, t.rows[1].pass, t.rows[2].pass}),
            (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Join(t.columnRates, " "), "66.67 66.67 66.67 100 100 100");
  EXPECT_EQ(t.passRate, "66.67");
  EXPECT_EQ(t.nextLabel, "2003014期杀号推荐");
  EXPECT_EQ(Join(t.nextKills, ","), "33,01,02,03,04,05");
}

TEST_F(KillBacktestTest, NextRowPredictsAfterTheChosenEndEvenWhenNewerDrawsExist) {
  // The prediction 08,09,19,20,21,22 is the reds of 2003012 shifted down by one, even though
  // 2003013 is stored.
  KillBacktest t = RunKillBacktest("2003011", "2003012");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.nextLabel, "2003013期杀号推荐");
  EXPECT_EQ(Join(t.nextKills, ","), "08,09,19,20,21,22");
}

TEST_F(KillBacktestTest, NumberGivenTwiceCountsOnceForTheRowButInBothColumns) {
  // Set 0,13 has two formulas, so the run uses kill index 1 (12 kills) instead of the stored 3.
  // For 2003011, formula 0 shifts 2003010 and formula 13 shifts 2003009, and both give 01. Because
  // 01 is drawn, the row counts one hit and fails with none allowed, while columns 0 and 6 each
  // record a hit.
  SetKillSet(db, "0,13");
  SetKillSettings(db, 5, 3, 0, 90);
  KillBacktest t = RunKillBacktest("2003011", "2003011");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.settings.killIndex, 1) << "the index follows the set";
  EXPECT_NE(t.caption.find("5期内杀12码,最多允许错0码"), std::string::npos) << t.caption;
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(Join(t.rows[0].kills, ","), "01,02,03,04,05,06,01,19,23,24,25,26");
  EXPECT_EQ(t.rows[0].hits, 1);
  EXPECT_FALSE(t.rows[0].pass);
  EXPECT_EQ(t.columnHits[0], 1);
  EXPECT_EQ(t.columnHits[6], 1);
  EXPECT_EQ(t.passRate, "0");
}

// Rows before 2003011 have fewer than ten earlier draws: they get no kill numbers, no verdict, and
// stay out of every rate; 2003011 and 2003013 pass, 2003012 fails.
TEST_F(KillBacktestTest, RowsWithoutKillNumbersAreNotJudged) {
  // unjudged is the number of leading rows that lack ten earlier draws, and each such row raises
  // one message. With nothing judged, the pass rate and all six column rates are empty, and Join
  // turns them into five spaces.
  struct Case {
    const char* start;
    const char* end;
    int unjudged;
    const char* passRate;
    const char* columnRates;
  };
  const Case cases[] = {
      {"2003009", "2003011", 2, "100", "0 100 100 100 100 100"},
      {"2003009", "2003012", 2, "50", "50 50 50 100 100 100"},
      {"2003001", "2003013", 10, "66.67", "66.67 66.67 66.67 100 100 100"},
      {"2003001", "2003010", 10, "", "     "},  // nothing judged: no rate
  };
  for (const auto& c : cases) {
    d.clear();
    KillBacktest t = RunKillBacktest(c.start, c.end);
    ASSERT_TRUE(t.ok) << c.start;
    EXPECT_EQ(d.texts(), std::vector<std::string>(static_cast<std::size_t>(c.unjudged), "数据不足！"));
    EXPECT_EQ(t.judged, static_cast<int>(t.rows.size()) - c.unjudged) << c.end;
    EXPECT_EQ(t.passRate, c.passRate) << c.end;
    EXPECT_EQ(Join(t.columnRates, " "), c.columnRates) << c.end;

    // Result row i is grid row i + 1 under the header. Column 8 holds hits and column 9 the
    // verdict, both empty for unjudged rows, and the last grid row carries the pass rate in column
    // 9.
    Grid g;
    FillKillGrid(t, g);
    for (int i = 0; i < static_cast<int>(t.rows.size()); ++i) {
      const bool judged = i >= c.unjudged;
      EXPECT_EQ(t.rows[static_cast<std::size_t>(i)].judged(), judged) << c.end << " row " << i;
      EXPECT_EQ(g.textMatrix(i + 1, 8).empty(), !judged) << c.end << " hits of row " << i;
      EXPECT_EQ(g.textMatrix(i + 1, 9).empty(), !judged) << c.end << " verdict of row " << i;
    }
    EXPECT_EQ(g.textMatrix(g.rows() - 1, 9), c.passRate) << c.end;
  }
}

// Every case must give ok false and exactly one message. A missing set gets the same message as an
// unjudged row. An empty set, index 130 and five formulas share a second message. A reversed
// range, a start past the last issue, an empty start and a non-numeric end share a third. A
// missing settings row gives a fourth.
TEST_F(KillBacktestTest, RefusesWithOneMessageAndNoResult) {
  struct Case {
    const char* setup;
    const char* start;
    const char* end;
    const char* message;
  };
  const Case cases[] = {
      {"delete from tDs", "2003011", "2003013", "数据不足！"},
      {"update tDs set dsgs=''", "2003011", "2003013", "条件错误！"},
      {"update tDs set dsgs='0,130'", "2003011", "2003013", "条件错误！"},
      {"update tDs set dsgs='1,2,3,4,5'", "2003011", "2003013", "条件错误！"},
      {"", "2003013", "2003012", "无数据！"},
      {"", "2003014", "2003013", "无数据！"},
      {"", "", "2003013", "无数据！"},
      {"", "2003011", "1 or 1=1", "无数据！"},
      {"delete from vqs where itype=1", "2003011", "2003013", "读取参数出错！"},
  };
  for (const auto& c : cases) {
    // The draws are deleted and SetUp runs again, so each case starts from the fixture state
    // whatever the previous case changed.
    db.exec("delete from cphm");
    SetUp();
    d.clear();
    if (*c.setup) db.exec(c.setup);
    KillBacktest t = RunKillBacktest(c.start, c.end);
    EXPECT_FALSE(t.ok) << c.setup << c.start;
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message}) << c.setup << c.start;
  }
}

// A damaged draw stops the run only when a row reaches it. Damaging 2003012 stops a run that
// judges it. 2003001 is the tenth draw before 2003011, so it stops a run from 2003011 even though
// set 0 shifts only the draw just before. Starting at 2003012, the reach begins at 2003002, so the
// run goes on without a message.
TEST_F(KillBacktestTest, ADrawThatIsNotSixRedsStopsTheRunWhenARowUsesIt) {
  struct Case {
    const char* damage;
    const char* start;
    const char* message;  // empty: the run goes on
  };
  const Case cases[] = {
      // judged on
      {"update cphm set kjhm=null where kjqh=2003012", "2003011",
       "第2003012期开奖号码不是六个红球号码，无法分析！"},
      // the tenth draw before 2003011, where its kills come from
      {"update cphm set kjhm='01,02,03' where kjqh=2003001", "2003011",
       "第2003001期开奖号码不是六个红球号码，无法分析！"},
      // no row of 2003012..2003013 reaches back to it
      {"update cphm set kjhm='01,02,03' where kjqh=2003001", "2003012", ""},
  };
  for (const auto& c : cases) {
    db.exec("delete from cphm");
    SetUp();
    d.clear();
    db.exec(c.damage);
    KillBacktest t = RunKillBacktest(c.start, "2003013");
    EXPECT_EQ(t.ok, !*c.message) << c.damage;
    EXPECT_EQ(d.texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.damage;
  }
}

// Uses forty generated draws, set 5 (draw 1, shift 6) and no wrong kill allowed. Rows start at
// draws[10] because a row needs ten earlier draws. The reference counts each shifted red of the
// previous draw that appears in the current draw.
TEST(KillBacktest, ThirtyGeneratedDrawsMatchAPlainReference) {
  TempDatabase db;
  RecordingDesktop d;
  auto draws = GenerateDraws(40, 7);
  InsertDraws(draws);
  SetKillSettings(db, 30, 0, 0, 90);
  SetKillSet(db, "5");
  KillBacktest t = RunKillBacktest(std::to_string(draws[10].kjqh), std::to_string(draws[39].kjqh));
  ASSERT_TRUE(t.ok);
  ASSERT_EQ(t.rows.size(), 30u);
  // A plain reference: Q1B6 kills the draw before shifted down by six; a row passes with no drawn kill.
  int passes = 0;
  for (int i = 10; i < 40; ++i) {
    int hits = 0;
    for (int n : draws[i - 1].reds) {
      int m = n - 6 < 1 ? n - 6 + 33 : n - 6;
      for (int r : draws[i].reds) hits += r == m;
    }
    passes += hits == 0;
    EXPECT_EQ(t.rows[static_cast<std::size_t>(i - 10)].hits, hits) << i;
  }
  EXPECT_EQ(t.passes, passes);
  EXPECT_EQ(t.passRate, PercentText(passes, 30));
}

// Columns are 2 fixed, plus 6 per formula, plus hits and verdict, so 1 to 4 formulas give 10, 16,
// 22 and 28. The second and fourth groups of six kill columns, starting at columns 8 and 20, are
// shaded. The six rows are the header, three draws, the next-issue row and the rate row. The last
// kill column's header is the kill count in two digits, for example 06 at column 7 for one
// formula.
TEST(FillKillGrid, LaysOutRowsColoursAndShadingPerKillCount) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(KillDraws());
  SetKillSettings(db, 5, 0, 1, 90);
  struct Case {
    const char* set;
    int cols;
    std::vector<int> shaded;  // first columns of shaded groups
  };
  const Case cases[] = {{"0", 10, {}}, {"0,1", 16, {8}}, {"0,1,2", 22, {8}}, {"0,1,2,3", 28, {8, 20}}};
  for (const auto& c : cases) {
    SetKillSet(db, c.set);
    KillBacktest t = RunKillBacktest("2003011", "2003013");
    ASSERT_TRUE(t.ok);
    Grid g;
    FillKillGrid(t, g);
    ASSERT_EQ(g.cols(), c.cols) << c.set;
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 2);
    for (int col = 2; col < c.cols; ++col) {  // the count and verdict columns are never shaded
      bool inShade = false;
      for (int s : c.shaded) inShade |= col >= s && col < s + 6;
      // Drawn kills take the hit colour; every other cell of a draw row and the next row the shading.
      for (int r = 1; r <= 4; ++r) {
        if (g.cellFormat(r, col).backColor == kKillHit) continue;
        EXPECT_EQ(g.cellFormat(r, col).backColor == kKillShade, inShade) << c.set << " r" << r << " c" << col;
      }
    }
    EXPECT_EQ(g.textMatrix(0, c.cols - 3), Format00(c.cols - 4));
  }

  // With set 0, draw 2003011 has 01 drawn, so cell (1,2) takes the hit colour and (1,3) no back
  // colour. Row 2 fails with 2 hits. Row 5 shows the column rates in a narrow 8-point font and
  // leaves column 8 blank.
  SetKillSet(db, "0");
  KillBacktest t = RunKillBacktest("2003011", "2003013");
  Grid g;
  FillKillGrid(t, g);
  EXPECT_EQ(g.textMatrix(0, 0), "开奖期号");
  EXPECT_EQ(g.textMatrix(0, 1), "开奖号码");
  EXPECT_EQ(g.textMatrix(0, 2), "01");
  EXPECT_EQ(g.textMatrix(0, 8), "命中");
  EXPECT_EQ(g.textMatrix(0, 9), "判定");
  EXPECT_EQ(g.colWidth(0), 800);
  EXPECT_EQ(g.colWidth(1), 1800);
  EXPECT_EQ(g.colWidth(2), 510);
  EXPECT_EQ(g.colWidth(9), 550);
  EXPECT_EQ(g.colAlignment(5), GridAlign::CenterCenter);
  EXPECT_EQ(g.textMatrix(1, 0), "2003011");
  EXPECT_EQ(g.textMatrix(1, 1), "01,10,11,12,13,14");
  EXPECT_EQ(g.cellFormat(1, 2).backColor, kKillHit);
  EXPECT_FALSE(g.cellFormat(1, 3).backColor);
  EXPECT_EQ(g.textMatrix(2, 8), "2");
  EXPECT_EQ(g.textMatrix(2, 9), "×");
  EXPECT_EQ(g.textMatrix(1, 9), "√");
  EXPECT_EQ(g.cellFormat(1, 9).foreColor, kKillHit);
  EXPECT_EQ(g.cellFormat(1, 9).bold, true);
  EXPECT_EQ(g.cellFormat(1, 9).fontSize, 16);
  EXPECT_EQ(g.rowHeight(4), 400);
  EXPECT_EQ(g.textMatrix(4, 1), "2003014期杀号推荐");
  EXPECT_EQ(g.textMatrix(4, 2), "33");
  EXPECT_EQ(g.textMatrix(5, 1), "杀对的概率");
  EXPECT_EQ(g.textMatrix(5, 2), "66.67");
  EXPECT_EQ(g.cellFormat(5, 2).fontName, "Arial Narrow");
  EXPECT_EQ(g.cellFormat(5, 2).fontSize, 8);
  EXPECT_EQ(g.textMatrix(5, 8), "");
  EXPECT_EQ(g.textMatrix(5, 9), "66.67");
}

}  // namespace
}  // namespace ssq
