// Every save while another copy of the program writes to the same database file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/database.h"
#include "formulas/user_formula_store.h"
#include "learning/banker_learning.h"
#include "learning/kill_records.h"
#include "learning/kill_settings.h"
#include "learning/learn_records.h"
#include "learning/learned_sets.h"
#include "support/file_bytes.h"
#include "support/locked_modal_watch.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::FileBytes;
using testing::SecondCopy;
using testing::TempDatabase;

// Returns the first column of the first row as text, or an empty string when the query returns no
// rows. A failed query fails the test, and err holds the reason.
std::string text(const std::string& sql) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
  return rs.eof() ? std::string() : rs[0].toString();
}

// One save under test. The seeded rows, the other copy's competing write, the save itself, and a
// query that folds the stored result into one comparable string.
struct SaveCase {
  const char* name;
  std::string arrange;     // rows before the save
  std::string otherWrite;  // what the other copy writes under its lock
  std::function<bool()> save;
  std::string shown;  // a query giving what the save stored, as one text
  std::string expected;
  std::vector<std::string> messages;  // after a save that went through
};

const std::vector<SaveCase>& saveCases() {
  static const std::vector<SaveCase> cases = {
      {"learned sets",
       "",
       "delete from trate; insert into trate(gs,rate) values('9',10)",
       [] {
         // The rates come back as 50.0 and 40.0, so they are stored as reals. The other copy's '9'
         // row is gone because the save replaces every row after it gets the lock.
         return ReplaceLearnedSets({{"1,2", Value(50LL)}, {"3", Value(40LL)}});
       },
       "select group_concat(gs||'='||rate,' ') from (select gs,rate from trate order by rowid)",
       "1,2=50.0 3=40.0",
       {}},
      // The record holds the best sets as stored when it is written, the other copy's included.
      {"learn record",
       "insert into trate(gs,rate) values('0',60),('1',50),('2',40)",
       "insert into trate(gs,rate) values('5',70)",
       [] { return SaveLearnRecord(30); },
       "select group_concat(rqs||':'||r1gs||','||r2gs||','||r3gs,' ') from xxjl",
       "30:5,0,1",
       {}},
      {"banker settings",
       "",
       "update vqs set xxqs=50 where itype=0",
       [] { return SaveBankerSettings("20", 2); },
       "select xxqs||','||dmgs from vqs where itype=0",
       "20,2",
       {"您改更了学习参数，请立即重新学习！"}},
      // The other copy adds the kill-learning row this one found missing before it waited.
      {"kill settings",
       "delete from vqs where itype=1",
       "insert into vqs(itype,xxqs,dmgs,rc,setRate) values(1,10,0,0,50)",
       [] {
         // The expected output has one row, so the row the other copy inserted while this one
         // waited is updated, not duplicated. The "80" text is stored as 80.0.
         return SaveKillLearnSettings({"30", "80", 1, true, 1});
       },
       "select group_concat(xxqs||','||dmgs||','||rc||','||setRate,' ') from vqs where itype=1",
       "30,1,1,80.0",
       {}},
      {"kill formula set",
       "insert into tDs(dsgs,dsrate,dstype) values('4',20,1)",
       "insert into tDs(dsgs,dsrate,dstype) values('1',10,1)",
       [] { return StoreKillFormulaSet("3,7", 75); },
       "select group_concat(dsgs||'='||dsrate,' ') from tDs where dstype=1",
       "3,7=75.0",
       {}},
      {"restored learn record",
       "insert into xxjl(id,rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
       "values(1,'2020-01-01 00:00:00',40,'0','1','2',60,50,40)",
       "update vqs set xxqs=99 where itype=0; delete from trate; insert into trate(gs,rate) values('9',10)",
       [] { return RestoreLearnRecord(1); },
       "select (select xxqs from vqs where itype=0)||':'||"
       "(select group_concat(gs||'='||rate,' ') from (select gs,rate from trate order by rowid))",
       "40:0=60.0 1=50.0 2=40.0",
       {}},
      {"restored kill record",
       "insert into tSrecord(id,endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) "
       "values(1,2003019,5,1,1,90,'9,12',1)",
       "insert into tDs(dsgs,dsrate,dstype) values('1',10,1); "
       "replace into vqs(itype,xxqs,dmgs,rc,setRate) values(1,10,0,0,50)",
       [] {
         // Besides storing, the restore must report the record's end issue and period count
         // through replay. Its tRate of 90 becomes both the set's rate and setRate.
         KillRecordReplay replay;
         return RestoreKillRecord(1, replay) && replay.endIssue == 2003019 && replay.periods == 5;
       },
       "select (select group_concat(dsgs||'='||dsrate,' ') from tDs where dstype=1)||' '||"
       "(select group_concat(xxqs||','||dmgs||','||rc||','||setRate,' ') from vqs where itype=1)",
       "9,12=90.0 5,1,1,90.0",
       {}},
      {"user formulas",
       "",
       "insert or replace into gsjs(gsname,gstext) values('dm','x{tembroka}{tembroka}')",
       [] {
         // Only the return value is checked here. stored and refused are not examined.
         std::vector<std::string> stored, refused;
         return ApplyZDYgsEdits({ZdyFormulaEdit::replace({"a+b", "c"}, {})}, stored, refused);
       },
       "select gstext from gsjs where gsname='dm'",
       "a+b{tembroka}c{tembroka}{tembroka}",
       {}},
  };
  return cases;
}

