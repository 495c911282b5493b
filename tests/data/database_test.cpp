/*
 * Tests the database layer and StartUp against real database files in temporary folders.
 * OpenRecordset, ExecuteSql, TableExists and LoadMaxKjqh run on the shared connection returned by
 * Conn(). The StartUp tests break the file, its folder, its links or its side files, check the
 * exact messages, and check that the file and its log keep every byte. They then undo the damage
 * and check that the next start opens with the committed rows. Settings and the program folder are
 * process-wide (SetAppSettings, SetProgramFolder), so each test resets them before it ends. Cases
 * that need permissions to bind, or a read-only mount, run StartUp in a child process and pass
 * results back as packed string fields.
 */
#include "data/database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/file/links.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/file_size_limit.h"
#include "support/temp_database.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// A command returns 1 and leaves the recordset untouched. A query fills it, and field names match
// in any letter case or by alias. Opening a second recordset while the first is being walked must
// not move the first one's position.
TEST(OpenRecordset, QueryReturnsAllRowsAndCommandLeavesRecordset) {
  TempDatabase db;
  RecordingDesktop d;
  std::string err;
  Recordset rs;
  EXPECT_EQ(OpenRecordset("  insert into vqs(itype,xxqs,dmgs) values(2,50,2)  ", err, rs), 1);
  EXPECT_EQ(rs.fieldCount(), 0) << "a command leaves the recordset alone";
  ASSERT_EQ(OpenRecordset(" select itype, xxqs as XXQS, null as n from vqs where itype<>1 order by itype ",
                          err, rs),
            1);
  // Two rows pass itype<>1: the temp database's itype 0 row, whose xxqs is 30, and the itype 2 row
  // inserted above, with 50.
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs["xxqs"].toInt(), 30);
  EXPECT_EQ(rs["XxQs"].toInt(), 30);
  EXPECT_TRUE(rs["n"].isNull());
  // A second query while walking the first.
  Recordset inner;
  // Opened before rs moves on, so the walk below shows that a second open leaves rs's place and
  // rows alone.
  ASSERT_EQ(OpenRecordset("select count(*) from vqs", err, inner), 1);
  rs.moveNext();
  EXPECT_EQ(rs[1].toInt(), 50);
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(d.boxes.empty());
}

// Each failing statement must return 0 and leave a non-empty message. The recordset from the
// earlier successful query must still hold its one row.
TEST(OpenRecordset, FailuresReturnZeroWithMessageAndKeepRecordset) {
  TempDatabase db;
  std::string err;
  Recordset rs;
  ASSERT_EQ(OpenRecordset("select itype from vqs where itype=0", err, rs), 1);
  struct Case {
    const char* sql;
    // Text the error message must contain. An empty value matches at position 0, so it only asks
    // for some message.
    const char* inMessage;
  };
  // A bad table, two statements in one call, a misspelt keyword, and an insert that repeats the
  // row inserted just before the loop.
  const Case cases[] = {{"select * from nosuch", "nosuch"},
                        {"select 1; drop table vqs", ""},
                        {"selct 1", "syntax"},
                        {"insert into cphm(kjqh) values(1)", ""}};
  // Puts the row in place so that the same insert in the cases is expected to fail.
  ExecuteSql("insert into cphm(kjqh) values(1)", err);
  for (const auto& c : cases) {
    err.clear();
    EXPECT_EQ(OpenRecordset(c.sql, err, rs), 0) << c.sql;
    EXPECT_FALSE(err.empty()) << c.sql;
    EXPECT_NE(err.find(c.inMessage), std::string::npos) << err;
    EXPECT_EQ(rs.recordCount(), 1) << "the caller's recordset stays";
  }
  // The trailing drop in the two-statement case must never have run.
  EXPECT_TRUE(TableExists("vqs"));
}

// The quoted string is compared as one itype value, so it matches no row and the count is 0. A
// placeholder without a value is refused rather than run.
TEST(OpenRecordset, ParametersAreBoundNotPasted) {
  TempDatabase db;
  std::string err;
  Recordset rs;
  std::string hostile = "1' or '1'='1";
  ASSERT_EQ(OpenRecordset("select count(*) from vqs where itype=?", err, rs, {hostile}), 1);
  EXPECT_EQ(rs[0].toInt(), 0);
  EXPECT_EQ(OpenRecordset("select ?", err, rs, {}), 0) << "a missing parameter is an error";
}

// A table that is not there gives false without a message box. A name holding a second statement
// also gives false, and vqs survives it.
TEST(TableExists, MissingTableIsSilentOtherErrorsShow) {
  TempDatabase db;
  RecordingDesktop d;
  EXPECT_FALSE(TableExists("BMHZ_missing"));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_FALSE(TableExists("vqs; drop table vqs"));
  EXPECT_TRUE(TableExists("vqs"));
}

// On an empty table MaxKjqh is empty, KjCount is 0 and no box appears. After 200 generated draws,
// MaxKjqh is the kjqh of the last one and KjCount is 200.
TEST(LoadMaxKjqh, EmptyTableIsNotAnErrorAndRowsGiveNewest) {
  TempDatabase db;
  RecordingDesktop d;
  LoadMaxKjqh();
  EXPECT_EQ(MaxKjqh, "");
  EXPECT_EQ(KjCount, 0);
  EXPECT_TRUE(d.boxes.empty());
  auto draws = testing::GenerateDraws(200);
  testing::InsertDraws(draws);
  LoadMaxKjqh();
  EXPECT_EQ(MaxKjqh, std::to_string(draws.back().kjqh));
  EXPECT_EQ(KjCount, 200);
}

