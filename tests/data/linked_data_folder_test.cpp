// Start-up with the data folder a symbolic link to a folder elsewhere, as a user keeps it on another
// disk: every way through the links that cannot be followed is named with its own cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

namespace fs = std::filesystem;

// A start-up with the settings read afresh: whether the database opened, its draws, then every message.
std::string startUp() {
  // Settings are forgotten before the start-up so they are read through the link afresh, and again
  // afterwards so the next case starts from nothing.
  ForgetAppSettings();
  // The recorder is made before StartUp so every message box the start-up shows lands in
  // d.texts().
  RecordingDesktop d;
  StartUp();
  // The fields are, in order: "1" or "0" for whether the connection opened, then the draw count;
  // the messages follow.
  std::vector<std::string> out{Conn().isOpen() ? "1" : "0", std::to_string(KjCount)};
  for (const auto& t : d.texts()) out.push_back(t);
  Conn().close();
  ForgetAppSettings();
  // Packed into one string so the result can come back from RunUnprivileged or RunOnReadOnlyDisk;
  // UnpackFields splits it again for the comparison.
  return testing::PackFields(out);
}

// Ends every database message: the database is not opened, so the user is asked to restart.
const std::string kRestart = "然后重新启动本软件。";
// Ends every settings message: start-up goes on with default settings until the restart.
const std::string kDefaults = "然后重新启动软件。在此之前软件使用默认设置。";

