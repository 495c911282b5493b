/*
 * Tests banker learning on the hand-made draws. LearnBankerFormulas rates each candidate set of
 * pool positions over the learning window and replaces trate with the sets it keeps.
 * SaveLearnRecord trims xxjl and appends the three best sets, and RunBankerLearning runs the
 * learning, the record and then the recommendation. SetBankerSettings gives the periods and
 * bankers per set, and the desktop doubles record the message boxes and event pumps. A refused or
 * failed run must leave the earlier trate rows and write no record; SecondCopy holds a second
 * connection's write lock to test waiting and timeouts.
 */
#include "learning/banker_learning.h"

#include <gtest/gtest.h>

#include "banker_fixture.h"
#include "data/database.h"
#include "platform/text/regex.h"
#include "support/locked_modal_watch.h"
#include "support/second_copy.h"

namespace ssq {
namespace {

using namespace testing;

// Returns at most the first n rows, so a result shorter than n is compared whole rather than read
// past its end.
std::vector<TrateRow> firstRows(const std::vector<TrateRow>& rows, std::size_t n) {
  return {rows.begin(), rows.begin() + std::min(n, rows.size())};
}

// Runs a single-value query and reports a failed open with its error text; an empty result gives
// -1, which no real count can equal.
long long count(const std::string& sql) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
  return rs.eof() ? -1 : rs[0].toInt();
}

TEST(LearnBankerFormulas, OneBankerOverFivePeriodsKeepsSetsFromThirtyPercent) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 1);
  std::vector<std::string> progress;
  auto run = LearnBankerFormulas("2003010", [&](const std::string& p) { progress.push_back(p); });
  ASSERT_TRUE(run.ok);
  // With one banker each candidate is a single position, and there is one progress step per
  // candidate.
  EXPECT_EQ(run.candidates, 23);
  // Position 22 (100 %) is no candidate; position 6 (20 %) is below the threshold.
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"0", 60}, {"23", 40}}));
  EXPECT_TRUE(desk.boxes.empty());
  ASSERT_EQ(progress.size(), 23u);
  EXPECT_EQ(progress[0], "0");
  // Progress is the share done before each candidate, to two decimals: 1 / 23 × 100 = 4.35 and 22
  // / 23 × 100 = 95.65.
  EXPECT_EQ(progress[1], "4.35");
  EXPECT_EQ(progress[22], "95.65");
  // Events are also let through once per candidate.
  EXPECT_EQ(desk.eventPumps, 23);
}

TEST(LearnBankerFormulas, TwoBankersCountADrawOnceAndKeepTheBoundaryRate) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  ASSERT_TRUE(LearnBankerFormulas("2003010").ok);
  auto rows = TrateRows();
  // Every pair with 0 (60 % or more) and every pair with 23 (40 %: exactly the threshold), found order.
  ASSERT_EQ(rows.size(), 43u);
  // A pair counts a draw once if either position hits it. For example, 0,6 hits D0 to D2 through 0
  // and D3 through 6, so it hits 4 of 5 draws, which is 80.
  EXPECT_EQ(firstRows(rows, 7),
            (std::vector<TrateRow>{
                {"0,1", 60}, {"0,2", 60}, {"0,3", 60}, {"0,4", 60}, {"0,5", 60}, {"0,6", 80}, {"0,7", 60}}));
  EXPECT_EQ(rows[21], (TrateRow{"0,23", 100}));  // hits in D0 to D2 and in D3, D4: every draw once
  EXPECT_EQ(rows[22], (TrateRow{"1,23", 40}));
  EXPECT_EQ(rows[27], (TrateRow{"6,23", 40}));  // both hit D3: still one hit draw
  EXPECT_EQ(rows[42], (TrateRow{"21,23", 40}));
  // No kept set may hold position 22; the text search also rules out sets such as 2,22.
  for (const auto& r : rows) EXPECT_EQ(r.gs.find("22"), std::string::npos) << r;
}