// Runs twice: once with the file deleted, once with a password that does not match. Each start
// must fail quietly apart from its two boxes and leave the connection closed.
TEST(StartUp, MissingDatabaseAndWrongPasswordShowMessagesAndGoOn) {
  for (bool wrongPassword : {false, true}) {
    TempDatabase db;
    // StartUp must open the connection itself, so any open one is closed first.
    Conn().close();
    RecordingDesktop d;
    if (wrongPassword) {
      Settings s;
      s.dbPassword = "not the password";
      SetAppSettings(s);
    } else {
      std::filesystem::remove(db.path());
    }
    StartUp();
    EXPECT_FALSE(Conn().isOpen());
    // The first box explains why the open failed; the second comes from the query StartUp runs on
    // the closed connection.
    ASSERT_EQ(d.boxes.size(), 2u) << "the open failure, then the failed query";
    EXPECT_EQ(d.boxes[0].title, "提示");
    EXPECT_EQ(d.boxes[0].icon, MsgIcon::Information);
    // For the missing-file pass the file must still be absent afterwards. For the wrong-password
    // pass the condition is false whatever the file does.
    EXPECT_FALSE(std::filesystem::exists(db.path()) && !wrongPassword) << "opening never creates the file";
    std::string err;
    Recordset rs;
    EXPECT_EQ(OpenRecordset("select 1", err, rs), 0);
  }
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files that are not this program's database are refused with a message saying why, and StartUp
// writes nothing to them.
TEST(StartUp, RefusesAFileThatIsNotThisProgramsDatabaseAndLeavesItAsItWas) {
  // The default password, used to build the one database that has the right key.
  const std::string key = Settings{}.dbPassword;
  const std::string remedy = "请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<std::string(const std::string& path, const std::string& settings)> message;
  };
  const auto notOurs = [](const std::string& path, const std::string& settings) {
    return "数据库文件无法打开：" + path + "\n它不是本软件的数据库，或者设置文件 " + settings +
           " 中 [database] 的 password 与它的密码不符。";
  };
  // Empty and missing-tables files get their own messages. A text file, another password and a
  // plain unencrypted SQLite file all get the same not-ours message.
  const Case cases[] = {
      {"empty file", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); },
       [&](const std::string& path, const std::string&) {
         return "数据库文件是空的：" + path + "\n" + remedy;
       }},
      {"text file",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
       },
       notOurs},
      {"another password",
       [](const std::string& path) {
         std::filesystem::remove(path);
         // Recreated under a different key, so it is a sound database that this program's key
         // cannot read.
         testing::CreateSuppliedDatabase(path, "another password");
       },
       notOurs},
      {"plain SQLite",
       [](const std::string& path) {
         std::filesystem::remove(path);
         testing::CreateSuppliedDatabase(path, "");
       },
       notOurs},
      {"missing tables",
       [&](const std::string& path) {
         std::filesystem::remove(path);
         testing::CreateSuppliedDatabase(path, key);
         Connection c;
         std::string err;
         // ASSERT works inside this lambda because it returns void; a failure ends only this
         // setup.
         ASSERT_TRUE(c.open(path, key, err)) << err;
         // Leaving WAL mode for DELETE writes the log back into the file, so removing the side
         // files later cannot undo the drops.
         ASSERT_TRUE(c.executeScript("drop table rtoc; drop view xxjlmin; PRAGMA journal_mode=DELETE;", err))
             << err;
       },
       [&](const std::string& path, const std::string&) {
         // Both missing names are listed, joined by a comma, in the order shown.
         return "数据库文件缺少本软件需要的表：rtoc, xxjlmin\n" + path + " 不是本软件的数据库。" + remedy;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    Conn().close();
    c.make(db.path());
    // Side files left by the setup are removed so that the bytes compared, and the absence of a
    // log checked later, concern only what StartUp does.
    std::filesystem::remove(db.path() + "-wal");
    std::filesystem::remove(db.path() + "-shm");
    const std::string before = fileBytes(db.path());
    RecordingDesktop d;
    StartUp();
    EXPECT_FALSE(Conn().isOpen());
    ASSERT_EQ(d.boxes.size(), 2u) << "the refusal, then the failed query";
    const std::string expected = c.message(db.path(), db.folder() + "/data/settings.ini");
    // Only the leading part is compared, so the box may carry more text after the expected
    // message.
    EXPECT_EQ(d.boxes[0].text.substr(0, expected.size()), expected);
    EXPECT_EQ(d.boxes[0].title, "提示");
    EXPECT_EQ(fileBytes(db.path()), before) << "the file is not written to";
    // A refused file must not get a write-ahead log, even an empty one.
    EXPECT_FALSE(std::filesystem::exists(db.path() + "-wal"));
  }
}

// What a start-up in the unprivileged child showed and left.
struct StartReport {
  // Whether Conn() was open after StartUp in the child.
  bool open = false;
  // KjCount as the child saw it after StartUp.
  int draws = 0;
  // Every message text the child showed, in order.
  std::vector<std::string> texts;
};

// Starts up in a child that the file permissions bind even when the tests run as root. A full disk
// is a file-size limit of zero bytes in the child.
StartReport startUpInChild(bool fullDisk = false) {
  // The child packs, in order: "1" or "0" for the connection, KjCount, then each message text. The
  // parent unpacks them by those positions.
  const std::vector<std::string> fields = testing::UnpackFields(testing::RunUnprivileged([&] {
    RecordingDesktop d;
    {
      // Scoped so the size limit covers only StartUp and is lifted before results are written.
      std::optional<FileSizeLimit> limit;
      if (fullDisk) limit.emplace(0);
      StartUp();
    }
    std::vector<std::string> out{Conn().isOpen() ? "1" : "0", std::to_string(KjCount)};
    for (const auto& t : d.texts()) out.push_back(t);
    // Closed in the child so that it leaves no side files behind for the parent's checks.
    Conn().close();
    return testing::PackFields(out);
  }));
  StartReport r;
  r.open = fields.at(0) == "1";
  r.draws = std::stoi(fields.at(1));
  r.texts.assign(fields.begin() + 2, fields.end());
  return r;
}

// Replaces whatever file is at path with exactly these bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a file; empty when something else or nothing stands there.
std::string bytesIfFile(const std::string& path) {
  std::error_code ec;
  // is_regular_file with an error code returns false for a folder, a missing path or a loop of
  // links, instead of throwing.
  return std::filesystem::is_regular_file(path, ec) ? fileBytes(path) : std::string();
}

// True when either the -wal or the -shm file exists beside path, whatever its size.
bool anySideFile(const std::string& path) {
  return std::filesystem::exists(path + "-wal") || std::filesystem::exists(path + "-shm");
}

