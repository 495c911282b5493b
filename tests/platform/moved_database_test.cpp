// A copy whose database file was replaced, moved away or deleted while it runs stores nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/database.h"
#include "platform/settings/settings.h"
#include "support/file_bytes.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::CreateSuppliedDatabase;
using testing::FileBytes;
using testing::QueryScalar;
using testing::QueryValue;
using testing::SecondCopy;
using testing::TempDatabase;
namespace fs = std::filesystem;

std::string movedMessage(const std::string& path) {
  return "数据库文件已被替换、移走或删除：" + path +
         "\n本软件打开的仍是原来的文件，这次的修改没有保存。请关闭本软件，然后重新启动。";
}

// How the file leaves the path the copy opened; returns the file that takes its place or its new name
// (empty when none).
struct Departure {
  const char* name;
  std::function<std::string(const std::string& path)> leave;
};

const Departure kDepartures[] = {
    {"deleted",
     [](const std::string& path) {
       fs::remove(path);
       return std::string();
     }},
    {"renamed away",
     [](const std::string& path) {
       fs::rename(path, path + ".old");
       return path + ".old";
     }},
    {"replaced by a backup moved onto it",
     [](const std::string& path) {
       const std::string backup = fs::path(path).parent_path().string() + "/backup.db";
       CreateSuppliedDatabase(backup, Settings{}.dbPassword);
       fs::rename(backup, path);
       return path;
     }},
};

// Every road a write takes on the connection: one statement, a prepared one, a script, a transaction.
struct WritePath {
  const char* name;
  std::function<bool(std::string& err)> write;
};

const WritePath kWritePaths[] = {
    {"statement",
     [](std::string& err) { return ExecuteSql("insert into rtoc(colvalue) values(?)", err, {2LL}) == 1; }},
    {"prepared statement",
     [](std::string& err) {
       Statement st;
       return st.prepare(Conn(), "insert into rtoc(colvalue) values(?)", err) && st.run({2LL}, err);
     }},
    {"script",
     [](std::string& err) {
       return Conn().executeScript(
           "insert into rtoc(colvalue) values(2); insert into rtoc(colvalue) values(3)", err);
     }},
    {"transaction",
     [](std::string& err) {
       Transaction t(Conn());
       return t.ok() && ExecuteSql("insert into rtoc(colvalue) values(2)", err) == 1 && t.commit(err);
     }},
};

TEST(MovedDatabase, EveryWriteStoresNothingAndSaysTheFileWasReplacedOrMoved) {
  for (const Departure& d : kDepartures) {
    for (const WritePath& w : kWritePaths) {
      SCOPED_TRACE(std::string(d.name) + ", " + w.name);
      TempDatabase db;
      db.exec("insert into rtoc(colvalue) values(1); PRAGMA wal_checkpoint(TRUNCATE)");
      const std::string standing = d.leave(db.path());
      const std::string bytes = standing.empty() ? std::string() : FileBytes(standing);
      std::string err;
      EXPECT_FALSE(w.write(err));
      EXPECT_EQ(err, movedMessage(db.path()));
      EXPECT_FALSE(Conn().inTransaction());
      EXPECT_EQ(QueryValue("select group_concat(colvalue) from rtoc").toString(), "1") << "reads go on";
      if (!standing.empty()) {
        EXPECT_EQ(FileBytes(standing), bytes);
      }
      EXPECT_EQ(fs::exists(db.path()), standing == db.path());
    }
  }
}

// A transaction's reason is shown once it ended, and a later one is refused again.
TEST(MovedDatabase, ATransactionsRefusalIsShownAfterItsRollback) {
  TempDatabase db;
  RecordingDesktop desk;
  fs::remove(db.path());
  for (int attempt = 0; attempt < 2; ++attempt) {
    Transaction t(Conn());
    ASSERT_TRUE(BeganOrTip(t));
    EXPECT_TRUE(ExecuteOrTip("insert into rtoc(colvalue) values(1)"));
    EXPECT_FALSE(CommitOrTip(t));
  }
  EXPECT_EQ(desk.texts(), std::vector<std::string>(2, movedMessage(db.path())));
  EXPECT_EQ(QueryScalar("select count(*) from rtoc"), 0);
}

// The copy closes after another one started on the backup moved in: the log at the path is the other
// copy's, and it stays.
TEST(MovedDatabase, ClosingLeavesTheLogOfTheFileNowAtThePath) {
  TempDatabase db;
  const std::string backup = db.folder() + "/backup.db";
  CreateSuppliedDatabase(backup, Settings{}.dbPassword);
  fs::rename(backup, db.path());
  { SecondCopy startedAndClosed(db.path()); }
  SecondCopy running(db.path());
  running.lockAndWrite("insert into rtoc(colvalue) values(5)");
  running.commit();
  ASSERT_TRUE(fs::exists(db.path() + "-wal"));
  Conn().close();
  EXPECT_TRUE(fs::exists(db.path() + "-wal"));
  EXPECT_TRUE(fs::exists(db.path() + "-shm"));
  EXPECT_EQ(running.read("select group_concat(colvalue) from rtoc").toString(), "5");
}

// Only where the path leads counts: the file put back where it was takes writes again.
TEST(MovedDatabase, TheFilePutBackTakesWritesAgain) {
  TempDatabase db;
  fs::rename(db.path(), db.path() + ".old");
  std::string err;
  EXPECT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 0);
  fs::rename(db.path() + ".old", db.path());
  EXPECT_EQ(ExecuteSql("insert into rtoc(colvalue) values(2)", err), 1) << err;
  EXPECT_EQ(SecondCopy(db.path()).read("select group_concat(colvalue) from rtoc").toString(), "2");
}

}  // namespace
}  // namespace ssq
