#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "data/database.h"
#include "support/locked_modal_watch.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::LockNotingDesktop;
using testing::QueryScalar;
using testing::SecondCopy;
using testing::TempDatabase;
using namespace std::chrono_literals;

std::string rtocValues() {
  Recordset rs;
  std::string err;
  EXPECT_EQ(
      OpenRecordset("select group_concat(colvalue, ',') from (select colvalue from rtoc order by rowid)", err,
                    rs),
      1)
      << err;
  return rs.eof() ? std::string() : rs[0].toString();
}

// What the transaction reads it reads after the other copy's write is in, and then it writes.
bool appendCountOfRows() {
  Transaction t(Conn());
  std::string err;
  if (!t.ok()) return false;
  const long long n = QueryScalar("select count(*) from rtoc");
  return ExecuteSql("insert into rtoc(colvalue) values(?)", err, {n}) == 1 && t.commit(err);
}

TEST(Transaction, WaitsForTheOtherCopysWriteLockThenReadsItsRows) {
  TempDatabase db;
  SecondCopy other(db.path());
  other.lockAndWrite("insert into rtoc(colvalue) values(7)");
  other.commitOnceWaitedOn(Conn());
  ASSERT_TRUE(appendCountOfRows());
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(rtocValues(), "7,1");
  EXPECT_FALSE(Conn().inTransaction());
}

// The other copy lets go of its lock on its own well past a second later, as a long write of another
// copy does: our own busy timeout carries the write over the wait.
TEST(Transaction, TheBusyTimeoutWaitsOutAnotherCopysLongWrite) {
  TempDatabase db;
  SecondCopy other(db.path());
  other.lockAndWrite("insert into rtoc(colvalue) values(7)");
  other.commitAfter(1500ms);
  ASSERT_TRUE(appendCountOfRows());
  EXPECT_EQ(rtocValues(), "7,1");
  EXPECT_FALSE(Conn().inTransaction());
}

TEST(Transaction, LockHeldPastTheTimeoutFailsWithTheDatabasesReasonAndWritesNothing) {
  TempDatabase db;
  db.exec("insert into rtoc(colvalue) values(1)");
  SecondCopy other(db.path());
  other.lockAndWrite("insert into rtoc(colvalue) values(2)");
  Conn().setBusyTimeout(20);
  {
    Transaction t(Conn());
    EXPECT_FALSE(t.ok());
    EXPECT_EQ(t.error(), "数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。");
    std::string err;
    EXPECT_FALSE(t.commit(err));
    EXPECT_EQ(err, "数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。");
    EXPECT_FALSE(Conn().inTransaction());
  }
  other.rollback();
  EXPECT_EQ(rtocValues(), "1");
  EXPECT_TRUE(appendCountOfRows()) << "the lock is free again";
  EXPECT_EQ(rtocValues(), "1,1");
}

// Only the outermost transaction holds the lock; inner ones keep and drop their own rows.
TEST(Transaction, NestedOnesAreSavepointsOfTheOutermost) {
  TempDatabase db;
  std::string err;
  {
    Transaction outer(Conn());
    ASSERT_TRUE(outer.ok()) << outer.error();
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
    {
      Transaction dropped(Conn());
      ASSERT_TRUE(dropped.ok()) << dropped.error();
      ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(2)", err), 1) << err;
    }
    {
      Transaction kept(Conn());
      ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(3)", err), 1) << err;
      ASSERT_TRUE(kept.commit(err)) << err;
    }
    EXPECT_TRUE(Conn().inTransaction()) << "an inner commit leaves the outer transaction open";
    ASSERT_TRUE(outer.commit(err)) << err;
  }
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(rtocValues(), "1,3");
  {
    Transaction outer(Conn());
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(4)", err), 1) << err;
    Transaction inner(Conn());
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(5)", err), 1) << err;
    ASSERT_TRUE(inner.commit(err)) << err;
  }
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(rtocValues(), "1,3") << "leaving the outermost without commit drops everything";

  // Inside a transaction begun by hand, the outermost of ours is a savepoint too.
  ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
  {
    Transaction t(Conn());
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(6)", err), 1) << err;
    ASSERT_TRUE(t.commit(err)) << err;
  }
  EXPECT_TRUE(Conn().inTransaction());
  EXPECT_TRUE(RollbackLeftTransaction());
  EXPECT_EQ(rtocValues(), "1,3");
}