// Each case breaks the database in one way, starts in an unprivileged child and expects one exact
// message and untouched bytes. It then undoes the damage and expects a clean start with all 30
// draws.
TEST(StartUp, NamesWhyTheDatabaseCannotOpenAndStartsCleanOnceTheCauseIsGone) {
  const std::string restart = "然后重新启动本软件。";
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> breakIt;
    std::function<void(const std::string& path, const std::string& original)> mend;
    std::function<std::string(const std::string& path)> message;
    bool fullDisk = false;
    // When false, the refused start must leave neither -wal nor -shm beside the file.
    bool sideFilesAllowed = false;  // the case makes one, or SQLite got as far as creating them (empty)
  };
  // Message shared by the truncated and the overwritten-page cases.
  const auto damaged = [](const std::string& path) {
    return "数据库文件已损坏：" + path +
           "\n它被截断了，或者有部分内容损坏。请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";
  };
  // The data folder that holds the file. A chmod on it changes what the child may do there.
  const auto folderOf = [](const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
  };
  const Case cases[] = {
      {"read-only file", [](const std::string& path) { chmod(path.c_str(), 0444); },
       [](const std::string& path, const std::string&) { chmod(path.c_str(), 0644); },
       [&](const std::string& path) {
         return "数据库文件是只读的：" + path + "\n请取消它的只读属性，让当前用户可以写它，" + restart;
       }},
      {"read-only folder", [&](const std::string& path) { chmod(folderOf(path).c_str(), 0555); },
       [&](const std::string& path, const std::string&) { chmod(folderOf(path).c_str(), 0755); },
       [&](const std::string& path) {
         return "数据库文件所在的文件夹不可写：" + path +
                "\n本软件要在这个文件夹中建立 ssq.db-wal 和 ssq.db-shm。请让当前用户可以写这个文件夹，" +
                restart;
       }},
      {"unreadable file", [](const std::string& path) { chmod(path.c_str(), 0200); },
       [](const std::string& path, const std::string&) { chmod(path.c_str(), 0644); },
       [&](const std::string& path) {
         return "数据库文件不可读：" + path + "\n请让当前用户可以读写该文件，" + restart;
       }},
      {"folder that cannot be entered", [&](const std::string& path) { chmod(folderOf(path).c_str(), 0600); },
       [&](const std::string& path, const std::string&) { chmod(folderOf(path).c_str(), 0755); },
       [&](const std::string& path) {
         return "数据库文件无法访问：" + path + "\n当前用户没有权限。请让当前用户可以进入它所在的文件夹，" +
                restart;
       }},
      {"folder in place of a side file",
       [](const std::string& path) { std::filesystem::create_directory(path + "-wal"); },
       [](const std::string& path, const std::string&) { std::filesystem::remove(path + "-wal"); },
       [&](const std::string& path) {
         return "数据库文件旁的 ssq.db-wal 是一个文件夹，不是文件：" + path + "-wal\n请移走它，" + restart;
       },
       false, true},
      {"folder in place of the file",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       [](const std::string& path, const std::string& original) {
         std::filesystem::remove(path);
         writeBytes(path, original);
       },
       [](const std::string& path) {
         return "数据库文件的位置上是一个文件夹，不是文件：" + path +
                "\n请移走它，放回本软件的数据库，或重新编译以生成新的数据库。";
       }},
      {"file in place of the data folder",
       [&](const std::string& path) {
         std::filesystem::rename(folderOf(path), folderOf(path) + ".away");
         writeBytes(folderOf(path), "not a folder");
       },
       [&](const std::string& path, const std::string&) {
         std::filesystem::remove(folderOf(path));
         std::filesystem::rename(folderOf(path) + ".away", folderOf(path));
       },
       [&](const std::string& path) {
         return "数据库文件无法访问：" + path + "\n它所在的文件夹的位置上是一个文件：" + folderOf(path) +
                "\n请移走这个文件，放回存放数据库的文件夹，" + restart;
       }},
      {"links in a circle",
       [](const std::string& path) {
         // ssq.db and ssq.db.loop point at each other, so following either never ends.
         std::filesystem::rename(path, path + ".kept");
         std::filesystem::create_symlink("ssq.db.loop", path);
         std::filesystem::create_symlink("ssq.db", path + ".loop");
       },
       [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         std::filesystem::remove(path + ".loop");
         std::filesystem::rename(path + ".kept", path);
       },
       [&](const std::string& path) {
         return "数据库文件无法访问：" + path +
                "\n经过的符号链接太多，或者链接绕成了圈。请检查通往它的文件夹和链接，" + restart;
       }},
      {"missing file", [](const std::string& path) { std::filesystem::remove(path); },
       [](const std::string& path, const std::string& original) { writeBytes(path, original); },
       [](const std::string& path) {
         return "数据库文件不存在：" + path + "\n请放回本软件的数据库，或重新编译以生成新的数据库。";
       }},
      {"truncated file",
       [](const std::string& path) {
         // Halves the file: for example 40960 bytes become 20480, and the pages past the cut are
         // gone.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       [](const std::string& path, const std::string& original) { writeBytes(path, original); }, damaged},
      {"page damaged in the middle",
       [](const std::string& path) {
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         // Overwrites 64 bytes at the file's midpoint, leaving the size as it was.
         f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
         f << std::string(64, 'z');
       },
       [](const std::string& path, const std::string& original) { writeBytes(path, original); }, damaged},
      // An I/O error named by the system's error number (EFBIG).
      {"a file-size limit", [](const std::string&) {}, [](const std::string&, const std::string&) {},
       [](const std::string& path) {
         return "数据库文件读写出错：" + path +
                "\n文件超过了系统允许的大小。请腾出磁盘空间或检查磁盘，然后重新启动本软件。";
       },
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    // 30 draws give a known count to find after the mend.
    testing::InsertDraws(testing::GenerateDraws(30));
    Conn().close();
    // The check needs a file with no log, so its bytes are the whole database.
    ASSERT_FALSE(anySideFile(db.path())) << "a clean close leaves no side file";
    const std::string original = fileBytes(db.path());
    // Handed over before breaking it, so the modes set next apply to the owner the child runs as.
    testing::HandToUnprivileged(db.folder());
    c.breakIt(db.path());
    // Taken after the break, since the refused start must leave things exactly as broken.
    const std::string before = bytesIfFile(db.path());

    StartReport refused = startUpInChild(c.fullDisk);
    EXPECT_FALSE(refused.open);
    // Exactly two texts: the case's reason, then the closed-connection message from the query
    // StartUp runs afterwards.
    EXPECT_EQ(refused.texts, (std::vector<std::string>{c.message(db.path()), "数据库连接未打开"}));
    EXPECT_EQ(bytesIfFile(db.path()), before) << "the file is left byte for byte";
    if (!c.sideFilesAllowed) {
      EXPECT_FALSE(anySideFile(db.path())) << "found before SQLite writes a side file";
    }

    c.mend(db.path(), original);
    // Mending runs in this process and may create files, so ownership is handed to the child's
    // user again.
    testing::HandToUnprivileged(db.folder());
    StartReport mended = startUpInChild();
    EXPECT_EQ(mended.texts, std::vector<std::string>{}) << "nothing left behind blocks the next start";
    EXPECT_TRUE(mended.open);
    EXPECT_EQ(mended.draws, 30);
  }
}

// The data folder of a run that ended without closing, put into programFolder: the database file and
// its write-ahead log, which holds the committed rows, copied while the connection was still open.
// lastChange is a script the run committed last.
void copyCrashedRun(const std::string& programFolder, int draws, const std::string& lastChange = "") {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(draws));
  if (!lastChange.empty()) db.exec(lastChange);
  // Fails when the rows are not in the log, which would make the copy useless as a crashed run.
  ASSERT_GT(std::filesystem::file_size(db.path() + "-wal"), 0u) << "the rows wait in the log";
  std::filesystem::copy(db.folder() + "/data", programFolder + "/data");
}

// The bytes of a database file of the given draws, closed cleanly: nothing waits in a log.
std::string cleanDatabaseBytes(int draws) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(draws));
  Conn().close();
  EXPECT_FALSE(anySideFile(db.path()));
  return fileBytes(db.path());
}