TEST(LearnBankerFormulas, EndIssueBeforeTheNewestDrawEndsTheWindowThere) {
  TempDatabase db;
  RecordingDesktop desk;
  auto draws = HandDraws();
  // Two newer draws that would change every rate if they were read.
  auto more = GenerateDraws(12);
  // These two generated draws come after 2003010 and would change every rate, so equal rates show
  // the window stops at the given end issue.
  more[10].reds = {13, 14, 15, 16, 17, 18};
  more[11].reds = {1, 2, 3, 4, 5, 6};
  draws.push_back(more[10]);
  draws.push_back(more[11]);
  LoadDraws(db, draws);
  SetBankerSettings(5, 1);
  // The end issue has spaces around it and is still accepted.
  ASSERT_TRUE(LearnBankerFormulas(" 2003010 ").ok);
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"0", 60}, {"23", 40}}));
}

TEST(LearnBankerFormulas, SettingsAreReadOnceForTheWholeRun) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 1);
  int calls = 0;
  // Call 2 sets one period and call 5 deletes the settings row. The rates still match five periods
  // and one banker, and no message appears.
  auto run = LearnBankerFormulas("2003010", [&](const std::string&) {
    // A settings change saved while the run lets events through, even a missing row.
    if (++calls == 2) SetBankerSettings(1, 1);
    if (calls == 5) db.exec("delete from vqs");
  });
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(run.periods, 5);
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"0", 60}, {"23", 40}}));
  EXPECT_TRUE(desk.boxes.empty());
}

// A refused run shows "数据不足", keeps the previous result and does not divide by zero.
TEST(LearnBankerFormulas, RefusesBadInputAndKeepsThePreviousResult) {
  struct Case {
    const char* name;
    const char* endIssue;
    int periods;  // -1: no settings row
    int draws;    // hand-made draws loaded (the newest is 2003010 when all ten are)
  };
  const Case cases[] = {
      {"no settings row", "2003010", -1, 10},
      {"zero periods", "2003010", 0, 10},
      {"window one draw short", "2003009", 6, 10},  // 9 draws at or before the end, 10 needed
      {"periods beyond the window", "2003010", 200, 10},
      {"end issue not stored", "2003011", 5, 10},
      {"end issue not a number", "abc", 5, 10},
      {"end issue empty", "", 5, 10},
      {"end issue with SQL", "2003010 or 1=1", 5, 10},
      {"end issue with a decimal", "2003010.5", 5, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    RecordingDesktop desk;
    LoadDraws(db, HandDraws());
    // Each case starts from three earlier sets that the refusal must leave in place.
    db.exec("insert into trate(gs,rate) values('1,2',90),('3,4',85),('5,6',80)");
    if (c.periods < 0)
      db.exec("delete from vqs");
    else
      SetBankerSettings(c.periods, 2);
    // Each case shows exactly one 数据不足 box and keeps the three earlier rows.
    EXPECT_FALSE(LearnBankerFormulas(c.endIssue).ok);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足"});
    EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"1,2", 90}, {"3,4", 85}, {"5,6", 80}}));
    // The sequence stops: no record.
    desk.clear();
    // RunBankerLearning stops after the refused learning, so xxjl gets no row.
    EXPECT_FALSE(RunBankerLearning(c.endIssue));
    EXPECT_EQ(count("select count(*) from xxjl"), 0);
  }
}

TEST(LearnBankerFormulas, AMissingOrBadRedInTheWindowStopsTheRun) {
  struct Case {
    const char* damage;
    const char* message;  // empty: the run goes on
  };
  // Five periods up to 2003010 read the nine draws 2003002 to 2003010.
  const Case cases[] = {
      {"update cphm set a3=null where kjqh=2003008", "第2003008期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set a6=34 where kjqh=2003002", "第2003002期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set a1=null where kjqh=2003001", ""},  // older than the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    TempDatabase db;
    RecordingDesktop desk;
    LoadDraws(db, HandDraws());
    db.exec("insert into trate(gs,rate) values('1,2',90),('3,4',85),('5,6',80)");
    SetBankerSettings(5, 1);
    db.exec(c.damage);
    // A bad red inside the nine draws read refuses the run and names its issue; damage to 2003001,
    // older than the window, is never read.
    EXPECT_EQ(LearnBankerFormulas("2003010").ok, !*c.message);
    EXPECT_EQ(desk.texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (*c.message) {
      EXPECT_EQ(TrateRows().size(), 3u) << "the previous result stays";
    }
  }
}

TEST(LearnBankerFormulas, ExactWindowOfPeriodsPlusFourIsEnough) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(6, 1);  // 2003010 has ten draws at or before it: 6 + 4
  EXPECT_TRUE(LearnBankerFormulas("2003010").ok);
  EXPECT_TRUE(desk.boxes.empty());
}

