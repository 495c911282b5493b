// A rollback journal beside the database: the file's own unfinished write, rolled back by SQLite, or a
// leftover beside a missing file, moved aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/database.h"
#include "data/startup.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "support/file_bytes.h"
#include "support/queries.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"

namespace ssq {
namespace {

using testing::FileBytes;
using testing::TempFolder;
namespace fs = std::filesystem;

// Another SQLite tool writes to the database in rollback-journal mode and dies half-way: the file holds
// part of the write, and its journal beside it holds the pages as they were.
void crashHalfWayThroughAWrite(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    Connection c;
    std::string err;
    // A small cache spills the write into the file before it ends.
    const bool ok = c.open(path, Settings{}.dbPassword, err) &&
                    c.executeScript(
                        "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; delete from vqs; "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                        "INSERT INTO rtoc(colvalue) SELECT i FROM n;",
                        err);
    _exit(ok ? 0 : 1);  // no rollback, no close: a crash
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RollbackJournal, AStartLeavesTheFilesOwnJournalToSQLitesRollback) {
  TempFolder program;
  fs::create_directories(program.path() / "data");
  SetProgramFolder(program.path().string());
  SetAppSettings(Settings{});
  const std::string path = DatabasePath();
  testing::CreateSuppliedDatabase(path, Settings{}.dbPassword);
  long long settingsRows = 0;
  {
    Connection c;
    std::string err;
    Recordset rs;
    bool rows = false;
    ASSERT_TRUE(c.open(path, Settings{}.dbPassword, err) &&
                c.execute("select count(*) from vqs", {}, rs, rows, err))
        << err;
    settingsRows = rs[0].toInt();
  }
  ASSERT_GT(settingsRows, 0);
  const std::string before = FileBytes(path);
  crashHalfWayThroughAWrite(path);
  ASSERT_TRUE(fs::exists(path + "-journal"));
  ASSERT_NE(FileBytes(path), before) << "the file holds part of the write";

  RecordingDesktop d;
  StartUp();
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  ASSERT_TRUE(Conn().isOpen());
  EXPECT_EQ(testing::QueryScalar("select count(*) from rtoc"), 0) << "the write is rolled back";
  EXPECT_EQ(testing::QueryScalar("select count(*) from vqs"), settingsRows);
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_FALSE(fs::exists(path + "-journal.leftover"));
  Conn().close();
  SetProgramFolder("");
}

// Beside a missing file every side file is a leftover: all are renamed to one free suffix and named.
TEST(RollbackJournal, AMissingFileNamesTheJournalItMovesAside) {
  TempFolder program;
  const fs::path data = program.path() / "data";
  fs::create_directories(data);
  SetProgramFolder(program.path().string());
  SetAppSettings(Settings{});
  const std::string path = DatabasePath();
  for (const char* side : {"-wal", "-shm", "-journal"}) std::ofstream(path + side) << "old " << side;
  {
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(d.texts(),
              (std::vector<std::string>{
                  "数据库文件不存在：" + path +
                      "\n请放回本软件的数据库，或重新编译以生成新的数据库。\n数据库文件旁留下的 ssq.db-wal、"
                      "ssq.db-shm 和 ssq.db-journal 已改名为 ssq.db-wal.leftover、ssq.db-shm.leftover 和 "
                      "ssq.db-journal.leftover（在 " +
                      data.string() +
                      " 中）。这是以前的数据库留下的日志，可能存有以前的数据，改名后不会进入新的数据库。",
                  "数据库连接未打开"}));
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(fs::exists(path + side)) << side;
    EXPECT_EQ(FileBytes(path + side + ".leftover"), std::string("old ") + side);
  }
  SetProgramFolder("");
}

}  // namespace
}  // namespace ssq