// A run that ended without closing left its write-ahead log, which holds committed rows, and the
// run's side files cannot be written (they were made while the database file was read-only).
TEST(StartUp, SideFilesLeftUnwritableByAnEarlierRunNeitherBlockNorLoseTheirRows) {
  // Both passes make the side files read-only. The second also gives -shm to root, which must
  // refuse one start without touching the log.
  for (bool ownedByAnother : {false, true}) {
    SCOPED_TRACE(ownedByAnother ? "side files of another user" : "side files of the user");
    testing::TempFolder crashed;
    copyCrashedRun(crashed.path().string(), 12);
    SetProgramFolder(crashed.path().string());
    const std::string path = DatabasePath();
    testing::HandToUnprivileged(crashed.path().string());
    // The crashed run's log and index become read-only to their owner.
    for (const char* suffix : {"-wal", "-shm"}) chmod((path + suffix).c_str(), 0444);
    const std::string wal = fileBytes(path + "-wal");
    if (ownedByAnother) {
      // HandToRoot fails when the tests do not run as root, and that pass is then skipped.
      if (!testing::HandToRoot(path + "-shm")) continue;  // only root can make another user's file
      StartReport refused = startUpInChild();
      EXPECT_EQ(refused.texts,
                (std::vector<std::string>{
                    "数据库文件旁的 ssq.db-shm 不可写：" + path +
                        "-shm\n它是以前运行时留下的，当前用户不能写它。请让当前用户可以读写它，"
                        "然后重新启动本软件。",
                    "数据库连接未打开"}));
      EXPECT_EQ(fileBytes(path + "-wal"), wal) << "the log keeps its rows";
      // Giving the folder back to the child's user is the remedy the message asks for.
      testing::HandToUnprivileged(crashed.path().string());
    }
    StartReport started = startUpInChild();
    EXPECT_EQ(started.texts, std::vector<std::string>{});
    EXPECT_TRUE(started.open);
    // 12 is the count of draws the crashed run committed only into its log.
    EXPECT_EQ(started.draws, 12) << "the committed rows of the log are read, not dropped";
    SetProgramFolder("");
  }
}

// The data folder of a crashed run with its database file moved to elsewhere/real.db, log and index
// beside it, and data/ssq.db a relative link to it. Returns the path of real.db.
std::string linkCrashedRun(const std::string& programFolder) {
  const std::string data = programFolder + "/data", elsewhere = programFolder + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::rename(data + "/ssq.db" + suffix, elsewhere + "/real.db" + suffix);
  std::filesystem::create_symlink("../elsewhere/real.db", data + "/ssq.db");
  return elsewhere + "/real.db";
}

// The refusal of the log beside the database file at file, reached through the link at link when given.
std::string foreignLogMessage(const std::string& file, const std::string& link = "") {
  // The file name alone, such as real.db for .../elsewhere/real.db, is used where the message
  // speaks of the files beside it.
  const std::string name = std::filesystem::path(file).filename().string();
  // The part naming the link and its target appears only when link is not empty.
  return "数据库文件旁的 " + name + "-wal 不是这个文件的日志：" + file + "-wal" +
         (link.empty() ? "" : "（数据库文件 " + link + " 指向 " + file + "）") +
         "\n数据库文件本身完好，与这个日志一起却读不通：日志可能是另一个数据库留下的，也可能是放回备份之前"
         "同一个数据库后来写下的。与它一起打开会损坏数据库。请把 " +
         name + "-wal 和 " + name +
         "-shm 改名或移到别处（不要删除，其中可能存有以前的数据），然后重新启动本软件。";
}

// A database file put where another one crashed: the old log beside it is not its own.
TEST(StartUp, ALogLeftByAnotherDatabaseIsNamedAndNeverEntersTheFile) {
  struct Case {
    const char* name;
    int draws;
    bool linked;  // data/ssq.db is a link, the file and the log lie where it leads
  };
  const Case cases[] = {{"a new database built beside the old log", 0, false},
                        {"a backup put back beside the log of the file it replaced", 5, false},
                        {"a backup put back where a link leads, beside the log there", 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds 0 or 5 draws and no log of its own, so the later count shows whether the foreign log
    // was applied.
    const std::string file = cleanDatabaseBytes(c.draws);
    testing::TempFolder crashed;
    copyCrashedRun(crashed.path().string(), 12);
    SetProgramFolder(crashed.path().string());
    const std::string link = DatabasePath();
    // In the linked case the file and its log lie where the link leads, and the message names both
    // places.
    const std::string path = c.linked ? linkCrashedRun(crashed.path().string()) : link;
    writeBytes(path, file);
    const std::string wal = fileBytes(path + "-wal");
    ASSERT_FALSE(wal.empty());
    const std::string message = c.linked ? foreignLogMessage(path, link) : foreignLogMessage(path);
    // Two starts in a row: the second must get the same refusal, which shows the first left file
    // and log as they were.
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start) + ": the first refusal damaged nothing");
      RecordingDesktop d;
      StartUp();
      EXPECT_EQ(d.texts(), (std::vector<std::string>{message, "数据库连接未打开"}));
      EXPECT_FALSE(Conn().isOpen());
      EXPECT_EQ(fileBytes(path), file) << "the file is left byte for byte";
      EXPECT_EQ(fileBytes(path + "-wal"), wal) << "the log keeps its rows";
    }
    // The user does as the message says.
    for (const char* suffix : {"-wal", "-shm"})
      std::filesystem::rename(path + suffix, path + suffix + ".old");
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
    EXPECT_TRUE(Conn().isOpen());
    // The file's own draws, not the 12 in the renamed log.
    EXPECT_EQ(KjCount, c.draws);
    Conn().close();
    // Opening through the link must leave the link as a link.
    EXPECT_TRUE(std::filesystem::is_symlink(link) == c.linked);
    SetProgramFolder("");
  }
}