// The window holds at most the 105 newest draws: 101 periods and the four draws before them fit, 102 do not.
TEST(LearnBankerFormulas, WindowHoldsAtMost105Draws) {
  // 101 + 4 = 105 draws fit the window, but 102 + 4 = 106 do not, even though 110 draws are
  // stored.
  for (auto [periods, ok] : {std::pair{101, true}, std::pair{102, false}}) {
    SCOPED_TRACE(periods);
    TempDatabase db;
    RecordingDesktop desk;
    const auto draws = GenerateDraws(110);
    LoadDraws(db, draws);
    SetBankerSettings(periods, 1);
    // The end issue is the newest generated draw.
    EXPECT_EQ(LearnBankerFormulas(std::to_string(draws.back().kjqh)).ok, ok);
    EXPECT_EQ(desk.texts(), ok ? std::vector<std::string>{} : std::vector<std::string>{"数据不足"});
  }
}

TEST(LearnBankerFormulas, FailedWriteRollsBackToThePreviousResult) {
  TempDatabase db;
  LockNotingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  db.exec("insert into trate(gs,rate) values('1,2',90),('3,4',85),('5,6',80)");
  // The trigger aborts only the insert of set 0,23, so the write fails partway through the new
  // rows.
  db.exec(
      "create trigger trate_guard before insert on trate when new.gs='0,23' "
      "begin select raise(abort,'trate is read-only'); end");
  EXPECT_FALSE(RunBankerLearning("2003010"));
  EXPECT_EQ(desk.texts(),
            std::vector<std::string>{"数据库写入失败：trate is read-only。这次的修改没有保存。"});
  // shownLocked stays empty: the failure message appears only after the write transaction has
  // ended.
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{}) << "told once the transaction ended";
  // The rollback leaves trate with exactly the three earlier rows.
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"1,2", 90}, {"3,4", 85}, {"5,6", 80}}));
  EXPECT_EQ(count("select count(*) from xxjl"), 0);
}

// Another copy of the program stores its own learning while this one learns: this run waits for its
// write lock, then its sets and a record of those same sets are stored.
TEST(RunBankerLearning, ASecondCopyLearningMeanwhileIsWaitedForAndTheRecordHoldsThisRunsSets) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  SecondCopy other(db.path());
  // On the first event pump the other copy takes the write lock, replaces trate and adds a record
  // of its own. It commits only once this run waits on it.
  desk.duringEvents = [&] {
    if (desk.eventPumps != 1) return;
    other.lockAndWrite(
        "delete from trate; insert into trate(gs,rate) values('5,6',100),('7,8',90),('9,10',80); "
        "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
        "values('2020-01-01 00:00:00',9,'5,6','7,8','9,10',100,90,80)");
    other.commitOnceWaitedOn(Conn());
  };
  ASSERT_TRUE(RunBankerLearning("2003010"));
  EXPECT_TRUE(other.waitedOn());
  EXPECT_TRUE(desk.boxes.empty());
  // This run's sets replace the other copy's, and none of its three sets remains.
  EXPECT_EQ(firstRows(TrateRows(), 2), (std::vector<TrateRow>{{"0,1", 60}, {"0,2", 60}}));
  EXPECT_EQ(count("select count(*) from trate where gs in ('5,6','7,8','9,10')"), 0);
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select rqs,r1gs,r2gs,r3gs from xxjl order by id desc limit 1", err, rs), 1) << err;
  // The newest record holds this run's five periods and its best three sets: 0,23 at 100, 0,6 at
  // 80, and 0,1, first of the ties at 60.
  EXPECT_EQ(rs[0].toString() + ":" + rs[1].toString() + "|" + rs[2].toString() + "|" + rs[3].toString(),
            "5:0,23|0,6|0,1");
}

