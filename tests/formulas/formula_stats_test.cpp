#include "formulas/formula_stats.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "formula_fixture.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "support/event_watch.h"

namespace ssq {
namespace {

using namespace testing;

TEST(FormulaRuns, StreaksAndOmissionsFromMeetingOrdinals) {
  struct Case {
    std::vector<int> ordinals;
    int n;
    FormulaRuns want;  // longest run, longest omission, current run, current omission
  };
  const std::vector<Case> cases = {
      {{5, 9}, 12, {1, 4, 0, 3}},           // gap before the first counts, the one after is current
      {{1, 2, 3}, 3, {3, 0, 3, 0}},         // every issue
      {{2, 4, 6}, 6, {1, 1, 1, 0}},         // never adjacent, end issue meets
      {{2, 4, 6}, 7, {1, 1, 0, 1}},         // never adjacent, end issue misses
      {{1, 2, 5, 6, 7}, 7, {3, 2, 3, 0}},   // the longest run is the current one
      {{1, 2, 3, 8, 9}, 12, {3, 4, 0, 3}},  // an earlier longest run
      {{}, 4, {0, 0, 0, 4}},                // nothing met
  };
  for (const auto& c : cases) {
    const FormulaRuns r = MeasureRuns(c.ordinals, c.n);
    EXPECT_EQ(r.longestRun, c.want.longestRun) << c.n;
    EXPECT_EQ(r.longestOmission, c.want.longestOmission) << c.n;
    EXPECT_EQ(r.currentRun, c.want.currentRun) << c.n;
    EXPECT_EQ(r.currentOmission, c.want.currentOmission) << c.n;
    EXPECT_GE(r.longestRun, r.currentRun);
  }
}

TEST(FormulaCondition, ListsOfferTheOperatorsAndCountsWithTheirDefaults) {
  TempDatabase db;
  RecordingDesktop d;
  ListModel end, where, num;
  FillFormulaConditionLists(end, where, num);
  EXPECT_EQ(where.items(), (std::vector<std::string>{"<=", ">=", "=", ">", "<"}));
  EXPECT_EQ(where.text(), "<=");
  EXPECT_EQ(num.items(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(num.text(), "1");
}

TEST(FormulaCondition, OnlyTheOfferedOperatorsWithANumber) {
  FormulaCondition c;
  EXPECT_TRUE(ParseFormulaCondition("<=", "1", c));
  EXPECT_TRUE(c.meets(1));
  EXPECT_FALSE(c.meets(2));
  EXPECT_TRUE(ParseFormulaCondition(" > ", " 3 ", c));
  EXPECT_TRUE(c.meets(4));
  EXPECT_FALSE(c.meets(3));
  for (auto [op, num] : std::vector<std::pair<std::string, std::string>>{{"<=1 or 1", "1"},
                                                                         {"<=", "1 or 1=1"},
                                                                         {"<>", "1"},
                                                                         {"<=", ""},
                                                                         {"", "1"},
                                                                         {"<=", "1;drop table cphm"}})
    EXPECT_FALSE(ParseFormulaCondition(op, num, c)) << op << " " << num;

  // Every operator at its border: hits equal to the number and one either side.
  struct Case {
    const char* op;
    bool below, at, above;  // hits 1, 2, 3 against the number 2
  };
  const Case borders[] = {{"<=", true, true, false},
                          {">=", false, true, true},
                          {"=", false, true, false},
                          {">", false, false, true},
                          {"<", true, false, false}};
  for (const Case& b : borders) {
    ASSERT_TRUE(ParseFormulaCondition(b.op, "2", c)) << b.op;
    EXPECT_EQ(c.meets(1), b.below) << b.op;
    EXPECT_EQ(c.meets(2), b.at) << b.op;
    EXPECT_EQ(c.meets(3), b.above) << b.op;
  }
}

class FormulaStatsRun : public ::testing::Test {
 protected:
  void SetUp() override { InsertDraws(draws); }
  std::vector<Draw> draws = FormulaDraws();
  TempDatabase db;
  RecordingDesktop d;
};

// Every issue meets ">= 0": every formula has a row with the whole history.
TEST_F(FormulaStatsRun, ConditionMetByEveryIssueListsEveryFormula) {
  std::vector<std::string> progress;
  FormulaStats s =
      RunFormulaStats("2003030", ">=", "0", [&](const std::string& v) { progress.push_back(v); });
  ASSERT_TRUE(s.ok) << ::testing::PrintToString(d.texts());
  EXPECT_EQ(s.periods, 19);
  ASSERT_EQ(s.rows.size(), 130u);
  for (const auto& r : s.rows) {
    EXPECT_EQ(r.count, 19);
    EXPECT_EQ(r.probability, "100");
    EXPECT_EQ(r.runs.longestRun, 19);
    EXPECT_EQ(r.runs.longestOmission, 0);
    EXPECT_EQ(r.runs.currentRun, 19);
    EXPECT_EQ(r.runs.currentOmission, 0);
    EXPECT_EQ(r.hits, "未开奖");
  }
  EXPECT_EQ(s.rows[1].name, "Q1B2");
  EXPECT_EQ(s.rows[1].predicted, "32,03,10,18,26,31");
  EXPECT_EQ(s.rows[4].predicted, "29,33,07,15,23,28");
  // The tenth draw back (2003021) feeds the Q10 formulas: Q10B13 moves its reds down by 13.
  ASSERT_EQ(s.rows[129].name, "Q10B13");
  std::vector<std::string> q10b13;
  for (int red : draws[20].reds) q10b13.push_back(Format00(red - 13 < 1 ? red - 13 + 33 : red - 13));
  EXPECT_EQ(s.rows[129].predicted, Join(q10b13, ","));
  EXPECT_EQ(s.nextLabel, " 下期期号：2003031  下期开奖号码：未开奖");
  ASSERT_EQ(progress.size(), 130u);
  EXPECT_EQ(progress.front(), "0.77");
  EXPECT_EQ(progress.back(), "100");
  EXPECT_EQ(d.eventPumps, 1 + 19 + 1 + 1 + 130)
      << "once at the start, once per hit-table row added, once for the one block of rows numbered, once "
         "for the one block read, once per formula";

  Grid g;
  FillFormulaStatsGrid(s, g);
  EXPECT_EQ(g.rows(), 131);
  EXPECT_EQ(g.cols(), 9);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 0);
  EXPECT_EQ(g.rowHeight(0), 400);
  const std::vector<std::string> headers = {"公式编号",   "出现次数", "出现概率", "最大连出",
                                            "最大遗漏",   "当前连出", "当前遗漏", "2003031期公式预测号码",
                                            "03031期命中"};
  const std::vector<int> widths = {1800, 800, 800, 800, 800, 800, 800, 2800, 1100};
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), headers[static_cast<std::size_t>(c)]);
    EXPECT_EQ(g.colWidth(c), widths[static_cast<std::size_t>(c)]);
    EXPECT_EQ(g.colAlignment(c), c == 0 ? GridAlign::LeftCenter : GridAlign::CenterCenter);
  }
  const std::vector<std::string> row2 = {"Q1B2",  "19", "100", "19", "0", "19", "0", "32,03,10,18,26,31",
                                         "未开奖"};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(g.textMatrix(2, c), row2[static_cast<std::size_t>(c)]);
  EXPECT_EQ(g.textMatrix(130, 0), "Q10B13");
}

