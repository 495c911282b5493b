// Every connection the program opens syncs each commit to the disk before it counts as done, so a save
// survives a power cut or a disk pulled out (SQLite's synchronous=FULL, read back as 2).
#include <gtest/gtest.h>

#include <functional>

#include "data/database.h"
#include "platform/settings/settings.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"

namespace ssq {
namespace {

using testing::SecondCopy;
using testing::TempDatabase;

constexpr long long kFull = 2;

long long synchronousOf(Connection& c) {
  Recordset rs;
  bool rows = false;
  std::string err;
  EXPECT_TRUE(c.execute("PRAGMA synchronous", {}, rs, rows, err)) << err;
  return rows && !rs.eof() ? rs[0].toInt() : -1;
}

TEST(Synchronous, EveryWayOfOpeningSyncsEachCommit) {
  testing::TempFolder tmp;
  const std::string path = (tmp.path() / "ssq.db").string(), key = Settings{}.dbPassword;
  Connection created;
  std::string err;
  ASSERT_TRUE(created.create(path, key, err)) << err;
  EXPECT_EQ(synchronousOf(created), kFull) << "create";
  ASSERT_TRUE(created.executeScript("create table t(x); insert into t values(1)", err)) << err;
  // The created connection stays open, so the file has its log beside it as the others open.
  struct Case {
    const char* name;
    std::function<bool(Connection&, std::string&)> open;
  };
  const Case cases[] = {
      {"open", [&](Connection& c, std::string& e) { return c.open(path, key, e); }},
      {"openReadOnly", [&](Connection& c, std::string& e) { return c.openReadOnly(path, key, e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connection conn;
    ASSERT_TRUE(c.open(conn, err)) << err;
    EXPECT_EQ(synchronousOf(conn), kFull);
  }
}

// Start-up opens the shared connection read-write at once, or first read-only when a log lies beside
// the file.
TEST(Synchronous, TheConnectionStartUpOpensSyncsEachCommit) {
  for (bool withLog : {false, true}) {
    SCOPED_TRACE(withLog ? "a log beside the file" : "no log beside the file");
    TempDatabase db;
    Conn().close();
    SecondCopy other(db.path());
    if (withLog) {
      other.lockAndWrite("insert into rtoc(colvalue) values(1)");
      other.commit();
    }
    RecordingDesktop desk;
    OpenConnection();
    EXPECT_EQ(desk.texts(), std::vector<std::string>{});
    ASSERT_TRUE(Conn().isOpen());
    EXPECT_EQ(synchronousOf(Conn()), kFull);
  }
}

}  // namespace
}  // namespace ssq