TEST(StartUp, EveryWayThroughALinkedDataFolderIsNamed) {
  struct Case {
    const char* name;
    // Relative to f, since the link is created at f/data with this text as its target.
    std::string dataLink;  // what data/ leads to
    // Prepares the folder; returns a folder to mount read-only, or none.
    std::function<std::string(const std::string& folder)> make;
    std::function<std::vector<std::string>(const std::string& folder)> said;  // "1"/"0", draws, messages
  };
  const Case cases[] = {
      {"on a disk that is not mounted", "usb/data", [](const std::string&) { return std::string(); },
       [](const std::string& f) {
         // usb/ is never created, so both links dangle: each message names the link and where it
         // leads, and no draws are read.
         return std::vector<std::string>{
             "0", "0",
             "设置文件无法读取：" + f + "/data/settings.ini（它指向 " + f +
                 "/usb/data/"
                 "settings.ini）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，"
                 "或者删除这个链接，" +
                 kDefaults,
             "数据库文件不存在：" + f + "/data/ssq.db（它指向 " + f +
                 "/usb/data/"
                 "ssq.db）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，" +
                 kRestart + "不再使用那个文件时，请删除这个链接，再重新编译以生成新的数据库。",
             "数据库连接未打开"};
       }},
      {"the database's links in a circle", "disk/data",
       [](const std::string& f) {
         // The real database is kept aside so the two links can take its place.
         fs::rename(f + "/disk/data/ssq.db", f + "/disk/kept.db");
         // ssq.db and ssq.db.away point at each other, so resolving either never ends; the message
         // gives only the link, with no target.
         fs::create_symlink("ssq.db.away", f + "/disk/data/ssq.db");
         fs::create_symlink("ssq.db", f + "/disk/data/ssq.db.away");
         return std::string();
       },
       [](const std::string& f) {
         return std::vector<std::string>{
             "0", "0",
             "数据库文件无法访问：" + f +
                 "/data/ssq.db\n经过的符号链接太多，或者链接绕成了圈。请检查通往它的"
                 "文件夹和链接，" +
                 kRestart,
             "数据库连接未打开"};
       }},
      {"inside a folder the user may not enter", "closed/data",
       [](const std::string& f) {
         fs::create_directory(f + "/closed");
         fs::rename(f + "/disk/data", f + "/closed/data");
         return std::string();
       },
       [](const std::string& f) {
         return std::vector<std::string>{
             "0", "0",
             "设置文件无法读取：" + f + "/data/settings.ini（它指向 " + f +
                 "/closed/data/settings.ini）\n当前用户没有权限。请让当前用户可以进入文件夹 " + f +
                 "/closed，" + kDefaults,
             "数据库文件无法访问：" + f + "/data/ssq.db（它指向 " + f +
                 "/closed/data/ssq.db）\n当前用户没有权限。请让当前用户可以进入文件夹 " + f + "/closed，" +
                 kRestart,
             "数据库连接未打开"};
       }},
      {"on a read-only disk", "ro/data",
       [](const std::string& f) {
         fs::create_directory(f + "/ro");
         fs::rename(f + "/disk/data", f + "/ro/data");
         return f + "/ro";
       },
       [](const std::string& f) {
         const std::string target = f + "/ro/data/ssq.db";
         return std::vector<std::string>{
             "0", "0",
             "数据库文件所在的磁盘是只读的：" + f + "/data/ssq.db（它指向 " + target + "）\n请让 " + target +
                 " 所在的磁盘可以写入，或把这个文件移到可以写入的磁盘上并让链接指向那里，" + kRestart,
             "数据库连接未打开"};
       }},
      // Both boxes name the link, where it leads and the file in the folder's place alike.
      {"a link to a file", "disk/file",
       [](const std::string& f) {
         // data/ then leads to a regular file, so every path below it fails on that file.
         std::ofstream(f + "/disk/file") << "not a folder";
         return std::string();
       },
       [](const std::string& f) {
         const std::string cause =
             "\n路径中的 " + f + "/disk/file 是一个文件，不是文件夹。请检查通往它的文件夹和链接，";
         return std::vector<std::string>{"0", "0",
                                         "设置文件无法读取：" + f + "/data/settings.ini（它指向 " + f +
                                             "/disk/file/settings.ini）" + cause + kDefaults,
                                         "数据库文件无法访问：" + f + "/data/ssq.db（它指向 " + f +
                                             "/disk/file/ssq.db）" + cause + kRestart,
                                         "数据库连接未打开"};
       }},
      {"the settings a link to a link to /dev/zero", "disk/data",
       [](const std::string& f) {
         // Resolved from disk/data, "../zero" is disk/zero, which leads on to /dev/zero; the
         // message names only that final device.
         fs::create_symlink("../zero", f + "/disk/data/settings.ini");
         fs::create_symlink("/dev/zero", f + "/disk/zero");
         return std::string();
       },
       [](const std::string& f) {
         // Only the settings file is broken here, so the database still opens with its four draws.
         return std::vector<std::string>{
             "1", "4",
             "设置文件无法读取：" + f +
                 "/data/settings.ini\n该位置是指向 /dev/zero 的链接，那里是一个字符设备，不是文件。请移走它，"
                 "在该位置放入设置文件，" +
                 kDefaults};
       }},
      {"the settings the user may not read where the folder leads", "disk/data",
       [](const std::string& f) {
         // The contents never matter: with no permissions the unprivileged reader cannot open the
         // file.
         std::ofstream(f + "/disk/data/settings.ini") << "[updater]\nfile = none.exe\n";
         fs::permissions(f + "/disk/data/settings.ini", fs::perms::none);
         return std::string();
       },
       [](const std::string& f) {
         return std::vector<std::string>{
             "1", "4",
             "设置文件无法读取：" + f + "/data/settings.ini（它指向 " + f +
                 "/disk/data/settings.ini）\n当前用户没有权限。请让当前用户可以读取"
                 "该文件，" +
                 kDefaults};
       }},
      {"the settings a FIFO where the folder leads", "disk/data",
       [](const std::string& f) {
         ::mkfifo((f + "/disk/data/settings.ini").c_str(), 0644);
         // The message names the FIFO the link leads to and asks the user to put a settings file
         // in its place.
         return std::string();
       },
       [](const std::string& f) {
         return std::vector<std::string>{
             "1", "4",
             "设置文件无法读取：" + f + "/data/settings.ini\n该位置是指向 " + f +
                 "/disk/data/settings.ini 的链接，那里是一个命名管道（FIFO），不是文"
                 "件。请移走它，在该位置放入设置文件，" +
                 kDefaults};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDatabase db;
    // Four draws give the "4" expected whenever the database opens.
    testing::InsertDraws(testing::GenerateDraws(4));
    // Closed so the database files can be moved under disk/.
    Conn().close();
    const std::string f = db.folder();
    fs::create_directory(f + "/disk");
    fs::rename(f + "/data", f + "/disk/data");
    // For the "disk/data" cases the same files are reached again, now through the link.
    fs::create_symlink(c.dataLink, f + "/data");
    const std::string readOnly = c.make(f);
    // The case's preparation has already run, but a non-root run goes no further with it.
    if (!readOnly.empty() && geteuid() != 0) continue;  // a read-only mount needs root
    testing::HandToUnprivileged(f);
    // Removed only after the folder is handed over, so the unprivileged child is refused entry to
    // closed/.
    if (fs::exists(f + "/closed")) fs::permissions(f + "/closed", fs::perms::none);
    const std::string packed =
        readOnly.empty() ? testing::RunUnprivileged(startUp) : testing::RunOnReadOnlyDisk(readOnly, startUp);
    // Restored so the test can reach the folder again once the child is done.
    if (fs::exists(f + "/closed")) fs::permissions(f + "/closed", fs::perms(0755));
    EXPECT_EQ(testing::UnpackFields(packed), c.said(f));
    // The start-up must leave the link itself unchanged, whatever went wrong behind it.
    EXPECT_EQ(fs::read_symlink(f + "/data"), c.dataLink) << "the link stays";
  }
}

}  // namespace
}  // namespace ssq
