#include "learning/formula_hit_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "common/number_lists.h"
#include "data/database.h"
#include "support/draw_generator.h"
#include "support/formula_oracle.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

std::vector<int> storedValues(int issue) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset("select " + FormulaColumnList() + " from BMHZ where kjqh=?", err, rs, {issue}), 1)
      << err;
  std::vector<int> v;
  if (!rs.eof())
    for (int k = 0; k < kKillFormulas; ++k) v.push_back(static_cast<int>(rs[k].toInt()));
  return v;
}

TEST(FormulaColumns, NamesRunXOuterYInner) {
  EXPECT_EQ(FormulaColumnName(0), "Q1B1");
  EXPECT_EQ(FormulaColumnName(12), "Q1B13");
  EXPECT_EQ(FormulaColumnName(13), "Q2B1");
  EXPECT_EQ(FormulaColumnName(129), "Q10B13");
  EXPECT_EQ(FormulaColumnList().substr(0, 20), "Q1B1,Q1B2,Q1B3,Q1B4,");
}

TEST(FormulaValues, CountShiftedNumbersWithWrapAround) {
  std::vector<std::string> previous(10, "02,05,08,11,14,17");
  previous[0] = "01,04,10,16,22,28";
  auto v = FormulaValues("03,09,15,21,27,33", previous);
  EXPECT_EQ(v[0], 6);  // Q1B1: 33,03,09,15,21,27
  EXPECT_EQ(v[1], 0);  // Q1B2: 32,02,08,14,20,26
  // Q1B13: 21,24,30,03,09,15 (01 wraps to 21), of which 21,03,09,15 are drawn.
  EXPECT_EQ(v[12], 4);
  // Q2B1 shifts the second draw: 01,04,07,10,13,16 -> none drawn.
  EXPECT_EQ(v[13], 0);
}

TEST(CreateBMHZTable, CreatesEveryColumnAndFailsWithTheProviderTextWhenPresent) {
  TempDatabase db;
  RecordingDesktop desk;
  ASSERT_TRUE(CreateBMHZTable());
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select * from BMHZ", err, rs), 1) << err;
  ASSERT_EQ(rs.fieldCount(), 133);
  EXPECT_EQ(rs.fieldName(0), "kjqh");
  EXPECT_EQ(rs.fieldName(1), "kjhm");
  EXPECT_EQ(rs.fieldName(2), "Q1B1");
  EXPECT_EQ(rs.fieldName(131), "Q10B13");
  EXPECT_EQ(rs.fieldName(132), "qid");
  EXPECT_FALSE(CreateBMHZTable());
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_NE(desk.boxes[0].text.find("BMHZ"), std::string::npos);
}

TEST(UpdateBMHZ, FirstRunFillsFromTheDrawAfter2003011AndMatchesThePlainComputation) {
  TempDatabase db;
  RecordingDesktop desk;
  auto draws = GenerateDraws(300, 5);
  InsertDraws(draws);
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 300 - 11);
  EXPECT_EQ(QueryScalar("select min(kjqh) from BMHZ"), 2003012);
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ where qid is not null"), 0);
  EXPECT_EQ(desk.eventPumps, 300 - 11);  // once per added draw
  for (std::size_t t : {std::size_t{11}, std::size_t{12}, std::size_t{150}, std::size_t{299}}) {
    auto stored = storedValues(draws[t].kjqh);
    ASSERT_EQ(stored.size(), 130u) << t;
    for (int k = 0; k < kKillFormulas; ++k)
      ASSERT_EQ(stored[k], PlainFormulaValue(draws, t, k)) << t << " " << k;
  }
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select kjhm from BMHZ where kjqh=?", err, rs, {draws[40].kjqh}), 1);
  EXPECT_EQ(rs[0].toString(), draws[40].kjhm());

  // Up to date: nothing more is added, silently.
  desk.eventPumps = 0;
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_EQ(desk.eventPumps, 0);
  EXPECT_TRUE(desk.boxes.empty());

  // New draws are appended after the newest row; the row of one draw equals InsertBMHZRow's.
  auto more = GenerateDraws(305, 5);
  InsertDraws({more.begin() + 300, more.end()});
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 305 - 11);
  auto updated = storedValues(more[303].kjqh);
  db.exec("delete from BMHZ where kjqh=" + std::to_string(more[303].kjqh));
  ASSERT_TRUE(InsertBMHZRow(more[303].kjqh, more[303].kjhm()));
  EXPECT_EQ(storedValues(more[303].kjqh), updated);
}

