#include <gtest/gtest.h>

#include "data/database.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::QueryScalar;
using testing::SecondCopy;
using testing::TempDatabase;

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

TEST(Transaction, LockHeldPastTheTimeoutFailsWithTheDatabasesReasonAndWritesNothing) {
  TempDatabase db;
  db.exec("insert into rtoc(colvalue) values(1)");
  SecondCopy other(db.path());
  other.lockAndWrite("insert into rtoc(colvalue) values(2)");
  Conn().setBusyTimeout(20);
  {
    Transaction t(Conn());
    EXPECT_FALSE(t.ok());
    EXPECT_EQ(t.error(), "database is locked");
    std::string err;
    EXPECT_FALSE(t.commit(err));
    EXPECT_EQ(err, "database is locked");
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

}  // namespace
}  // namespace ssq