// Checks a run up to the draw at index end against a plain count over the draws themselves.
void expectPlainWalk(const std::vector<Draw>& draws, int end, const std::string& op, const std::string& num) {
  FormulaCondition cond;
  ASSERT_TRUE(ParseFormulaCondition(op, num, cond));
  FormulaStats s = RunFormulaStats(std::to_string(draws[static_cast<std::size_t>(end)].kjqh), op, num);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.periods, end - 10);
  std::size_t row = 0;
  for (int k = 0; k < 130; ++k) {
    int count = 0, run = 0, best = 0, gap = 0, worstGap = 0;
    for (int t = 11; t <= end; ++t) {
      if (cond.meets(PlainFormulaValue(draws, static_cast<std::size_t>(t), k))) {
        ++count;
        ++run;
        worstGap = std::max(worstGap, gap);
        gap = 0;
        best = std::max(best, run);
      } else {
        ++gap;
        run = 0;
      }
    }
    if (count == 0) continue;
    ASSERT_LT(row, s.rows.size());
    const FormulaStatRow& r = s.rows[row++];
    SCOPED_TRACE(op + num + " " + r.name);
    EXPECT_EQ(r.name, FormulaColumnName(k));
    EXPECT_EQ(r.count, count);
    EXPECT_EQ(r.runs.longestRun, best);
    EXPECT_EQ(r.runs.longestOmission, worstGap);
    EXPECT_EQ(r.runs.currentRun, run);
    EXPECT_EQ(r.runs.currentOmission, gap);
    int hits = 0;
    for (const auto& item : Split(r.predicted, ","))
      for (int red : draws[static_cast<std::size_t>(end) + 1].reds) hits += Val(item) == red;
    EXPECT_EQ(r.hits, std::to_string(hits));
  }
  EXPECT_EQ(row, s.rows.size());
}