// Events run before each row is computed, while the rows computed so far reach the table in short
// transactions: never all events first and the work after them, and never an event under the write lock.
TEST(UpdateBMHZ, EventsRunBetweenTheRowsItComputesAndNeverInsideATransaction) {
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(600, 5));
  const long long rows = 600 - 11;
  std::vector<long long> storedAtEvent;
  int insideTransaction = 0;
  desk.duringEvents = [&] {
    if (Conn().inTransaction()) ++insideTransaction;
    storedAtEvent.push_back(QueryScalar("select count(*) from BMHZ"));
  };
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_EQ(insideTransaction, 0);
  ASSERT_EQ(storedAtEvent.size(), static_cast<std::size_t>(rows));  // once before each row
  // Before row n at most the n rows before it are stored, the count never falls, and the writes come
  // in several steps between the events, the last of them no more than half the rows behind.
  std::set<long long> steps;
  for (std::size_t n = 0; n < storedAtEvent.size(); ++n) {
    EXPECT_LE(storedAtEvent[n], static_cast<long long>(n)) << n;
    if (n > 0) EXPECT_GE(storedAtEvent[n], storedAtEvent[n - 1]) << n;
    steps.insert(storedAtEvent[n]);
  }
  EXPECT_GE(steps.size(), 3u);
  EXPECT_GE(storedAtEvent.back(), rows / 2);
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), rows);
}

// The pages of the database an up-to-date update reads, with this many draws stored.
int pagesReadByTheCheck(int draws) {
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(draws, 5));
  EXPECT_TRUE(UpdateBMHZ());
  int pages = 0;
  for (int status : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
    int current = 0, highest = 0;
    sqlite3_db_status(Conn().handle(), status, &current, &highest, 1);
  }
  EXPECT_TRUE(UpdateBMHZ());
  for (int status : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
    int current = 0, highest = 0;
    EXPECT_EQ(sqlite3_db_status(Conn().handle(), status, &current, &highest, 0), SQLITE_OK);
    pages += current;
  }
  EXPECT_TRUE(desk.boxes.empty());
  return pages;
}

// The check before each kill learning and each formula statistics run costs the same at any size: with
// ten times the rows it reads no more pages (a b-tree a level deeper aside).
TEST(UpdateBMHZ, TheCheckOfATableUpToDateReadsAsManyPagesAtAnySize) {
  const int few = pagesReadByTheCheck(300), many = pagesReadByTheCheck(3000);
  ASSERT_GT(few, 0) << "the pages are counted";
  EXPECT_LE(many, few + 3) << few << " pages with 300 draws";
}

// Another copy of the program rebuilds the table while this one gathers its draws: this one waits for its
// write lock and adds only the rows it lacks, across batches, never a second row for an issue.
TEST(UpdateBMHZ, ASecondCopyAddingRowsMeanwhileIsWaitedForAndNoRowIsAddedTwice) {
  TempDatabase db;
  RecordingDesktop desk;
  const auto draws = GenerateDraws(600, 5);
  InsertDraws(draws);
  SecondCopy other(db.path());
  const std::size_t otherUpTo = 11 + 260;  // past the first batch of 250
  desk.duringEvents = [&] {
    if (desk.eventPumps != 1) return;
    other.lockAndWrite("select 1");
    std::string sql = "insert into BMHZ(kjqh,kjhm," + FormulaColumnList() + ") values(?,?";
    for (int k = 0; k < kKillFormulas; ++k) sql += ",?";
    sql += ")";
    for (std::size_t t = 11; t < otherUpTo; ++t) {
      Params p{draws[t].kjqh, draws[t].kjhm()};
      for (int k = 0; k < kKillFormulas; ++k) p.emplace_back(PlainFormulaValue(draws, t, k));
      other.write(sql, p);
    }
    other.commitOnceWaitedOn(Conn());
  };
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 600 - 11);
  EXPECT_EQ(QueryScalar("select count(distinct kjqh) from BMHZ"), 600 - 11);
  for (std::size_t t : {std::size_t{11}, otherUpTo - 1, otherUpTo, std::size_t{261}, std::size_t{599}}) {
    auto stored = storedValues(draws[t].kjqh);
    ASSERT_EQ(stored.size(), 130u) << t;
    for (int k = 0; k < kKillFormulas; ++k)
      ASSERT_EQ(stored[k], PlainFormulaValue(draws, t, k)) << t << " " << k;
  }
}

TEST(UpdateBMHZ, ASecondCopyCreatingTheTableMeanwhileIsWaitedForAndNotCreatedTwice) {
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(20));
  SecondCopy other(db.path());
  other.lockAndWrite("create table BMHZ(kjqh integer primary key, kjhm char(50), " +
                     FormulaColumnList(" integer,") + " integer, qid integer)");
  other.commitOnceWaitedOn(Conn());
  ASSERT_TRUE(UpdateBMHZ());
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 9);
}

TEST(UpdateBMHZ, AWriteLockHeldPastTheTimeoutAddsNothingAndSaysWhy) {
  for (bool tablePresent : {true, false}) {
    SCOPED_TRACE(tablePresent);
    TempDatabase db;
    RecordingDesktop desk;
    InsertDraws(GenerateDraws(300, 5));
    if (tablePresent) {
      ASSERT_TRUE(CreateBMHZTable());
    }
    {
      SecondCopy other(db.path());
      other.lockAndWrite("insert into rtoc(colvalue) values(1)");
      Conn().setBusyTimeout(20);
      EXPECT_FALSE(UpdateBMHZ());
      EXPECT_EQ(desk.texts(),
                std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
      EXPECT_EQ(TableExists("BMHZ"), tablePresent);
      if (tablePresent) {
        EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 0);
      }
      EXPECT_FALSE(Conn().inTransaction());
    }
    desk.clear();
    EXPECT_TRUE(UpdateBMHZ()) << "once the lock is free";
    EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 300 - 11);
  }
}