// The other copy writes while this run waits for its lock, and again right after this run committed:
// the record written is still that of this run's sets, under the same lock.
TEST(RunBankerLearning, TheRecordHoldsThisRunsSetsWhateverTheOtherCopyWritesAroundIt) {
  TempDatabase db;
  LockNotingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  SecondCopy other(db.path());
  desk.duringEvents = [&] {
    if (desk.eventPumps != 1) return;
    other.lockAndWrite(
        "delete from trate; insert into trate(gs,rate) values('5,6',100),('7,8',90),('9,10',80)");
    other.commitOnceWaitedOn(Conn());
    // A second write is queued to run right after this run commits.
    other.writeAfterCommitOf(
        Conn(),
        "delete from trate; insert into trate(gs,rate) values('11,12',100),('13,14',90),('15,16',80)");
  };
  ASSERT_TRUE(RunBankerLearning("2003010"));
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(other.afterCommitError(), "");
  // trate now holds the other copy's later write, while xxjl holds a single record, of this run's
  // sets.
  EXPECT_EQ(firstRows(TrateRows(), 1), (std::vector<TrateRow>{{"11,12", 100}})) << "written after the run";
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select rqs||':'||r1gs||'|'||r2gs||'|'||r3gs from xxjl", err, rs), 1) << err;
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs[0].toString(), "5:0,23|0,6|0,1");
  EXPECT_TRUE(desk.boxes.empty());
}

TEST(RunBankerLearning, AWriteLockHeldPastTheTimeoutStoresNeitherSetsNorRecord) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  db.exec("insert into trate(gs,rate) values('1,2',90),('3,4',85),('5,6',80)");
  {
    SecondCopy other(db.path());
    // The other copy holds its write lock until the block ends.
    other.lockAndWrite("delete from trate");
    // A short busy timeout makes this run give up while the lock is still held.
    Conn().setBusyTimeout(20);
    EXPECT_FALSE(RunBankerLearning("2003010"));
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
  }
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"1,2", 90}, {"3,4", 85}, {"5,6", 80}}));
  EXPECT_EQ(count("select count(*) from xxjl"), 0);
  desk.clear();
  // Once the other copy is gone, the same run stores its sets and one record.
  EXPECT_TRUE(RunBankerLearning("2003010")) << "once the lock is free";
  EXPECT_EQ(count("select count(*) from xxjl"), 1);
}

TEST(LearnBankerFormulas, BankerCountOutsideOneToFiveHasNoCandidates) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  db.exec("insert into trate(gs,rate) values('1,2',90)");
  // Both 0 and 6 lie outside one to five. The run succeeds with no candidates and leaves trate
  // empty, so the 1,2 row is gone too.
  for (int k : {0, 6}) {
    SetBankerSettings(5, k);
    auto run = LearnBankerFormulas("2003010");
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.candidates, 0);
    EXPECT_TRUE(TrateRows().empty());
  }
}

TEST(LearnBankerFormulas, SecondStartWhileRunningIsIgnored) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 1);
  bool innerOk = true;
  auto run = LearnBankerFormulas("2003010", [&](const std::string& p) {
    // A second start at the first progress step is refused, while the outer run finishes with its
    // two sets.
    if (p == "0") innerOk = LearnBankerFormulas("2003010").ok;
  });
  EXPECT_TRUE(run.ok);
  EXPECT_FALSE(innerOk);
  EXPECT_EQ(TrateRows().size(), 2u);
}