// A number of four bytes, most significant first, as SQLite writes them.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  // Reads four bytes, most significant first. For example, 00 00 10 00 gives 4096.
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return n;
}

// Overwrites the middle of a table's page that the log beside the file does not hold, so that the file
// is damaged with its log as well as without it, while its schema still reads.
void damageAPageTheLogDoesNotHold(const std::string& path) {
  // The log's header gives the page size; each frame after it starts with its page's number.
  const std::string wal = fileBytes(path + "-wal");
  // In the WAL format the page size sits at byte 8 of a 32-byte header, and each frame is a
  // 24-byte header followed by one page.
  const std::size_t pageSize = bigEndian(wal, 8), walHeader = 32, frameHeader = 24;
  std::set<std::uint32_t> logged;
  // Steps over whole frames only. With a page size of 4096 the frames start at 32, 4152, 8272, and
  // so on, and a partial frame at the end is skipped.
  for (std::size_t at = walHeader; at + frameHeader + pageSize <= wal.size(); at += frameHeader + pageSize)
    logged.insert(bigEndian(wal, at));
  Connection c;  // read-only: closing it leaves the file and the log as they are
  std::string err;
  Recordset rs;
  bool rows = false;
  // Lists table root pages from the highest down, so the first one not in the log is a page whose
  // damage the log cannot cover.
  ASSERT_TRUE(c.openReadOnly(path, Settings{}.dbPassword, err) &&
              c.execute("select rootpage from sqlite_master where type='table' order by rootpage desc", {},
                        rs, rows, err))
      << err;
  c.close();
  std::uint32_t page = 0;
  for (; !rs.eof() && page == 0; rs.moveNext())
    if (!logged.count(static_cast<std::uint32_t>(rs[0].toInt())))
      page = static_cast<std::uint32_t>(rs[0].toInt());
  // Page 1 holds the schema; keeping off it lets the schema still read, so the damage is found
  // only when the table is read.
  ASSERT_GT(page, 1u);
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Pages are numbered from 1. Page 3 of 4096-byte pages starts at 8192, and its middle is at
  // 10240.
  f.seekp(static_cast<std::streamoff>((page - 1) * pageSize + pageSize / 2));
  f << std::string(64, 'z');
}