TEST(UpdateBMHZ, TooFewEarlierDrawsStopsWithNotEnoughData) {
  TempDatabase db;
  RecordingDesktop desk;
  auto draws = GenerateDraws(20);
  InsertDraws(draws);
  db.exec("delete from cphm where kjqh<=2003002");  // 2003012 has nine draws before it
  EXPECT_FALSE(UpdateBMHZ());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足！"});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 0);
  EXPECT_FALSE(InsertBMHZRow(2003012, draws[11].kjhm()));
}

TEST(UpdateBMHZ, OnlyTheDrawsNewRowsAreScoredFromMustBeReadable) {
  // Rows 2003012 to 2003020 are stored; the new rows 2003021 and 2003022 are scored from 2003011 on.
  const std::pair<int, bool> cases[] = {{2003010, false}, {2003011, true}, {2003022, true}};
  for (const auto& [damaged, stops] : cases) {
    SCOPED_TRACE(damaged);
    TempDatabase db;
    RecordingDesktop desk;
    const auto draws = GenerateDraws(22);
    InsertDraws({draws.begin(), draws.begin() + 20});
    ASSERT_TRUE(UpdateBMHZ());
    InsertDraws({draws.begin() + 20, draws.end()});
    db.exec("update cphm set a3=null where kjqh=" + std::to_string(damaged));
    EXPECT_EQ(UpdateBMHZ(), !stops);
    EXPECT_EQ(desk.texts(), stops ? std::vector<std::string>{"第" + std::to_string(damaged) +
                                                             "期开奖号码不是六个红球号码，无法分析！"}
                                  : std::vector<std::string>{});
    EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), stops ? 9 : 11);
  }
}

TEST(UpdateBMHZ, AFailedInsertKeepsTheRowsBeforeIt) {
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(20));
  ASSERT_TRUE(CreateBMHZTable());
  db.exec(
      "create trigger refuse before insert on BMHZ when new.kjqh=2003015 "
      "begin select raise(abort, 'refused 2003015'); end");
  EXPECT_FALSE(UpdateBMHZ());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库写入失败：refused 2003015。这次的修改没有保存。"});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 3);
  EXPECT_EQ(QueryScalar("select max(kjqh) from BMHZ"), 2003014);
  // A later run goes on from there once the obstacle is gone.
  db.exec("drop trigger refuse");
  desk.clear();
  EXPECT_TRUE(UpdateBMHZ());
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 9);
}

TEST(UpdateBMHZ, ATableWithOtherColumnsAddsNothingAndShowsTheDatabaseText) {
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(20));
  db.exec("create table BMHZ(kjqh integer primary key, kjhm char(50), qid integer)");
  EXPECT_FALSE(UpdateBMHZ());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库出错：数据库的表 BMHZ 中没有列 Q1B1。"});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 0);
  EXPECT_FALSE(Conn().inTransaction());
}

TEST(UpdateBMHZ, ADrawTextThatIsNotSixRedsAmongThoseScoredStopsItBeforeAnyRow) {
  struct Case {
    int issue;        // the damaged draw
    const char* set;  // its new kjhm
  };
  // 2003015 is scored itself; 2003005 feeds the first row (2003012) as an earlier draw. Rows are never
  // recomputed, so none is added, not even those before the damaged draw.
  const Case cases[] = {{2003015, "null"}, {2003015, "'01,02,03'"}, {2003005, "'01,02,03,04,05,34'"}};
  for (const Case& c : cases) {
    TempDatabase db;
    RecordingDesktop desk;
    InsertDraws(GenerateDraws(20));
    db.exec("update cphm set kjhm=" + std::string(c.set) + " where kjqh=" + std::to_string(c.issue));
    const std::vector<std::string> tip = {"第" + std::to_string(c.issue) +
                                          "期开奖号码不是六个红球号码，无法分析！"};
    EXPECT_FALSE(UpdateBMHZ()) << c.set;
    EXPECT_EQ(desk.texts(), tip) << c.set;
    EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 0) << c.set;
    desk.clear();
    // The draw ten issues on has the damaged draw as its tenth earlier one.
    EXPECT_FALSE(InsertBMHZRow(c.issue + 10, "01,02,03,04,05,06")) << c.set;
    EXPECT_EQ(desk.texts(), tip) << c.set;
  }
  TempDatabase db;
  RecordingDesktop desk;
  InsertDraws(GenerateDraws(20));
  ASSERT_TRUE(CreateBMHZTable());
  EXPECT_FALSE(InsertBMHZRow(2003016, "01,02,03"));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"第2003016期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(QueryScalar("select count(*) from BMHZ"), 0);
}

}  // namespace
}  // namespace ssq
