// A copy whose database file was replaced, moved away or deleted while it runs stores nothing more.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/file_bytes.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"
#include "support/write_paths.h"

namespace ssq {
namespace {

using testing::CreateSuppliedDatabase;
using testing::FileBytes;
using testing::kWritePaths;
using testing::QueryScalar;
using testing::QueryValue;
using testing::SecondCopy;
using testing::TempDatabase;
using testing::TempFolder;
using testing::WritePath;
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

// A copy in a process of its own, started on the file now at the path while the first copy still runs:
// it opens the log lying there, which the first copy wrote. Ends once the first copy has closed.
class CopyInAnotherProcess {
 public:
  explicit CopyInAnotherProcess(const std::string& path) {
    int ready[2], done[2];
    if (pipe(ready) != 0 || pipe(done) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(done[1]);
      Connection c;
      std::string err;
      char byte = c.open(path, Settings{}.dbPassword, err) ? 1 : 0;
      (void)!write(ready[1], &byte, 1);
      (void)!read(done[0], &byte, 1);
      _exit(0);  // the first copy's connections, inherited, are not this process's to close
    }
    close(ready[1]);
    close(done[0]);
    done_ = done[1];
    char opened = 0;
    if (read(ready[0], &opened, 1) != 1 || !opened) throw std::runtime_error("the other copy did not open");
    close(ready[0]);
  }
  ~CopyInAnotherProcess() {
    close(done_);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
};

// A backup of 100 draws moved in under a copy that stored 20 more since: once that copy closed, a start
// reads the backup as it was restored. The closing copy's log held its 20 draws; they go into the file it
// had open (kept here when it was renamed aside first), and no log of its own stays at the path.
TEST(MovedDatabase, ARestartAfterARefusedWriteReadsTheRestoredBackup) {
  struct Case {
    const char* name;
    const char* oldFileKeptAs;  // where the replaced file went, when it was kept
  };
  const Case cases[] = {{"the backup moved onto the file", ""},
                        {"the file renamed aside, then the backup moved in", ".old"}};
  const auto draws = testing::GenerateDraws(120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    testing::InsertDraws({draws.begin(), draws.begin() + 100});
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string backup = db.folder() + "/backup.db";
    fs::copy_file(db.path(), backup);
    const std::string restored = FileBytes(backup);
    testing::InsertDraws({draws.begin() + 100, draws.end()});
    ASSERT_GT(fs::file_size(db.path() + "-wal"), 0u) << "the 20 draws wait in the log";
    const std::string kept = std::string(c.oldFileKeptAs).empty() ? "" : db.path() + c.oldFileKeptAs;
    if (!kept.empty()) fs::rename(db.path(), kept);
    fs::rename(backup, db.path());
    std::string err;
    EXPECT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 0);
    EXPECT_EQ(err, movedMessage(db.path()));
    Conn().close();
    EXPECT_FALSE(fs::exists(db.path() + "-wal"));
    EXPECT_FALSE(fs::exists(db.path() + "-shm"));
    EXPECT_EQ(FileBytes(db.path()), restored);
    if (!kept.empty()) {
      EXPECT_EQ(SecondCopy(kept).read("select count(*) from cphm").toInt(), 120);
    }

    RecordingDesktop desk;
    StartUp();
    EXPECT_EQ(desk.texts(), std::vector<std::string>{});
    EXPECT_EQ(KjCount, 100);
    EXPECT_EQ(QueryScalar("select count(*) from cphm"), 100);
    Conn().close();
    EXPECT_EQ(FileBytes(db.path()), restored) << "byte for byte";
  }
}

// The log at the path is the closing copy's own, but another copy started on the backup uses it: it stays.
TEST(MovedDatabase, ClosingLeavesItsOwnLogThatAnotherRunningCopyUses) {
  TempDatabase db;
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  const std::string backup = db.folder() + "/backup.db";
  fs::copy_file(db.path(), backup);
  db.exec("insert into rtoc(colvalue) values(1)");
  fs::rename(backup, db.path());
  CopyInAnotherProcess other(db.path());
  Conn().close();
  EXPECT_TRUE(fs::exists(db.path() + "-wal"));
  EXPECT_TRUE(fs::exists(db.path() + "-shm"));
}

// The same through a link to the file itself: the log lies beside the file the link leads to, and the
// running copy's use of it is looked for there.
TEST(MovedDatabase, ClosingThroughALinkToTheFileLeavesItsOwnLogThatAnotherRunningCopyUses) {
  TempFolder root;
  const fs::path usb = root.path() / "usb", data = root.path() / "data";
  fs::create_directories(usb);
  fs::create_directories(data);
  const std::string real = (usb / "ssq.db").string(), link = (data / "ssq.db").string();
  CreateSuppliedDatabase(real, Settings{}.dbPassword);
  fs::create_symlink("../usb/ssq.db", link);
  std::string err;
  ASSERT_TRUE(Conn().open(link, Settings{}.dbPassword, err)) << err;
  ASSERT_TRUE(Conn().executeScript("PRAGMA wal_checkpoint(TRUNCATE)", err)) << err;
  fs::copy_file(real, (usb / "backup.db"));
  ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
  fs::rename(usb / "backup.db", real);
  CopyInAnotherProcess other(link);
  Conn().close();
  EXPECT_TRUE(fs::exists(real + "-wal"));
  EXPECT_TRUE(fs::exists(real + "-shm"));
  EXPECT_FALSE(fs::exists(link + "-wal"));
}

// A program folder whose database is reached through a symbolic link, on two disks: disk1 holds the
// database the link leads to at first, disk2 another copy of the supplied database.
struct LinkLayout {
  const char* name;
  bool linkedFolder;  // the data folder is the link, not the file
  // The link's text leading to the file or folder on the given disk.
  std::function<std::string(const fs::path& root, const std::string& disk)> target;
};

const LinkLayout kLinkLayouts[] = {
    {"an absolute link to the file", false,
     [](const fs::path& root, const std::string& disk) { return (root / disk / "ssq.db").string(); }},
    {"a relative link to the file", false,
     [](const fs::path&, const std::string& disk) { return "../../" + disk + "/ssq.db"; }},
    {"a linked data folder", true, [](const fs::path&, const std::string& disk) { return "../" + disk; }},
};

// What the user does to the link while the copy runs; returns the database the path now leads to.
struct LinkChange {
  const char* name;
  std::function<std::string(const fs::path& root, const LinkLayout& layout, const fs::path& link)> apply;
};

const LinkChange kLinkChanges[] = {
    {"a backup moved onto the link",
     [](const fs::path& root, const LinkLayout& layout, const fs::path& link) {
       if (!layout.linkedFolder) {
         fs::rename(root / "disk2/ssq.db", link);
       } else {
         fs::remove(link);
         fs::rename(root / "disk2", link);
       }
       return (layout.linkedFolder ? link / "ssq.db" : link).string();
     }},
    {"the link pointed elsewhere",
     [](const fs::path& root, const LinkLayout& layout, const fs::path& link) {
       const fs::path next = link.string() + ".next";
       fs::create_symlink(layout.target(root, "disk2"), next);
       fs::rename(next, link);
       return (root / "disk2/ssq.db").string();
     }},
};

// The check follows the path the program opened, every link on it followed anew, not only the file a
// link led to at the start.
TEST(MovedDatabase, ThroughALinkEveryWriteIsRefusedOnceThePathLeadsElsewhere) {
  for (const LinkLayout& layout : kLinkLayouts) {
    for (const LinkChange& change : kLinkChanges) {
      SCOPED_TRACE(std::string(layout.name) + ", " + change.name);
      TempFolder root;
      const fs::path program = root.path() / "program";
      for (const char* folder : {"disk1", "disk2"}) {
        fs::create_directories(root.path() / folder);
        CreateSuppliedDatabase((root.path() / folder / "ssq.db").string(), Settings{}.dbPassword);
      }
      fs::create_directories(layout.linkedFolder ? program : program / "data");
      const fs::path link = layout.linkedFolder ? program / "data" : program / "data/ssq.db";
      fs::create_symlink(layout.target(root.path(), "disk1"), link);
      SetProgramFolder(program.string());
      SetAppSettings(Settings{});
      RecordingDesktop desk;
      OpenConnection();
      ASSERT_TRUE(Conn().isOpen()) << ::testing::PrintToString(desk.texts());
      std::string err;
      ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;

      const std::string now = change.apply(root.path(), layout, link);
      const std::string bytes = FileBytes(now);
      // The link, where it leads now, when a link still stands there.
      const std::string shown =
          fs::is_symlink(link) ? DatabasePath() + "（它指向 " + (root.path() / "disk2/ssq.db").string() + "）"
                               : DatabasePath();
      for (const WritePath& w : kWritePaths) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write(err));
        EXPECT_EQ(err, movedMessage(shown));
      }
      Conn().close();
      EXPECT_EQ(desk.texts(), std::vector<std::string>{});
      EXPECT_EQ(FileBytes(now), bytes);
      const std::string stored = "select group_concat(colvalue) from rtoc";
      EXPECT_EQ(SecondCopy((root.path() / "disk1/ssq.db").string()).read(stored).toString(), "1");
      EXPECT_EQ(SecondCopy(now).read(stored).toString(), "");
      SetProgramFolder("");
    }
  }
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