// A start refused with the database's own log beside it writes nothing; once the cause is gone the
// log's committed rows are all read.
TEST(StartUp, ARefusedStartLeavesTheFileAndItsOwnLogAsTheyWere) {
  struct Case {
    const char* name;
    std::string lastChange;                                // the crashed run's last commit
    std::string password;                                  // of the settings at the refused start
    std::function<void(const std::string& path)> breakIt;  // before the refused start, when given
    // What the user then does, given the file as it was before it broke.
    std::function<void(const std::string& path, const std::string& file)> mend;
    std::function<std::string(const std::string& path)> message;
  };
  const auto noMend = [](const std::string&, const std::string&) {};
  const Case cases[] = {
      {"another password",
       "",
       "not the password",
       {},
       noMend,
       [](const std::string& path) {
         // The expected message names the settings file currently in use, as SettingsPath gives
         // it.
         return "数据库文件无法打开：" + path + "\n它不是本软件的数据库，或者设置文件 " + SettingsPath() +
                " 中 [database] 的 password 与它的密码不符。";
       }},
      {"a table dropped in the log",
       "drop table rtoc",
       Settings{}.dbPassword,
       {},
       [](const std::string& path, const std::string&) {
         // Opening with the right key applies the log, so the table is recreated on top of the
         // logged drop.
         Connection mend;
         std::string err;
         ASSERT_TRUE(mend.open(path, Settings{}.dbPassword, err) &&
                     mend.executeScript("create table rtoc (colvalue INTEGER)", err))
             << err;
       },
       [](const std::string& path) {
         return "数据库文件缺少本软件需要的表：rtoc\n" + path +
                " 不是本软件的数据库。请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";
       }},
      // Not a foreign log: the file alone is as damaged, and its log holds the 12 draws.
      {"a page damaged that the log does not hold", "", Settings{}.dbPassword, damageAPageTheLogDoesNotHold,
       [](const std::string& path, const std::string& file) { writeBytes(path, file); },
       [](const std::string& path) {
         return "数据库文件已损坏：" + path +
                "\n它被截断了，或者有部分内容损坏。请换回本软件的数据库，或删除该文件后重新编译以生成新的数据"
                "库。";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder crashed;
    copyCrashedRun(crashed.path().string(), 12, c.lastChange);
    SetProgramFolder(crashed.path().string());
    const std::string path = DatabasePath();
    // The file before any break, handed to mend so that a damaged page can be put back.
    const std::string sound = fileBytes(path);
    if (c.breakIt) c.breakIt(path);
    const std::string file = fileBytes(path), wal = fileBytes(path + "-wal");
    Settings refused;
    refused.dbPassword = c.password;
    // The refused start uses the case's password. The default settings return before the mend.
    SetAppSettings(refused);
    {
      RecordingDesktop d;
      StartUp();
      EXPECT_EQ(d.texts(), (std::vector<std::string>{c.message(path), "数据库连接未打开"}));
      EXPECT_FALSE(Conn().isOpen());
    }
    EXPECT_EQ(fileBytes(path), file) << "the file is left byte for byte";
    EXPECT_EQ(fileBytes(path + "-wal"), wal) << "the log is left byte for byte";
    SetAppSettings(Settings{});
    // The log is left as it was, so the next start must read its rows into the file.
    c.mend(path, sound);
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
    EXPECT_TRUE(Conn().isOpen());
    EXPECT_EQ(KjCount, 12) << "the committed rows of the log are read";
    Conn().close();
    SetProgramFolder("");
  }
}

// A missing file with a leftover log: StartUp renames the log and index so a new database in that
// place cannot take their pages. It also keeps them under names that do not overwrite an earlier
// leftover.
TEST(StartUp, AMissingFileNamesTheLogItMovesAsideSoThatNoNewFileTakesItsPages) {
  testing::TempFolder crashed;
  copyCrashedRun(crashed.path().string(), 12);
  SetProgramFolder(crashed.path().string());
  const std::string path = DatabasePath();
  const std::string folder = crashed.path().string() + "/data";
  const std::string wal = fileBytes(path + "-wal"), shm = fileBytes(path + "-shm");
  std::filesystem::remove(path);
  // The -shm.leftover name is taken, so both files move on to leftover-2 together, even though
  // -wal.leftover is free.
  writeBytes(path + "-shm.leftover", "an earlier one");  // a name taken moves the pair on to a free one
  {
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(
        d.texts(),
        (std::vector<std::string>{
            "数据库文件不存在：" + path +
                "\n请放回本软件的数据库，或重新编译以生成新的数据库。\n数据库文件旁留下的 ssq.db-wal 和 "
                "ssq.db-shm 已改名为 ssq.db-wal.leftover-2 和 ssq.db-shm.leftover-2（在 " +
                folder + " 中）。这是以前的数据库留下的日志，可能存有以前的数据，改名后不会进入新的数据库。",
            "数据库连接未打开"}));
  }
  EXPECT_FALSE(anySideFile(path));
  EXPECT_EQ(fileBytes(path + "-wal.leftover-2"), wal);
  EXPECT_EQ(fileBytes(path + "-shm.leftover-2"), shm);
  EXPECT_EQ(fileBytes(path + "-shm.leftover"), "an earlier one");
  // The pair must carry the same suffix, so the free -wal.leftover name stays unused.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal.leftover"));
  // A new database in the file's place starts clean.
  testing::CreateSuppliedDatabase(path, Settings{}.dbPassword);
  RecordingDesktop d;
  StartUp();
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  EXPECT_TRUE(Conn().isOpen());
  EXPECT_EQ(KjCount, 0);
  Conn().close();
  SetProgramFolder("");
}

// A log that cannot be moved aside (its folder is read-only) stays, and the message says what to do.
TEST(StartUp, AMissingFileNamesALeftoverLogItCannotMove) {
  testing::TempFolder crashed;
  copyCrashedRun(crashed.path().string(), 12);
  SetProgramFolder(crashed.path().string());
  const std::string path = DatabasePath();
  const std::string wal = fileBytes(path + "-wal");
  std::filesystem::remove(path);
  testing::HandToUnprivileged(crashed.path().string());
  const std::string data = crashed.path().string() + "/data";
  // Read-only only while the child runs, so the parent can still clean the folder up afterwards.
  chmod(data.c_str(), 0555);
  const StartReport refused = startUpInChild();
  chmod(data.c_str(), 0755);
  EXPECT_EQ(refused.texts, (std::vector<std::string>{
                               "数据库文件不存在：" + path +
                                   "\n请放回本软件的数据库，或重新编译以生成新的数据库。\n数据库文件旁留下的 "
                                   "ssq.db-wal 无法改名：" +
                                   path +
                                   "-wal（当前用户没有权限）\n它是以前的数据库留下的日志，会进入在这里新建的"
                                   "数据库。请把它移到别处（不要删除，其中可能存有以前的数据），然后再试。",
                               "数据库连接未打开"}));
  EXPECT_EQ(fileBytes(path + "-wal"), wal);
  SetProgramFolder("");
}

// What a start-up through a link in the unprivileged child showed, and where the side files lay while
// the connection was open.
struct LinkedStart {
  // The child's open state, draw count and texts, packed as in StartReport.
  StartReport report;
  // Whether a -wal file lay beside the link's target while the connection was open.
  bool besideTarget = false;
  // Whether any side file lay beside the link itself while the connection was open.
  bool besideLink = false;
};

LinkedStart startThroughLinkInChild(const std::string& link, const std::string& target,
                                    const std::string& workingFolder = "") {
  // Fields in order: open, KjCount, log beside the target, side file beside the link, then the
  // texts. The two checks run before the close removes the side files.
  const std::vector<std::string> fields = testing::UnpackFields(testing::RunUnprivileged([&] {
    // Runs from another folder when given, to show that relative links do not depend on the
    // working folder.
    if (!workingFolder.empty()) std::filesystem::current_path(workingFolder);
    RecordingDesktop d;
    StartUp();
    std::vector<std::string> out{Conn().isOpen() ? "1" : "0", std::to_string(KjCount),
                                 std::filesystem::exists(target + "-wal") ? "1" : "0",
                                 anySideFile(link) ? "1" : "0"};
    for (const auto& t : d.texts()) out.push_back(t);
    Conn().close();
    return testing::PackFields(out);
  }));
  LinkedStart s;
  s.report.open = fields.at(0) == "1";
  s.report.draws = std::stoi(fields.at(1));
  s.besideTarget = fields.at(2) == "1";
  s.besideLink = fields.at(3) == "1";
  s.report.texts.assign(fields.begin() + 4, fields.end());
  return s;
}

// The start-up message of a database link that leads to something missing.
std::string linkLeadsNowhere(const std::string& link, const std::string& target) {
  // The message names both the link and the missing target, and gives two remedies: bring the file
  // back, or remove the link and rebuild.
  return "数据库文件不存在：" + link + "（它指向 " + target +
         "）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，然后重新启动本软件。"
         "不再使用那个文件时，请删除这个链接，再重新编译以生成新的数据库。";
}

// SQLite follows a link to the database file and keeps its side files beside the file it leads to.
TEST(StartUp, ADatabaseReachedThroughALinkIsCheckedWhereItLies) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(30));
  Conn().close();
  const std::string data = db.folder() + "/data", elsewhere = db.folder() + "/elsewhere";
  const std::string link = db.path(), target = elsewhere + "/real.db";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::rename(link, target);
  std::filesystem::create_symlink(target, link);
  // How messages show a linked path: the link followed by the place it leads to.
  const std::string shown = link + "（它指向 " + target + "）";
  const std::string restart = "然后重新启动本软件。";

  {
    SCOPED_TRACE("another password names both paths");
    Settings wrong;
    wrong.dbPassword = "not the password";
    SetAppSettings(wrong);
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(d.texts(), (std::vector<std::string>{
                             "数据库文件无法打开：" + shown + "\n它不是本软件的数据库，或者设置文件 " +
                                 SettingsPath() + " 中 [database] 的 password 与它的密码不符。",
                             "数据库连接未打开"}));
    SetAppSettings(Settings{});
  }

  {
    SCOPED_TRACE("a link that leads nowhere names where it leads, and a log left there is moved aside");
    std::filesystem::rename(target, target + ".away");
    // A log left beside the vanished target must be renamed aside there, not beside the link.
    writeBytes(target + "-wal", "an old log");
    RecordingDesktop d;
    StartUp();
    EXPECT_EQ(d.texts(),
              (std::vector<std::string>{
                  linkLeadsNowhere(link, target) + "\n" +
                      "数据库文件旁留下的 real.db-wal 已改名为 real.db-wal.leftover（在 " + elsewhere +
                      " 中）。这是以前的数据库留下的日志，可能存有以前的数据，改名后不会进入新的数据库。",
                  "数据库连接未打开"}));
    EXPECT_EQ(fileBytes(target + "-wal.leftover"), "an old log");
    EXPECT_FALSE(anySideFile(target));
    EXPECT_FALSE(anySideFile(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), target) << "the link stays";
    std::filesystem::remove(target + "-wal.leftover");
    // Restores the target for the later steps.
    std::filesystem::rename(target + ".away", target);
  }

  // Everything so far was made in this process, so the child's user is given the whole folder.
  testing::HandToUnprivileged(db.folder());
  {
    SCOPED_TRACE("the target's folder is read-only");
    // The link's folder stays writable; only the folder of the file the link leads to is
    // read-only, and that is where the side files would go.
    chmod(elsewhere.c_str(), 0555);
    const LinkedStart s = startThroughLinkInChild(link, target);
    EXPECT_EQ(s.report.texts,
              (std::vector<std::string>{"数据库文件所在的文件夹不可写：" + shown +
                                            "\n本软件要在这个文件夹中建立 real.db-wal 和 real.db-shm。"
                                            "请让当前用户可以写这个文件夹，" +
                                            restart,
                                        "数据库连接未打开"}));
    EXPECT_FALSE(s.report.open);
    EXPECT_FALSE(anySideFile(target));
    chmod(elsewhere.c_str(), 0755);
  }
  // An empty read-only index beside the target, given to root when the tests run as root.
  writeBytes(target + "-shm", "");
  chmod((target + "-shm").c_str(), 0444);
  if (testing::HandToRoot(target + "-shm")) {  // only root can make another user's file
    SCOPED_TRACE("a side file of another user beside the target");
    const LinkedStart s = startThroughLinkInChild(link, target);
    EXPECT_EQ(
        s.report.texts,
        (std::vector<std::string>{
            "数据库文件旁的 real.db-shm 不可写：" + target + "-shm（数据库文件 " + link + " 指向 " + target +
                "）\n它是以前运行时留下的，当前用户不能写它。请让当前用户可以读写它，" + restart,
            "数据库连接未打开"}));
  }
  {
    SCOPED_TRACE("the target's folder is writable, the link's is not");
    // The side file becomes the user's own: it gets the database file's mode back.
    testing::HandToUnprivileged(db.folder());
    // Only the link's folder is read-only now. The start must still succeed, because the side
    // files go beside the target.
    chmod(data.c_str(), 0555);
    const LinkedStart s = startThroughLinkInChild(link, target);
    EXPECT_EQ(s.report.texts, std::vector<std::string>{});
    EXPECT_TRUE(s.report.open);
    EXPECT_EQ(s.report.draws, 30);
    EXPECT_TRUE(s.besideTarget) << "the log lies beside the file";
    EXPECT_FALSE(s.besideLink) << "nothing lies beside the link";
    chmod(data.c_str(), 0755);
  }
}