// Boxes raised while the outermost transaction is open, at any depth, show once it has ended, committed
// or rolled back, in the order raised; a box of its own title and icon keeps them.
TEST(Transaction, BoxesRaisedInsideShowAfterItEnds) {
  struct Case {
    const char* name;
    bool commit;
    std::string rows;
  };
  const Case cases[] = {{"committed", true, "1,2"}, {"rolled back", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    LockNotingDesktop desk;
    std::string err;
    {
      Transaction outer(Conn());
      ASSERT_TRUE(outer.ok()) << outer.error();
      ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
      ShowTip("第一条");
      {
        TipsOnce once;
        Transaction inner(Conn());
        ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(2)", err), 1) << err;
        ShowTip("第二条");
        ShowTip("第二条");
        ASSERT_TRUE(inner.commit(err)) << err;
      }
      desktop().messageBox("第三条", "标题", MsgIcon::Warning, MsgButtons::Ok);
      EXPECT_TRUE(desk.boxes.empty()) << "nothing shows while the outermost is open";
      if (c.commit) {
        ASSERT_TRUE(outer.commit(err)) << err;
        EXPECT_EQ(desk.texts(), (std::vector<std::string>{"第一条", "第二条", "第三条"}))
            << "right after the commit";
      }
    }
    EXPECT_EQ(desk.texts(), (std::vector<std::string>{"第一条", "第二条", "第三条"}));
    EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
    ASSERT_EQ(desk.boxes.size(), 3u);
    EXPECT_EQ(desk.boxes[0].title, "提示");
    EXPECT_EQ(desk.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(desk.boxes[2].title, "标题");
    EXPECT_EQ(desk.boxes[2].icon, MsgIcon::Warning);
    EXPECT_EQ(rtocValues(), c.rows);
  }
}

// A COMMIT the database refuses (here a foreign key checked at the commit) is told after the rollback,
// behind what the transaction raised before, and keeps nothing.
TEST(Transaction, ACommitThatFailsIsToldAfterTheRollback) {
  TempDatabase db;
  LockNotingDesktop desk;
  db.exec(
      "create table owner(id integer primary key);"
      "create table pin(owner integer references owner(id) deferrable initially deferred)");
  {
    Transaction t(Conn());
    std::string err;
    ASSERT_EQ(ExecuteSql("insert into pin(owner) values(5)", err), 1) << err;
    ShowTip("写入前");
    EXPECT_FALSE(CommitOrTip(t));
  }
  EXPECT_EQ(
      desk.texts(),
      (std::vector<std::string>{
          "写入前",
          "数据库写入失败：违反了数据库的约束（FOREIGN KEY constraint failed）。这次的修改没有保存。"}));
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
  EXPECT_EQ(QueryScalar("select count(*) from pin"), 0);
  EXPECT_FALSE(Conn().inTransaction());
}

// A held box that fails to show never ends the program: the others still show, and the failure goes on
// as the box's own would, unless an exception is already on its way out.
TEST(Transaction, AHeldBoxThatFailsNeverEndsTheProgram) {
  TempDatabase db;
  RecordingDesktop desk;
  std::string err;
  // Left without a commit: the failure leaves the scope once the rest has shown.
  std::string failure;
  try {
    Transaction t(Conn());
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
    ShowTip("甲");
    ShowTip("乙");
    desk.failNextBox = "对话框坏了";
  } catch (const std::runtime_error& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, "对话框坏了");
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"乙"});
  EXPECT_EQ(rtocValues(), "");
  // After a commit that went through, from the commit; the rows stay.
  desk.clear();
  {
    Transaction t(Conn());
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(2)", err), 1) << err;
    ShowTip("丙");
    desk.breakNextBox = [] { throw 42; };
    EXPECT_THROW(t.commit(err), int);
  }
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_EQ(rtocValues(), "2");
  // Unwinding already: the failing box is dropped and the first exception arrives.
  desk.clear();
  failure.clear();
  try {
    Transaction t(Conn());
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(3)", err), 1) << err;
    ShowTip("丁");
    ShowTip("戊");
    desk.failNextBox = "对话框坏了";
    throw std::logic_error("内部错误");
  } catch (const std::logic_error& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, "内部错误");
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"戊"});
  EXPECT_EQ(rtocValues(), "2");
  EXPECT_FALSE(Conn().inTransaction());
}

// Questions and file dialogs need their answer now, so they are never held: the modal watch sees each one
// and whether the database was locked then.
TEST(Transaction, QuestionsAndDialogsAreNotHeldAndTheWatchSeesThem) {
  TempDatabase db;
  RecordingDesktop desk;
  desk.answers.push_back(MsgResult::No);
  desk.dialogAnswers.push_back("/tmp/a.xls");
  std::vector<std::string> seen;
  setBeforeModal([&](const std::string& shown) {
    seen.push_back((Conn().inTransaction() ? "locked: " : "free: ") + shown);
  });
  {
    Transaction t(Conn());
    EXPECT_EQ(desktop().messageBox("要继续吗？", "", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(desktop().fileDialog(true, "保存", "*.xls|*.xls", ""), "/tmp/a.xls");
    ShowTip("完成");
  }
  testing::FailModalsWhileLocked();
  EXPECT_EQ(seen, (std::vector<std::string>{"locked: 要继续吗？", "locked: 保存", "free: 完成"}));
  EXPECT_EQ(desk.texts(), (std::vector<std::string>{"要继续吗？", "完成"}));
}

}  // namespace
}  // namespace ssq
