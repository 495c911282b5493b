// The database file is known by its device and inode and has one name only: a file with a second name
// (a hard link) is neither opened nor written, and a file of the same inode number on another disk is
// another file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/database.h"
#include "data/startup.h"
#include "platform/file/whole_file.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "support/file_bytes.h"
#include "support/queries.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"
#include "support/write_paths.h"

namespace ssq {
namespace {

using testing::CreateSuppliedDatabase;
using testing::FileBytes;
using testing::QueryValue;
using testing::SecondCopy;
using testing::TempFolder;
namespace fs = std::filesystem;

const std::string kTwoNames =
    "\n两个名字是同一个文件，从两个名字运行的本软件各写各的日志，互相看不到对方保存的内容，保存会丢失。";

// The refusal at start-up: shown names the file (with where a link leads), real is where it lies.
std::string secondNameAtStart(const std::string& shown, const std::string& real) {
  return "数据库文件在磁盘上还有另一个名字（硬链接）：" + shown + kTwoNames +
         "本软件没有打开它。请先把它复制一份，再把这份副本移到 " + real +
         "，替换掉它，这样它就只有这一个名字了，然后重新启动本软件。";
}

// The refusal of a save once the file got a second name.
std::string secondNameAtSave(const std::string& shown, const std::string& real) {
  return "数据库文件在磁盘上还有另一个名字（硬链接）：" + shown + kTwoNames +
         "这次的修改没有保存。请关闭本软件，先把它复制一份，再把这份副本移到 " + real +
         "，替换掉它，这样它就只有这一个名字了，然后重新启动本软件。";
}

// A program folder A whose database is reached directly or through a link, and the file it holds.
struct Layout {
  const char* name;
  const char* dataLink;  // what A/data leads to; none: a folder of its own
  const char* fileLink;  // what A/data/ssq.db leads to; none: the file itself
  const char* real;      // the file, below the root
};

const Layout kLayouts[] = {
    {"the file itself", nullptr, nullptr, "A/data/ssq.db"},
    {"a link to the file", nullptr, "../../usb/ssq.db", "usb/ssq.db"},
    {"a linked data folder", "../usb", nullptr, "usb/ssq.db"},
};

// Makes the layout below root with a supplied database and points the program at A.
void makeLayout(const fs::path& root, const Layout& layout) {
  fs::create_directories(root / "A");
  fs::create_directories(root / "usb");
  if (layout.dataLink)
    fs::create_symlink(layout.dataLink, root / "A/data");
  else
    fs::create_directories(root / "A/data");
  CreateSuppliedDatabase((root / layout.real).string(), Settings{}.dbPassword);
  if (layout.fileLink) fs::create_symlink(layout.fileLink, root / "A/data/ssq.db");
  SetProgramFolder((root / "A").string());
  SetAppSettings(Settings{});
}

std::string shownPath(const fs::path& root, const Layout& layout) {
  const std::string path = DatabasePath(), real = (root / layout.real).string();
  return path == real ? path : path + "（它指向 " + real + "）";
}

// The second name in a folder of its own, as `ln` or `cp -al` of the data folder makes it.
fs::path secondName(const fs::path& root, const Layout& layout) {
  fs::create_directories(root / "B/data");
  const fs::path other = root / "B/data/ssq.db";
  if (::link((root / layout.real).c_str(), other.c_str()) != 0) ADD_FAILURE() << "link failed";
  return other;
}

TEST(SecondName, AStartRefusesTheFileUntilItHasANameOfItsOwn) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TempFolder root;
    makeLayout(root.path(), layout);
    const fs::path real = root.path() / layout.real;
    const fs::path other = secondName(root.path(), layout);
    const std::string bytes = FileBytes(real.string());
    {
      RecordingDesktop desk;
      StartUp();
      EXPECT_EQ(desk.texts(),
                (std::vector<std::string>{secondNameAtStart(shownPath(root.path(), layout), real.string()),
                                          "数据库连接未打开"}));
      EXPECT_FALSE(Conn().isOpen());
    }
    EXPECT_EQ(FileBytes(real.string()), bytes) << "nothing written";
    for (const char* side : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(fs::exists(real.string() + side)) << side;
    }

    // As the message says: a copy, moved onto the name.
    fs::copy_file(real, real.string() + ".copy");
    fs::rename(real.string() + ".copy", real);
    RecordingDesktop desk;
    StartUp();
    EXPECT_EQ(desk.texts(), std::vector<std::string>{});
    ASSERT_TRUE(Conn().isOpen());
    std::string err;
    EXPECT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
    Conn().close();
    EXPECT_EQ(FileBytes(other.string()), bytes) << "the other name is a file of its own now";
    SetProgramFolder("");
  }
}