TEST(SaveLearnRecord, WritesTheThreeBestSetsWithTiesInFoundOrder) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  ASSERT_TRUE(RunBankerLearning("2003010"));
  SetBankerSettings(30, 2);  // the record keeps the periods of the run
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select * from xxjl", err, rs), 1);
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["rqs"].toInt(), 5);
  // "0,1" is the first of the twenty sets at 60 %.
  EXPECT_EQ(rs["r1gs"].toString(), "0,23");
  EXPECT_EQ(rs["r2gs"].toString(), "0,6");
  EXPECT_EQ(rs["r3gs"].toString(), "0,1");
  // The rates are this run's hit draws out of five: 5, 4 and 3.
  EXPECT_EQ(rs["r1mz"].toDouble(), 100);
  EXPECT_EQ(rs["r2mz"].toDouble(), 80);
  EXPECT_EQ(rs["r3mz"].toDouble(), 60);
  // rdate must be a date and time written as yyyy-mm-dd hh:mm:ss.
  EXPECT_TRUE(RegexTest(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)", rs["rdate"].toString()))
      << rs["rdate"].toString();
  EXPECT_TRUE(desk.boxes.empty());
}

TEST(SaveLearnRecord, EqualRatesKeepTheStoredOrder) {
  TempDatabase db;
  RecordingDesktop desk;
  // An index on rate hands equal rates back newest first unless the order says otherwise.
  db.exec("create index if not exists trate_rate on trate(rate)");
  // The two rates of 60 come first, 3 before 9 as stored, then 7, the first stored of the three at
  // 50.
  db.exec("insert into trate(gs,rate) values('7',50),('3',60),('1',50),('2',50),('9',60)");
  ASSERT_TRUE(SaveLearnRecord(30));
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select r1gs,r2gs,r3gs,r1mz,r3mz from xxjl", err, rs), 1);
  EXPECT_EQ(rs[0].toString() + "|" + rs[1].toString() + "|" + rs[2].toString(), "3|9|7");
}

TEST(SaveLearnRecord, FewerThanThreeSetsWriteNoRecord) {
  TempDatabase db;
  LockNotingDesktop desk;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 1);  // keeps two sets
  EXPECT_TRUE(RunBankerLearning("2003010")) << "the recommendation still runs after a successful learning";
  // Keeping only two sets shows this message once, yet RunBankerLearning still returns true.
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足，请重新学习！"});
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{}) << "told once the learning's transaction ended";
  EXPECT_EQ(TrateRows().size(), 2u);
  EXPECT_EQ(count("select count(*) from xxjl"), 0);
}

TEST(SaveLearnRecord, TrimsToTheRecordsXxjlminKeepsBeforeAppending) {
  TempDatabase db;
  RecordingDesktop desk;
  // These rows take ids 1 to 150.
  for (int i = 0; i < 150; ++i)
    db.exec(
        "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
        "values('2020-01-01 00:00:00',30,'0','1','2',50,40,30)");
  // Without three sets the trim still runs.
  db.exec("insert into trate(gs,rate) values('0',50)");
  EXPECT_FALSE(SaveLearnRecord(30));
  // The trim runs even though the save fails for want of three sets: 100 rows remain, ids 51 to
  // 150.
  EXPECT_EQ(count("select count(*) from xxjl"), 100);
  EXPECT_EQ(count("select min(id) from xxjl"), 51);
  db.exec("insert into trate(gs,rate) values('1',40),('2',30)");
  // Each save trims to 100 rows and then appends one, giving ids 51–151, 52–152 and then 53–153,
  // which leaves 101 rows.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveLearnRecord(30));
  EXPECT_EQ(count("select count(*) from xxjl"), 101);
  EXPECT_EQ(count("select min(id) from xxjl"), 53);
  EXPECT_EQ(count("select max(id) from xxjl"), 153);
}

TEST(SaveLearnRecord, MissingTableShowsTheError) {
  TempDatabase db;
  RecordingDesktop desk;
  // Without the xxjlmin view the save fails and shows one 提示 box that names it.
  db.exec("drop view xxjlmin");
  EXPECT_FALSE(SaveLearnRecord(30));
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_NE(desk.boxes[0].text.find("xxjlmin"), std::string::npos);
  EXPECT_EQ(desk.boxes[0].title, "提示");
}

}  // namespace
}  // namespace ssq