// Against a plain count over the draws themselves, for conditions that leave formulas out.
TEST_F(FormulaStatsRun, CountsAndRunsMatchAPlainWalkOverTheDraws) {
  for (auto [op, num] : std::vector<std::pair<std::string, std::string>>{{"=", "1"}, {">=", "2"}, {"<", "1"}})
    expectPlainWalk(draws, 27, op, num);  // up to 2003028
}

// A long history, read in several blocks of rows, counts as one read at once: the rows at the blocks'
// borders once each, in issue order.
TEST_F(FormulaStatsRun, ALongHistoryCountsAsTheDrawsSay) {
  db.exec("delete from cphm");
  draws = FormulaDraws(2200);
  InsertDraws(draws);
  expectPlainWalk(draws, 2198, "=", "1");
  expectPlainWalk(draws, 1010, ">=", "2");  // one whole block, then nothing more
  expectPlainWalk(draws, 1011, "<", "1");   // the end issue's row alone in the second block
  // Numbered in blocks too: each row its ordinal, on both sides of the blocks' borders.
  for (int ordinal : {1, 1000, 1001, 2000, 2001, 2188})
    EXPECT_EQ(QueryScalar("select qid from bmhz where kjqh=" + std::to_string(draws[ordinal + 10].kjqh)),
              ordinal);
}

// Events run at the start, before each hit-table row added, before each block of rows numbered and
// read, and before each formula's pass, right after its progress; never inside a transaction.
TEST_F(FormulaStatsRun, EventsRunBetweenThePassesAndNeverInsideATransaction) {
  for (bool built : {false, true}) {
    SCOPED_TRACE(built ? "hit table up to date" : "first build");
    std::vector<std::string> seen;
    EventWatch watch(d, [&] { seen.push_back("events"); });
    ASSERT_TRUE(RunFormulaStats("2003030", ">=", "0", [&](const std::string& v) { seen.push_back(v); }).ok);
    EXPECT_EQ(watch.insideTransaction, 0);
    std::vector<std::string> want(1 + (built ? 0 : 19) + 1 + 1, "events");
    for (int k = 1; k <= 130; ++k) {
      want.push_back(PercentText(k, 130));
      want.push_back("events");
    }
    EXPECT_EQ(seen, want);
  }
}

TEST_F(FormulaStatsRun, EndIssueWithoutHitTableRowsListsNothing) {
  FormulaStats s = RunFormulaStats("2003011", "<=", "1");
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.periods, 0);
  EXPECT_TRUE(s.rows.empty());
  EXPECT_EQ(s.nextLabel, " 下期期号：2003012  下期开奖号码：" + draws[11].kjhm());
  Grid g;
  FillFormulaStatsGrid(s, g);
  EXPECT_EQ(g.rows(), 131);
  EXPECT_EQ(g.textMatrix(1, 0), "");
  EXPECT_EQ(g.textMatrix(0, 8), "03012期命中");
}

TEST_F(FormulaStatsRun, RefusedInputsRunNothing) {
  struct Case {
    std::string end, op, num, message;
  };
  for (const auto& c : std::vector<Case>{{"2003031", "<=", "1", "无数据！"},
                                         {"", "<=", "1", "无数据！"},
                                         {"2003030 or 1=1", "<=", "1", "无数据！"},
                                         {"2003030", "<=", "1 or 1=1", "条件错误！"},
                                         {"2003030", "like", "1", "条件错误！"}}) {
    d.clear();
    FormulaStats s = RunFormulaStats(c.end, c.op, c.num);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message}) << c.end << c.op << c.num;
    EXPECT_TRUE(s.nextLabel.empty());
  }
  EXPECT_FALSE(TableExists("BMHZ")) << "no update ran";

  // Without the database nothing can be counted.
  Conn().close();
  d.clear();
  EXPECT_FALSE(RunFormulaStats("2003030", "<=", "1").ok);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库错误！"});
}

