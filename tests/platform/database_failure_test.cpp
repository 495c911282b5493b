// The database's failures, met for real, each named in Chinese by its cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/file_size_limit.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

namespace fs = std::filesystem;
using testing::QueryScalar;
using testing::TempDatabase;

std::string refusedSave(const std::string& cause) {
  return "数据库写入失败：" + cause + "。这次的修改没有保存。";
}

// Runs a save of one row on a fresh database after breaking it; the message and the rows stored.
TEST(DatabaseFailure, EachCauseOfARefusedSaveIsNamedInChinese) {
  struct Case {
    const char* name;
    std::function<void(TempDatabase& db)> breakIt;
    std::string message;
    bool locked = false;  // another copy holds the write lock
  };
  const Case cases[] = {
      {"no page left under the database's page limit (SQLITE_FULL)",
       [](TempDatabase& db) {
         db.exec("PRAGMA max_page_count = " + std::to_string(QueryScalar("PRAGMA page_count")));
       },
       refusedSave("磁盘已满")},
      {"another copy holds the write lock past the busy timeout", [](TempDatabase&) {},
       refusedSave("数据库正被另一个程序锁定"), true},
      {"a constraint: SQLite's own words name it",
       [](TempDatabase& db) { db.exec("insert into cphm(kjqh) values(7)"); },
       refusedSave("违反了数据库的约束（UNIQUE constraint failed: cphm.kjqh）")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    c.breakIt(db);
    std::optional<testing::SecondCopy> other;
    if (c.locked) {
      other.emplace(db.path());
      other->lockAndWrite("insert into rtoc(colvalue) values(5)");
      Conn().setBusyTimeout(20);
    }
    const long long before = QueryScalar("select count(*) from cphm");
    RecordingDesktop d;
    EXPECT_FALSE(ExecuteOrTip("insert into cphm(kjqh, kjhm) values(7, zeroblob(100000))"));
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message});
    other.reset();
    EXPECT_EQ(QueryScalar("select count(*) from cphm"), before) << "nothing of it was stored";
  }
}

// A query the schema cannot answer names the missing table or column; a read stores nothing to refuse.
TEST(DatabaseFailure, AQueryOfAMissingTableOrColumnNamesIt) {
  TempDatabase db;
  RecordingDesktop d;
  const struct {
    const char* sql;
    const char* shown;
  } cases[] = {
      {"select kjqh from nosuch", "数据库出错：数据库中没有表 nosuch。"},
      {"select nocol from rtoc", "数据库出错：数据库中没有列 nocol。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    d.clear();
    Recordset rs;
    EXPECT_FALSE(QueryOrTip(c.sql, rs));
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.shown});
  }
}

// An I/O error is named by the system's own error number: here a file-size limit (EFBIG) that the log
// meets at the commit.
TEST(DatabaseFailure, AnIoErrorIsNamedByTheSystemsErrorNumber) {
  TempDatabase db;
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  RecordingDesktop d;
  {
    Transaction t(Conn());
    ASSERT_TRUE(BeganOrTip(t));
    ASSERT_TRUE(ExecuteOrTip("insert into rtoc(colvalue) values(zeroblob(100000))"));
    FileSizeLimit limit(0);
    EXPECT_FALSE(CommitOrTip(t));
  }
  EXPECT_EQ(d.texts(), std::vector<std::string>{refusedSave("文件超过了系统允许的大小")});
  EXPECT_EQ(QueryScalar("select count(*) from rtoc where length(colvalue) = 100000"), 0);
}

// A file opened where the user may not write it is read-only to SQLite.
TEST(DatabaseFailure, AFileTheUserMayNotWriteIsNamedReadOnly) {
  TempDatabase db;
  Conn().close();
  testing::HandToUnprivileged(db.folder());
  ::chmod(db.path().c_str(), 0444);
  const std::string said = testing::RunUnprivileged([&] {
    Connection c;
    std::string err;
    Recordset rs;
    bool rows = false;
    if (!c.open(db.path(), Settings{}.dbPassword, err)) return "open: " + err;
    c.execute("insert into rtoc(colvalue) values(1)", {}, rs, rows, err);
    return err;
  });
  EXPECT_EQ(said, refusedSave("数据库文件是只读的"));
}

