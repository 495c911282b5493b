/*
 * Runs kill learning end to end on a temporary database and checks each run's outcome, the set
 * stored in tDs, the record added to tSrecord and the message boxes shown. The KillRun fixture
 * stores twenty draws and hand-set hit table rows. Each test then writes a settings row: periods,
 * formula count index, allowed drawn formulas and required rate. A set passes a draw when none of
 * its formulas has two numbers drawn and at most the allowed number have any. Further cases cover
 * a second copy holding the write lock, refused writes, stop requests and a run started inside a
 * run.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "kill_learning_fixture.h"
#include "kill_recommendation_fixture.h"
#include "learning/kill_learning.h"
#include "learning/kill_search.h"
#include "support/locked_modal_watch.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

// Twenty stored draws (2003001 to 2003020) and a hit table whose rows 2003012 to 2003020 hold the given
// values (every formula 1 unless set), so the run adds no row of its own.
class KillRun : public ::testing::Test {
 protected:
  // Every formula starts with one drawn number in the nine rows; tests change single values before
  // calling writeRows.
  void SetUp() override {
    InsertDraws(GenerateDraws(20));
    ASSERT_TRUE(CreateBMHZTable());
    for (int issue = 2003012; issue <= 2003020; ++issue) rows[issue].fill(1);
  }
  // The map writes rows oldest issue first; only kjqh and the formula columns are set.
  void writeRows() {
    for (const auto& [issue, values] : rows) {
      Params p{issue};
      std::string sql = "insert into BMHZ(kjqh," + FormulaColumnList() + ") values(?";
      for (int v : values) {
        sql += ",?";
        p.emplace_back(v);
      }
      std::string err;
      ASSERT_EQ(ExecuteSql(sql + ")", err, p), 1) << err;
    }
  }
  // Index 0 searches single formulas and 1 searches pairs, as the tests below use it.
  void settings(int periods, int index, int allowed, double rate) {
    InsertKillSettings(periods, index, allowed, rate);
  }
  std::vector<std::string> table(const std::string& sql) {
    Recordset rs;
    std::string err;
    std::vector<std::string> out;
    EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
    for (; !rs.eof(); rs.moveNext()) {
      std::string line;
      // Fields are joined with | in select order, so each row compares as one string.
      for (int i = 0; i < rs.fieldCount(); ++i) line += (i ? "|" : "") + rs[i].toString();
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> tDs() { return table("select dsgs,dsrate,dstype from tDs"); }
  // txxDate enters only as its length, which is 19 in every expected row.
  std::vector<std::string> records() {
    return table(
        "select endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType,length(txxDate) from tSrecord order by id");
  }

  TempDatabase db;
  LockNotingDesktop desk;  // shownLocked: boxes shown while the database was locked
  // Formula values per issue, written to BMHZ by writeRows.
  std::map<int, std::array<int, kKillFormulas>> rows;
};

TEST_F(KillRun, OneFormulaScoresTheWindowUpToTheEndIssueAndRecordsTheRun) {
  // Window 2003019 back to 2003015. 9 passes all five; 5 passes four in the window (and would pass all
  // five if the newer 2003020 were scored); 2 passes four.
  for (int issue : {2003019, 2003018, 2003017, 2003016}) rows[issue][9] = 0, rows[issue][5] = 0;
  // Two drawn at 2003015 fails formula 5 there. Setting 5 to 0 at 2003020 and 2003014, both
  // outside the window, shows the window is neither one issue later nor one earlier.
  rows[2003015][9] = 0;
  rows[2003015][5] = 2;
  rows[2003020][5] = 0;
  rows[2003014][5] = 0;
  for (int issue : {2003019, 2003018, 2003017, 2003016}) rows[issue][2] = 0;
  // With allowed 0 even one drawn number fails a draw, so formula 2 stays at 80.
  rows[2003015][2] = 1;
  writeRows();
  // An older set of the same dstype, which the run replaces.
  db.exec("insert into tDs(dsgs,dsrate,dstype) values('1,2',50,1)");
  // Five periods, single formulas, no drawn formula allowed, 60 percent required.
  settings(5, 0, 0, 60);
  std::vector<std::string> progress;
  auto run = RunKillLearning("2003019", {[&](const std::string& t) { progress.push_back(t); }, {}});
  ASSERT_EQ(run.end, KillLearnEnd::Stored) << ::testing::PrintToString(desk.texts());
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_EQ(run.set, "9");
  EXPECT_EQ(run.rate, 100);
  EXPECT_EQ(run.settings.periods, 5);
  EXPECT_EQ(run.endIssue, 2003019);
  EXPECT_EQ(tDs(), std::vector<std::string>{"9|100|1"});
  // Record columns: end issue, periods, index, allowed, rate, set, type, txxDate length.
  EXPECT_EQ(records(), std::vector<std::string>{"2003019|5|0|0|100|9|1|19"});
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress[0], "准备数据中，首次运行较慢");
  EXPECT_EQ(progress[1], "准备数据完成,开始学习！");
  // After the two texts, progress gives the percent of formulas done before each one: 0 for the
  // first, and 129 of 130, 99.23, for the last.
  EXPECT_EQ(progress[2], "0");
  EXPECT_EQ(progress.back(), "99.23");  // 129 / 130
}

// Formulas 12 and 40 each pass four of the five window draws, 80 percent. The stored set is 12,
// met first in the search, so a later equal rate does not replace it.
TEST_F(KillRun, EqualRatesKeepTheFirstFormula) {
  for (int issue : {2003020, 2003019, 2003018, 2003017}) rows[issue][40] = 0, rows[issue][12] = 0;
  writeRows();
  settings(5, 0, 0, 80);
  auto run = RunKillLearning("2003020");
  ASSERT_EQ(run.end, KillLearnEnd::Stored);
  EXPECT_EQ(tDs(), std::vector<std::string>{"12|80|1"});
}

// Another copy of the program stores its own kill learning while this one searches: this run waits for
// its write lock, then stores its set and its record.
TEST_F(KillRun, ASecondCopyStoringMeanwhileIsWaitedForThenThisRunIsStored) {
  for (int issue : {2003020, 2003019, 2003018, 2003017}) rows[issue][40] = 0, rows[issue][12] = 0;
  writeRows();
  settings(5, 0, 0, 80);
  SecondCopy other(db.path());
  // Once the search starts, the other copy takes the write lock, replaces the set and adds its own
  // record. It commits only after this connection has waited on it.
  auto progress = [&](const std::string& text) {
    if (text != "准备数据完成,开始学习！") return;
    other.lockAndWrite(
        "delete from tDs where dstype=1; insert into tDs(dsgs,dsrate,dstype) values('1',10,1); "
        "insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values(2003011,9,0,0,10,'1',1)");
    other.commitOnceWaitedOn(Conn());
  };
  auto run = RunKillLearning("2003020", {progress, {}});
  ASSERT_EQ(run.end, KillLearnEnd::Stored) << ::testing::PrintToString(desk.texts());
  EXPECT_TRUE(other.waitedOn());
  EXPECT_TRUE(desk.boxes.empty());
  // This run's set replaces the other copy's, and both records remain, the other's first.
  EXPECT_EQ(tDs(), std::vector<std::string>{"12|80|1"});
  EXPECT_EQ(records(), (std::vector<std::string>{"2003011|9|0|0|10|1|1|19", "2003020|5|0|0|80|12|1|19"}));
}

TEST_F(KillRun, AWriteLockHeldPastTheTimeoutStoresNeitherSetNorRecord) {
  for (int issue : {2003020, 2003019, 2003018, 2003017}) rows[issue][40] = 0, rows[issue][12] = 0;
  writeRows();
  settings(5, 0, 0, 80);
  // A stored set that the blocked run must leave in place.
  db.exec("insert into tDs(dsgs,dsrate,dstype) values('4',20,1)");
  {
    SecondCopy other(db.path());
    other.lockAndWrite("delete from tDs");
    // A 20 ms busy timeout makes the run give up while the other copy still holds the lock.
    Conn().setBusyTimeout(20);
    auto run = RunKillLearning("2003020");
    EXPECT_NE(run.end, KillLearnEnd::Stored);
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
  }
  // After the other copy is gone, the old set is unchanged and no record was added.
  EXPECT_EQ(tDs(), std::vector<std::string>{"4|20|1"});
  EXPECT_EQ(records(), std::vector<std::string>{});
  desk.clear();
  EXPECT_EQ(RunKillLearning("2003020").end, KillLearnEnd::Stored) << "once the lock is free";
  EXPECT_EQ(tDs(), std::vector<std::string>{"12|80|1"});
}

TEST_F(KillRun, PairsAllowOneFormulaWithOneNumberDrawn) {
  // 2003020: 3 none, 77 one (passes with rc 1). 2003019: both one (fails). 2003018: 77 two (fails).
  // 2003017, 2003016: both none. Every other formula has two drawn everywhere.
  for (auto& [issue, values] : rows) values.fill(2);
  rows[2003020][3] = 0, rows[2003020][77] = 1;
  rows[2003019][3] = 1, rows[2003019][77] = 1;
  rows[2003018][3] = 0, rows[2003018][77] = 2;
  for (int issue : {2003017, 2003016}) rows[issue][3] = 0, rows[issue][77] = 0;
  writeRows();
  // Pairs, one drawn formula allowed, 50 percent required. Pair 3,77 passes 2003020, 2003017 and
  // 2003016, three of five, so 60; any pair with another formula meets a 2 and fails everywhere.
  settings(5, 1, 1, 50);
  auto run = RunKillLearning("2003020");
  ASSERT_EQ(run.end, KillLearnEnd::Stored);
  EXPECT_EQ(tDs(), std::vector<std::string>{"3,77|60|1"});
  EXPECT_EQ(records(), std::vector<std::string>{"2003020|5|1|1|60|3,77|1|19"});
}

TEST_F(KillRun, StopsWithTheirMessagesAndWriteNothing) {
  struct Case {
    const char* name;
    int periods, index, allowed;
    double rate;
    bool withSettings;
    std::vector<std::string> messages;
    KillLearnEnd end;
  };
  // With one number drawn for every formula, 50 percent with none allowed is out of reach. Ten
  // periods exceed the nine stored rows, and index 4 and zero periods are refused as parameters.
  const Case cases[] = {
      {"unreachable rate",
       5,
       0,
       0,
       50,
       true,
       {"该学习条件无数据,请降低概率后重新学习！"},
       KillLearnEnd::NothingFound},
      {"no settings row", 5, 0, 0, 50, false, {"读取参数出错！"}, KillLearnEnd::Stopped},
      {"more periods than rows", 10, 0, 0, 10, true, {"数据不足！"}, KillLearnEnd::Stopped},
      {"kill index 4", 5, 4, 0, 10, true, {"参数错误！"}, KillLearnEnd::Stopped},
      {"no periods", 0, 0, 0, 10, true, {"参数错误！"}, KillLearnEnd::Stopped},
  };
  writeRows();  // every formula has one number drawn in every row: nothing passes with rc 0
  db.exec("insert into tDs(dsgs,dsrate,dstype) values('1,2',50,1)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's settings row, so the case without settings finds none.
    db.exec("delete from vqs where itype=1");
    if (c.withSettings) settings(c.periods, c.index, c.allowed, c.rate);
    desk.clear();
    auto run = RunKillLearning("2003020");
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(desk.texts(), c.messages);
    // Every stop leaves the stored set and the records as they were.
    EXPECT_EQ(tDs(), std::vector<std::string>{"1,2|50|1"});
    EXPECT_TRUE(records().empty());
  }
}

TEST_F(KillRun, AHitTableThatCannotBeCompletedStopsTheRun) {
  writeRows();
  // The run must add the 2003020 row itself. The trigger refuses it, so the database message is
  // followed by the summary error and the run stops.
  db.exec("delete from BMHZ where kjqh=2003020");
  db.exec("create trigger refuse before insert on BMHZ begin select raise(abort, 'refused'); end");
  settings(5, 0, 1, 10);
  auto run = RunKillLearning("2003020");
  EXPECT_EQ(run.end, KillLearnEnd::Stopped);
  EXPECT_EQ(desk.texts(),
            (std::vector<std::string>{"数据库写入失败：refused。这次的修改没有保存。", "汇总数据出错！"}));
}

TEST_F(KillRun, AFailedWriteOfTheSetKeepsTheOldOneAndAddsNoRecord) {
  writeRows();
  db.exec("insert into tDs(dsgs,dsrate,dstype) values('1,2',50,1)");
  // The old set survives the refused insert, so its removal is undone with it, and no record
  // follows.
  db.exec("create trigger refuse before insert on tDs begin select raise(abort, 'no set'); end");
  settings(5, 0, 1, 10);
  auto run = RunKillLearning("2003020");
  EXPECT_EQ(run.end, KillLearnEnd::Stopped);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库写入失败：no set。这次的修改没有保存。"});
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{}) << "told once the transaction ended";
  EXPECT_EQ(tDs(), std::vector<std::string>{"1,2|50|1"});
  EXPECT_TRUE(records().empty());
}

TEST_F(KillRun, AFailedRecordKeepsTheNewSet) {
  writeRows();
  // The set is written before the record, so it stays when the record is refused, and the run
  // still ends Stored.
  db.exec("create trigger refuse before insert on tSrecord begin select raise(abort, 'no record'); end");
  settings(5, 0, 1, 10);
  auto run = RunKillLearning("2003020");
  EXPECT_EQ(run.end, KillLearnEnd::Stored);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库写入失败：no record。这次的修改没有保存。"});
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{}) << "told once the transaction ended";
  EXPECT_EQ(tDs(), std::vector<std::string>{"0|100|1"});  // every formula has one drawn: all pass with rc 1
}

TEST_F(KillRun, AStopRequestEndsTheRunWithoutWriting) {
  writeRows();
  settings(5, 1, 1, 10);
  int asked = 0;
  // The stop check returns true on its third call, before anything is written.
  auto run = RunKillLearning("2003020", {{}, [&] { return ++asked == 3; }});
  EXPECT_EQ(run.end, KillLearnEnd::Stopped);
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_TRUE(tDs().empty());
  EXPECT_TRUE(records().empty());
}

TEST_F(KillRun, ASecondRunDuringARunIsIgnored) {
  writeRows();
  settings(5, 1, 2, 10);
  KillLearnOutcome inner;
  bool tried = false;
  // An inner run started from the outer run's stop check ends at once as Stopped; only the outer
  // run leaves a record.
  auto run = RunKillLearning("2003020", {{}, [&] {
                                           if (!tried) inner = RunKillLearning("2003020"), tried = true;
                                           return false;
                                         }});
  EXPECT_EQ(run.end, KillLearnEnd::Stored);
  EXPECT_EQ(inner.end, KillLearnEnd::Stopped);
  EXPECT_EQ(records().size(), 1u);
}

TEST(KillLearning, ARunOnGeneratedDrawsStoresWhatThePlainSearchFinds) {
  TempDatabase db;
  RecordingDesktop desk;
  auto draws = GenerateDraws(80, 77);
  InsertDraws(draws);
  // Settings: 24 periods, index 2 for three formulas, one drawn formula allowed, 20 percent
  // required.
  db.exec("replace into vqs(itype,xxqs,dmgs,rc,setRate) values(1,24,2,1,20)");
  const int end = draws[70].kjqh;
  auto run = RunKillLearning(std::to_string(end));
  ASSERT_EQ(run.end, KillLearnEnd::Stored) << ::testing::PrintToString(desk.texts());
  // The window as the plain computation gives it: draws 70 back to 47.
  WindowRows rows;
  // t from 70 down to 47 gives the 24 window rows, each valued from the ten draws before it.
  for (int t = 70; t > 46; --t) {
    std::vector<std::string> previous;
    for (int x = 1; x <= 10; ++x) previous.push_back(draws[t - x].kjhm());
    rows.push_back(FormulaValues(draws[t].kjhm(), previous));
  }
  // The plain three-formula search with the same rate and allowance must find the run's set and
  // rate.
  PlainResult plain = PlainSearch(rows, 3, 20, 1);
  ASSERT_FALSE(plain.set.empty());
  EXPECT_EQ(run.set, plain.set);
  EXPECT_EQ(run.rate, plain.rate);
}

}  // namespace
}  // namespace ssq