// The other copy takes the write lock first and commits only once this connection is waiting on
// it. Each save therefore has to wait out the lock rather than fail. The stored result must
// reflect the other copy's write wherever the save reads after waiting, as in "learn record".
TEST(SavesBesideASecondCopy, WaitForItsWriteLockAndStoreWhatWasAsked) {
  for (const SaveCase& c : saveCases()) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    RecordingDesktop desk;
    if (!c.arrange.empty()) db.exec(c.arrange);
    // The second copy works on the same file path, not on a copy of it.
    SecondCopy other(db.path());
    other.lockAndWrite(c.otherWrite);
    other.commitOnceWaitedOn(Conn());
    EXPECT_TRUE(c.save());
    EXPECT_TRUE(other.waitedOn());
    EXPECT_EQ(desk.texts(), c.messages);
    EXPECT_EQ(text(c.shown), c.expected);
    // No save may leave a transaction open after it returns.
    EXPECT_FALSE(Conn().inTransaction());
  }
}

// With a 20 ms busy timeout, the save gives up while the other copy still holds the lock. It must
// show exactly one lock message, store nothing, and leave no transaction open.
TEST(SavesBesideASecondCopy, FailWithTheDatabasesReasonAndWriteNothingWhenTheLockStaysTaken) {
  for (const SaveCase& c : saveCases()) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    RecordingDesktop desk;
    if (!c.arrange.empty()) db.exec(c.arrange);
    const std::string before = text(c.shown);
    {
      SecondCopy other(db.path());
      other.lockAndWrite(c.otherWrite);
      Conn().setBusyTimeout(20);
      EXPECT_FALSE(c.save());
      EXPECT_EQ(desk.texts(),
                std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
      EXPECT_FALSE(Conn().inTransaction());
      // Rolling back the other copy's write keeps "before" valid for the comparison after the
      // block.
      other.rollback();
    }
    // Neither this save nor the other copy's rolled-back write changed the result.
    EXPECT_EQ(text(c.shown), before);
    desk.clear();
    // The same save succeeds once the lock is free, and shows the usual messages.
    EXPECT_TRUE(c.save()) << "once the lock is free";
    EXPECT_EQ(desk.texts(), c.messages);
  }
}

// A backup moved onto the database file while this copy runs, and a second copy started and closed on it
// (its close removes the log beside the file): this copy's locks and log belong to the old file, so each
// save stores nothing and says why.
TEST(SavesBesideASecondCopy, AfterABackupWasMovedInStoreNothingAndSaySo) {
  for (const SaveCase& c : saveCases()) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    RecordingDesktop desk;
    if (!c.arrange.empty()) db.exec(c.arrange);
    // The checkpoint moves the log's contents into the file, so the copied backup holds every
    // seeded row.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string backup = db.folder() + "/backup.db";
    std::filesystem::copy_file(db.path(), backup);
    const std::string before = text(c.shown);
    // The path now names a different file, while this connection keeps the old one open.
    std::filesystem::rename(backup, db.path());
    { SecondCopy started(db.path()); }
    ASSERT_FALSE(std::filesystem::exists(db.path() + "-wal"));
    ASSERT_FALSE(std::filesystem::exists(db.path() + "-shm"));
    // A snapshot taken to prove that the refused save leaves the new file's bytes untouched.
    const std::string bytes = FileBytes(db.path());
    EXPECT_FALSE(c.save());
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库文件已被替换、移走或删除：" + db.path() +
                                                     "\n本软件打开的仍是原来的文件，这次的修改没有保存。"
                                                     "请关闭本软件，然后重新启动。"});
    EXPECT_FALSE(Conn().inTransaction());
    EXPECT_EQ(text(c.shown), before) << "this copy reads on";
    EXPECT_EQ(FileBytes(db.path()), bytes);
    // The backup was taken after arranging, so a fresh copy on the new file sees the same result.
    EXPECT_EQ(SecondCopy(db.path()).read(c.shown).toString(), before) << "a copy started now";
  }
}

// A record is restored as it stands once this copy holds the lock: what the other copy changed in it, or
// its removal, while this one waited counts.
TEST(SavesBesideASecondCopy, ARestoredLearnRecordIsReadUnderTheLock) {
  const std::string shown =
      "select (select xxqs from vqs where itype=0)||':'||"
      "(select group_concat(gs||'='||rate,' ') from (select gs,rate from trate order by rowid))";
  struct Case {
    const char* name;
    std::string otherWrite;
    bool restored;
    std::vector<std::string> messages;
    std::string expected;
  };
  // "changed": the other copy edits the record while this one waits, and the restore uses the
  // edited 45 periods and '3'=70. "removed": the restore fails with one message, and the prior 30
  // periods and set '9'=10 stay.
  const Case cases[] = {
      {"changed",
       "update xxjl set rqs=45, r1gs='3', r1mz=70 where id=1",
       true,
       {},
       "45:3=70.0 1=50.0 2=40.0"},
      {"removed", "delete from xxjl where id=1", false, {"数据不足"}, "30:9=10.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    testing::LockNotingDesktop desk;
    db.exec(
        "update vqs set xxqs=30 where itype=0; insert into trate(gs,rate) values('9',10);"
        "insert into xxjl(id,rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
        "values(1,'2020-01-01 00:00:00',40,'0','1','2',60,50,40)");
    SecondCopy other(db.path());
    other.lockAndWrite(c.otherWrite);
    other.commitOnceWaitedOn(Conn());
    EXPECT_EQ(RestoreLearnRecord(1), c.restored);
    EXPECT_TRUE(other.waitedOn());
    EXPECT_EQ(desk.texts(), c.messages);
    // Nothing is recorded in shownLocked during the wait.
    EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
    EXPECT_EQ(text(shown), c.expected);
  }
}

}  // namespace
}  // namespace ssq