// A link written relative to its folder, and a link to a link, lead the same way whatever folder the
// program was started from; the log of the crashed run lies beside the file at the end.
TEST(StartUp, ADatabaseReachedThroughRelativeLinksOpensFromAnyWorkingFolder) {
  // Uses two relative links in a chain: data/ssq.db to ../elsewhere/step, and step to
  // deeper/real.db. Each is resolved from its own folder, and the start is made from an unrelated
  // working folder.
  testing::TempFolder crashed, workingFolder;
  copyCrashedRun(crashed.path().string(), 12);
  SetProgramFolder(crashed.path().string());
  const std::string link = DatabasePath();
  const std::string elsewhere = crashed.path().string() + "/elsewhere",
                    target = elsewhere + "/deeper/real.db";
  std::filesystem::create_directories(elsewhere + "/deeper");
  // The crashed run's file, log and index move together, so the log still belongs to the file it
  // lies beside.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::rename(link + suffix, target + suffix);
  std::filesystem::create_symlink("../elsewhere/step", link);
  std::filesystem::create_symlink("deeper/real.db", elsewhere + "/step");
  testing::HandToUnprivileged(crashed.path().string());
  testing::HandToUnprivileged(workingFolder.path().string());

  const LinkedStart s = startThroughLinkInChild(link, target, workingFolder.path().string());
  EXPECT_EQ(s.report.texts, std::vector<std::string>{});
  EXPECT_TRUE(s.report.open);
  EXPECT_EQ(s.report.draws, 12) << "the committed rows of the log beside the file are read";
  EXPECT_TRUE(s.besideTarget);
  EXPECT_FALSE(s.besideLink);
  // The intermediate link must not get side files either.
  EXPECT_FALSE(anySideFile(elsewhere + "/step"));

  // With the target gone, the message names the first link and the final target, and the links
  // stay as they were.
  std::filesystem::rename(target, target + ".away");
  const LinkedStart gone = startThroughLinkInChild(link, target, workingFolder.path().string());
  EXPECT_EQ(gone.report.texts,
            (std::vector<std::string>{linkLeadsNowhere(link, target), "数据库连接未打开"}));
  EXPECT_EQ(std::filesystem::read_symlink(link), "../elsewhere/step") << "the link stays";
  SetProgramFolder("");
}