// Opening a file that is not a database, or one that is not there, and reading a damaged page.
TEST(DatabaseFailure, AFileThatIsNoDatabaseIsMissingOrDamagedIsNamedSo) {
  testing::TempFolder t;
  const std::string text = (t.path() / "text.db").string(), none = (t.path() / "none" / "ssq.db").string();
  std::ofstream(text) << std::string(4096, 'x');
  Connection c;
  std::string err;
  EXPECT_FALSE(c.open(text, Settings{}.dbPassword, err));
  EXPECT_EQ(err, "数据库文件无法打开：" + text + "\n该文件不是数据库，或者密码不符。");
  EXPECT_EQ(c.fault(), Connection::Fault::NotADatabase);
  EXPECT_FALSE(c.open(none, Settings{}.dbPassword, err));
  EXPECT_EQ(err, "数据库文件无法打开：" + none + "\n文件或文件夹不存在。");

  // A page of the draws overwritten: the file opens, reading the draws fails.
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(300));
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  Conn().close();
  const auto size = fs::file_size(db.path());
  {
    std::fstream f(db.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size * 3 / 4));
    f << std::string(size / 8, 'z');
  }
  ASSERT_TRUE(Conn().open(db.path(), Settings{}.dbPassword, err)) << err;
  RecordingDesktop d;
  Recordset rs;
  EXPECT_FALSE(QueryOrTip("select count(*), sum(length(kjhm)) from cphm", rs));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库出错：数据库文件已损坏。"});
  Conn().close();

  // The first pages overwritten, where the schema lies: the file does not open.
  {
    std::fstream f(db.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1024);
    f << std::string(size / 2, 'z');
  }
  EXPECT_FALSE(c.open(db.path(), Settings{}.dbPassword, err));
  EXPECT_EQ(err, "数据库文件无法打开：" + db.path() + "\n数据库文件已损坏。");
  EXPECT_EQ(c.fault(), Connection::Fault::Damaged);
}

// A data folder on a small disk that the test fills while the program runs. Every save is refused with
// the disk named, nothing of it is stored, and saves work again once space is freed; a start-up on the
// full disk names it too.
TEST(DatabaseFailure, AFullDiskIsNamedAndSavesWorkAgainOnceSpaceIsFree) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk (tmpfs) needs root";
  testing::TempFolder program;
  const std::string data = (program.path() / "data").string();
  fs::create_directory(data);
  std::string packed;
  try {
    packed = testing::RunOnSmallDisk(data, 4 << 20, [&] {
      SetProgramFolder(program.path().string());
      ForgetAppSettings();
      testing::CreateSuppliedDatabase(DatabasePath(), Settings{}.dbPassword);
      std::vector<std::string> out;
      RecordingDesktop d;
      OpenConnection();
      if (!Conn().isOpen()) return std::string("not open");
      // Fills the disk up to its last bytes.
      int fillers = 0;
      const auto fill = [&] {
        std::FILE* filler = std::fopen((data + "/filler" + std::to_string(++fillers)).c_str(), "wb");
        const std::string block(512, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
      };
      fill();
      ExecuteOrTip("insert into rtoc(colvalue) values(1)");
      {
        Transaction t(Conn());
        if (BeganOrTip(t)) {
          for (int i = 0; i < 200 && ExecuteOrTip("insert into rtoc(colvalue) values(2)"); ++i) {
          }
          CommitOrTip(t);
        }
      }
      out.push_back(std::to_string(QueryScalar("select count(*) from rtoc where colvalue in (1, 2)")));
      Conn().close();
      fill();  // closing gave back the space of the log
      StartUp();
      Conn().close();
      for (const auto& text : d.texts()) out.push_back(text);
      // Space freed: the same save goes in.
      for (int n = 1; n <= fillers; ++n) fs::remove(data + "/filler" + std::to_string(n));
      RecordingDesktop after;
      StartUp();
      ExecuteOrTip("insert into rtoc(colvalue) values(1)");
      out.push_back(std::to_string(QueryScalar("select count(*) from rtoc where colvalue in (1, 2)")));
      for (const auto& text : after.texts()) out.push_back(text);
      Conn().close();
      return testing::PackFields(out);
    });
  } catch (const testing::ChildSetUpFailed& e) {
    GTEST_SKIP() << "this system does not let the test mount a small disk: " << e.what();
  }
  const std::string path = data + "/ssq.db";
  EXPECT_EQ(testing::UnpackFields(packed),
            (std::vector<std::string>{
                "0", refusedSave("磁盘已满"), refusedSave("磁盘已满"),
                "数据库文件读写出错：" + path + "\n磁盘已满。请腾出磁盘空间或检查磁盘，然后重新启动本软件。",
                "数据库连接未打开", "1"}));
}

}  // namespace
}  // namespace ssq
