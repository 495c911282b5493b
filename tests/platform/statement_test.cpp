/*
 * Tests that a Statement is prepared once and run many times with bound parameters, that it
 * refuses SQL it cannot run with a reason in err, and that it stays usable after a failed run. The
 * rtocRows helper reads rtoc back in insertion order. Each test creates a TempDatabase before it
 * uses Conn().
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

std::vector<long long> rtocRows() {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset("select colvalue from rtoc order by rowid", err, rs), 1) << err;
  std::vector<long long> rows;
  // A NULL reads back as -1 so it stands apart from stored numbers; the tests never store -1
  // themselves.
  for (; !rs.eof(); rs.moveNext()) rows.push_back(rs[0].isNull() ? -1 : rs[0].toInt());
  return rows;
}

TEST(Statement, PreparedOnceRunsWithEachRowsParameters) {
  TempDatabase db;
  Statement insert;
  std::string err;
  ASSERT_TRUE(insert.prepare(Conn(), "insert into rtoc(colvalue) values(?)", err)) << err;
  // The middle Value() binds NULL, so the expected rows are 7, -1 and 33.
  for (const Value& v : {Value(7LL), Value(), Value(33LL)}) EXPECT_TRUE(insert.run({v}, err)) << err;
  EXPECT_EQ(rtocRows(), (std::vector<long long>{7, -1, 33}));
  // Semicolons and every kind of blank may follow the one statement.
  Statement tail;
  EXPECT_TRUE(tail.prepare(Conn(), "select 1;\r\n\t\v\f ;", err)) << err;
}

TEST(Statement, RefusesWhatOneStatementCannotRunAndNamesWhy) {
  TempDatabase db;
  struct Case {
    const char* sql;
    const char* inMessage;
  };
  const Case cases[] = {
      {"insert into nosuch(colvalue) values(?)", "nosuch"},
      {"insert into rtoc(colvalue) values(?); delete from rtoc", "一次只能执行一条 SQL 语句"},
      {"  ", "空的 SQL 语句"},
      {"insert into rtoc(colvalue) values(", "syntax"}};
  for (const auto& c : cases) {
    Statement st;
    std::string err;
    EXPECT_FALSE(st.prepare(Conn(), c.sql, err)) << c.sql;
    EXPECT_NE(err.find(c.inMessage), std::string::npos) << err;
    // err is cleared so that a non-empty err afterwards proves run wrote its own reason.
    err.clear();
    EXPECT_FALSE(st.run({1LL}, err)) << "a statement that failed to prepare never runs";
    EXPECT_FALSE(err.empty());
  }
  Connection closed;
  Statement st;
  std::string err;
  EXPECT_FALSE(st.prepare(closed, "select 1", err));
  EXPECT_EQ(err, "数据库连接未打开");
  // Every refused prepare left rtoc without rows.
  EXPECT_EQ(rtocRows(), std::vector<long long>{});
}

// A failing run reports the database's reason, writes nothing, and the next run goes ahead.
TEST(Statement, FailedRunLeavesTheStatementUsable) {
  TempDatabase db;
  db.exec("insert into cphm(kjqh) values(2003001)");
  Statement insert;
  std::string err;
  ASSERT_TRUE(insert.prepare(Conn(), "insert into cphm(kjqh) values(?)", err)) << err;
  // 2003001 is already in cphm, so the database refuses the duplicate with a UNIQUE error.
  EXPECT_FALSE(insert.run({2003001LL}, err));
  EXPECT_NE(err.find("UNIQUE"), std::string::npos) << err;
  err.clear();
  // Zero parameters and two parameters both fail the count check before anything is written.
  EXPECT_FALSE(insert.run({}, err));
  EXPECT_EQ(err, "SQL 参数个数不符");
  EXPECT_FALSE(insert.run({2003002LL, 2003003LL}, err));
  EXPECT_TRUE(insert.run({2003002LL}, err)) << err;
  Recordset rs;
  // A count of 2 and a max of 2003002 show that only the seeded row and the last good run were
  // stored.
  ASSERT_EQ(OpenRecordset("select count(*), max(kjqh) from cphm", err, rs), 1) << err;
  EXPECT_EQ(rs[0].toInt(), 2);
  EXPECT_EQ(rs[1].toInt(), 2003002);
}

}  // namespace
}  // namespace ssq