// The second name is made while two copies run on the file: each save of either is refused.
TEST(SecondName, EverySaveIsRefusedOnceTheFileGetsASecondNameWhileCopiesRun) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TempFolder root;
    makeLayout(root.path(), layout);
    RecordingDesktop desk;
    OpenConnection();
    ASSERT_TRUE(Conn().isOpen()) << ::testing::PrintToString(desk.texts());
    std::string err;
    ASSERT_EQ(ExecuteSql("insert into rtoc(colvalue) values(1)", err), 1) << err;
    SecondCopy copy(DatabasePath());

    const fs::path real = root.path() / layout.real;
    const fs::path other = secondName(root.path(), layout);
    const std::string refused = secondNameAtSave(shownPath(root.path(), layout), real.string());
    for (const testing::WritePath& w : testing::kWritePaths) {
      SCOPED_TRACE(w.name);
      EXPECT_FALSE(w.write(err));
      EXPECT_EQ(err, refused);
      EXPECT_FALSE(Conn().inTransaction());
    }
    std::string refusedThere;
    try {
      copy.lockAndWrite("insert into rtoc(colvalue) values(7)");
      copy.commit();
    } catch (const std::runtime_error& e) {
      refusedThere = e.what();
    }
    EXPECT_EQ(refusedThere, "second copy: " + refused + " in: COMMIT");
    EXPECT_EQ(copy.read("select group_concat(colvalue) from rtoc").toString(), "1");
    EXPECT_EQ(QueryValue("select group_concat(colvalue) from rtoc").toString(), "1") << "reads go on";
    EXPECT_EQ(desk.texts(), std::vector<std::string>{});

    // Once the second name is gone the file takes saves again.
    fs::remove(other);
    EXPECT_EQ(ExecuteSql("insert into rtoc(colvalue) values(4)", err), 1) << err;
    EXPECT_EQ(QueryValue("select group_concat(colvalue) from rtoc").toString(), "1,4");
    Conn().close();
    SetProgramFolder("");
  }
}

std::string movedMessage(const std::string& path) {
  return "数据库文件已被替换、移走或删除：" + path +
         "\n本软件打开的仍是原来的文件，这次的修改没有保存。请关闭本软件，然后重新启动。";
}

const char kSkip[] = "skip: ";

// Creates files in folder until one gets the inode number ino; its path, or empty when the numbers passed
// it.
fs::path fileOfInode(const fs::path& folder, unsigned long long ino) {
  for (int n = 0; n < 1000; ++n) {
    const fs::path file = folder / ("pad-" + std::to_string(n));
    std::ofstream(file).close();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || st.st_ino > ino) return {};
    if (st.st_ino == ino) return file;
  }
  return {};
}

// A second disk mounted over the folder while the copy runs holds a file of the same inode number at the
// path: only the device tells it from the file the copy has open, and a save is refused.
TEST(FileIdentity, AFileOfTheSameInodeNumberOnAnotherDiskIsAnotherFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempFolder root;
  const fs::path disk = root.path() / "disk", path = disk / "ssq.db";
  const fs::path backup = root.path() / "backup.db";
  fs::create_directories(disk);
  CreateSuppliedDatabase(backup.string(), Settings{}.dbPassword);
  const std::string result = testing::RunWithOwnMounts([&]() -> std::string {
    if (::mount("kavmora-first", disk.c_str(), "tmpfs", 0, "size=16m") != 0)
      return kSkip + ("cannot mount a tmpfs: " + SystemErrorText(errno));
    fs::copy_file(backup, path);
    struct stat first {};
    ::stat(path.c_str(), &first);
    Connection c;
    std::string err;
    Recordset rs;
    bool rows = false;
    if (!c.open(path.string(), Settings{}.dbPassword, err) ||
        !c.execute("insert into rtoc(colvalue) values(1)", {}, rs, rows, err))
      return "first write failed: " + err;

    if (::mount("kavmora-second", disk.c_str(), "tmpfs", 0, "size=16m") != 0)
      return kSkip + ("cannot mount a second tmpfs: " + SystemErrorText(errno));
    const fs::path same = fileOfInode(disk, first.st_ino);
    if (same.empty()) return kSkip + std::string("the second tmpfs gave no file that inode number");
    fs::rename(same, path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << FileBytes(backup.string());
    struct stat second {};
    ::stat(path.c_str(), &second);
    if (second.st_ino != first.st_ino || second.st_dev == first.st_dev)
      return "not the same inode number on another device";
    const std::string before = FileBytes(path.string());
    const bool written = c.execute("insert into rtoc(colvalue) values(2)", {}, rs, rows, err);
    const std::string after = FileBytes(path.string());
    ::umount2(disk.c_str(), MNT_DETACH);
    std::string stored;
    if (c.execute("select group_concat(colvalue) from rtoc", {}, rs, rows, err)) stored = rs[0].toString();
    c.close();
    ::umount2(disk.c_str(), MNT_DETACH);
    return testing::PackFields(
        {written ? "written" : err, after == before ? "unchanged" : "changed", stored});
  });
  if (result.rfind(kSkip, 0) == 0) GTEST_SKIP() << result;
  const auto fields = testing::UnpackFields(result);
  ASSERT_EQ(fields.size(), 3u) << result;
  EXPECT_EQ(fields[0], movedMessage(path.string()));
  EXPECT_EQ(fields[1], "unchanged") << "the second disk's file";
  EXPECT_EQ(fields[2], "1") << "the first disk's file holds the first save only";
}

}  // namespace
}  // namespace ssq