// The read-only disk is a read-only mount in a mount namespace of a child's own, which needs root.
TEST(StartUp, ADatabaseOnAReadOnlyDiskIsNamedSo) {
  // Needs root for the mount, so without it the whole test is skipped.
  if (geteuid() != 0) GTEST_SKIP() << "a read-only mount needs root";
  const std::string restart = "然后重新启动本软件。";
  struct Case {
    const char* name;
    // Prepares the program folder; returns the folder to mount read-only.
    std::function<std::string(const std::string& folder, const std::string& path)> make;
    std::function<std::string(const std::string& folder, const std::string& path)> message;
  };
  const Case cases[] = {
      {"the program's disk", [](const std::string& folder, const std::string&) { return folder; },
       [&](const std::string&, const std::string& path) {
         return "数据库文件所在的磁盘是只读的：" + path + "\n请把本软件放到可以写入的磁盘上，" + restart;
       }},
      {"only the disk a link leads to",
       [](const std::string& folder, const std::string& path) {
         std::filesystem::create_directory(folder + "/ro");
         std::filesystem::rename(path, folder + "/ro/ssq.db");
         std::filesystem::create_symlink(folder + "/ro/ssq.db", path);
         return folder + "/ro";
       },
       [&](const std::string& folder, const std::string& path) {
         const std::string target = folder + "/ro/ssq.db";
         return "数据库文件所在的磁盘是只读的：" + path + "（它指向 " + target + "）\n请让 " + target +
                " 所在的磁盘可以写入，或把这个文件移到可以写入的磁盘上并让链接指向那里，" + restart;
       }},
      // Nothing can be built there: no advice to build, and the log stays where it is.
      {"a leftover log beside a missing file",
       [](const std::string& folder, const std::string& path) {
         std::filesystem::rename(path, path + "-wal");
         return folder;
       },
       [&](const std::string&, const std::string& path) {
         return "数据库文件所在的磁盘是只读的：" + path +
                "\n数据库文件不存在。请把本软件放到可以写入的磁盘上，再放回本软件的数据库，" + restart;
       }},
      {"an empty disk: no data folder",
       [](const std::string& folder, const std::string& path) {
         // The whole data folder is removed, so StartUp finds neither the file nor the folder that
         // should hold it.
         std::filesystem::remove_all(std::filesystem::path(path).parent_path());
         return folder;
       },
       [&](const std::string&, const std::string& path) {
         return "数据库文件所在的磁盘是只读的：" + path +
                "\n数据库文件不存在。请把本软件放到可以写入的磁盘上，再放回本软件的数据库，" + restart;
       }},
      {"no database where a linked data folder leads",
       [](const std::string& folder, const std::string& path) {
         const std::string data = std::filesystem::path(path).parent_path().string();
         std::filesystem::create_directory(folder + "/ro");
         std::filesystem::rename(data, folder + "/ro/data");
         // The data folder becomes a relative link into the read-only folder, and the database is
         // removed there.
         std::filesystem::create_symlink("ro/data", data);
         std::filesystem::remove(folder + "/ro/data/ssq.db");
         return folder + "/ro";
       },
       [&](const std::string& folder, const std::string& path) {
         const std::string target = folder + "/ro/data/ssq.db";
         return "数据库文件所在的磁盘是只读的：" + path + "（它指向 " + target +
                "）\n数据库文件不存在。请让 " + target +
                " 所在的磁盘可以写入，或让链接指向可以写入的磁盘，再放回本软件的数据库，" + restart;
       }},
      {"an empty file",
       [](const std::string& folder, const std::string& path) {
         // The file exists but is empty. The read-only disk is still what the message must name.
         std::filesystem::resize_file(path, 0);
         return folder;
       },
       [&](const std::string&, const std::string& path) {
         return "数据库文件所在的磁盘是只读的：" + path + "\n请把本软件放到可以写入的磁盘上，" + restart;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    testing::InsertDraws(testing::GenerateDraws(5));
    Conn().close();
    const std::string readOnly = c.make(db.folder(), db.path());
    // The log path is taken where the links end, since that is where a log would be made or moved.
    const std::string before = fileBytes(db.path()), wal = FollowLinks(db.path()) + "-wal";
    const bool logBefore = std::filesystem::exists(wal);
    const std::string logBytes = bytesIfFile(wal);
    // StartUp runs in a child on the read-only mount; its fields are open flag, then texts.
    const std::vector<std::string> fields = testing::UnpackFields(testing::RunOnReadOnlyDisk(readOnly, [] {
      RecordingDesktop d;
      StartUp();
      std::vector<std::string> out{Conn().isOpen() ? "1" : "0"};
      for (const auto& t : d.texts()) out.push_back(t);
      Conn().close();
      return testing::PackFields(out);
    }));
    EXPECT_EQ(fields, (std::vector<std::string>{"0", c.message(db.folder(), db.path()), "数据库连接未打开"}));
    EXPECT_EQ(fileBytes(db.path()), before);
    // Whether a log was there before must not change: none is created and none is moved aside.
    EXPECT_EQ(std::filesystem::exists(wal), logBefore) << "no log made, none moved";
    EXPECT_EQ(bytesIfFile(wal), logBytes);
  }
}

// RunUpdater starts nothing without Update.exe. With it, each call starts one process, and the
// flag chooses between two parameter strings that are compared with their exact spacing.
TEST(RunUpdater, StartsOnlyWhenPresentWithExactParameters) {
  TempDatabase db;
  RecordingDesktop d;
  RunUpdater(false);
  EXPECT_TRUE(d.started.empty());
  std::ofstream(db.folder() + "/Update.exe") << "x";
  RunUpdater(false);
  RunUpdater(true);
  ASSERT_EQ(d.started.size(), 2u);
  EXPECT_EQ(d.started[0].path, db.folder() + "/Update.exe");
  // For false there are two spaces after /SilentCheck.
  EXPECT_EQ(d.started[0].parameters, "/SilentCheck  /NoIcon");
  // For true there is a trailing space after /NoIcon.
  EXPECT_EQ(d.started[1].parameters, "/SilentCheck2 /NoIcon ");
  EXPECT_TRUE(d.boxes.empty());
}

// Keys written with empty values act as if missing: the default password opens the database and
// the default updater file is started.
TEST(StartUp, EmptyKeysOfTheSettingsFileMeanTheirDefaults) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(3));
  Conn().close();
  std::ofstream(db.folder() + "/data/settings.ini") << "[database]\npassword =\n[updater]\nfile =\n";
  std::ofstream(db.folder() + "/Update.exe") << "x";
  // Loads from the real settings path so that StartUp sees what the file says.
  SetAppSettings(LoadSettings(SettingsPath()));
  RecordingDesktop d;
  StartUp();
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  EXPECT_TRUE(Conn().isOpen()) << "the supplied database opens with the default password";
  EXPECT_EQ(KjCount, 3);
  ASSERT_EQ(d.started.size(), 1u);
  EXPECT_EQ(d.started[0].path, db.folder() + "/Update.exe");
}

// A missing file or key gives the default. A value keeps a # inside it, and a line the reader
// cannot parse is skipped while the lines after it still count.
TEST(Settings, MissingFileOrKeyMeansDefault) {
  TempDatabase db;
  Settings none = LoadSettings(db.folder() + "/nothing.ini");
  EXPECT_EQ(none.dbPassword, Settings{}.dbPassword);
  EXPECT_EQ(none.updaterFile, "Update.exe");
  // Sets only draw_host, so every other field must keep its default.
  std::ofstream(db.folder() + "/s.ini") << "[web]\ndraw_host = http://127.0.0.1:1\n";
  Settings some = LoadSettings(db.folder() + "/s.ini");
  EXPECT_EQ(some.drawHost, "http://127.0.0.1:1");
  EXPECT_EQ(some.dbPassword, Settings{}.dbPassword);
  // One line the reader cannot make sense of costs that line only, not the whole file.
  std::ofstream(db.folder() + "/bad.ini")
      << "[database]\npassword = other#key\nstray line\n[updater]\nfile = Up.exe\n";
  Settings bad = LoadSettings(db.folder() + "/bad.ini");
  EXPECT_EQ(bad.dbPassword, "other#key");
  EXPECT_EQ(bad.updaterFile, "Up.exe");
}

}  // namespace
}  // namespace ssq