TEST_F(FormulaStatsRun, TooFewDrawsForTheHitTableStopsTheRun) {
  db.exec("delete from cphm where kjqh<2003005");
  FormulaStats s = RunFormulaStats("2003030", "<=", "1");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"数据不足！", "汇总数据出错！"}));
}

TEST_F(FormulaStatsRun, RenumbersUpToTheEndIssueOnly) {
  ASSERT_TRUE(UpdateBMHZ());
  db.exec("update bmhz set qid=null where kjqh=2003013");
  db.exec("update bmhz set qid=40 where kjqh=2003015");
  db.exec("update bmhz set qid=77 where kjqh=2003025");
  EXPECT_EQ(RenumberBMHZ(2003020), 9);
  for (int issue = 2003012; issue <= 2003020; ++issue)
    EXPECT_EQ(QueryValue("select qid from bmhz where kjqh=" + std::to_string(issue)).toInt(),
              issue - 2003011);
  EXPECT_EQ(QueryValue("select qid from bmhz where kjqh=2003025").toInt(), 77);
  EXPECT_EQ(RenumberBMHZ(2003011), 0);
  EXPECT_TRUE(d.boxes.empty());
}

// A numbering that fails part-way stores none of it, and the database's reason is shown once the
// write lock is released.
TEST_F(FormulaStatsRun, AFailedRenumberingStoresNothingAndSaysWhy) {
  ASSERT_TRUE(UpdateBMHZ());
  db.exec("update bmhz set qid=null");
  db.exec(
      "create trigger refuse before update of qid on bmhz when new.qid=5 "
      "begin select raise(abort, 'qid 5 refused'); end");
  int periods = -1;
  EXPECT_FALSE(RenumberBMHZ(2003020, periods));
  EXPECT_EQ(periods, 0);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库写入失败：qid 5 refused。这次的修改没有保存。"});
  EXPECT_EQ(QueryValue("select count(qid) from bmhz").toInt(), 0)
      << "the four rows before it are rolled back";
  EXPECT_FALSE(Conn().inTransaction());
}

// A failure in a later block of the numbering keeps the blocks before it, each row with its right
// ordinal, and rolls back its own block; the next numbering goes on from there.
TEST_F(FormulaStatsRun, AFailedRenumberingInALaterBlockKeepsTheBlocksBeforeIt) {
  db.exec("delete from cphm");
  draws = FormulaDraws(1200);
  InsertDraws(draws);
  ASSERT_TRUE(UpdateBMHZ());
  db.exec("update bmhz set qid=null");
  db.exec(
      "create trigger refuse before update of qid on bmhz when new.qid=1005 "
      "begin select raise(abort, 'qid 1005 refused'); end");
  const int end = static_cast<int>(draws.back().kjqh);
  int periods = -1;
  EXPECT_FALSE(RenumberBMHZ(end, periods));
  EXPECT_EQ(periods, 0);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库写入失败：qid 1005 refused。这次的修改没有保存。"});
  EXPECT_EQ(QueryScalar("select count(qid) from bmhz"), 1000)
      << "the first block kept, the second rolled back";
  EXPECT_EQ(QueryScalar("select qid from bmhz where kjqh=" + std::to_string(draws[1000 + 10].kjqh)), 1000);
  EXPECT_FALSE(Conn().inTransaction());
  db.exec("drop trigger refuse");
  ASSERT_TRUE(RenumberBMHZ(end, periods));
  EXPECT_EQ(periods, 1199 - 10) << "the ordinal of the newest row";
  EXPECT_EQ(QueryScalar("select qid from bmhz where kjqh=" + std::to_string(draws[1001 + 10].kjqh)), 1001);
}

TEST_F(FormulaStatsRun, EveryRateRoundsHalfToEven) {
  auto more = GenerateDraws(43, 7);
  db.exec("delete from cphm");
  InsertDraws(more);
  // 32 periods: a formula met once shows 3.12.
  FormulaStats s = RunFormulaStats(std::to_string(more[42].kjqh), ">=", "0");
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.periods, 32);
  bool seen = false;
  s = RunFormulaStats(std::to_string(more[42].kjqh), "=", "3");
  for (const auto& r : s.rows) {
    EXPECT_EQ(r.probability, PercentText(r.count, 32));
    if (r.count == 1) {
      EXPECT_EQ(r.probability, "3.12");
      seen = true;
    }
  }
  EXPECT_TRUE(seen) << "some formula met = 3 exactly once";
}

}  // namespace
}  // namespace ssq
