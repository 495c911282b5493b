// Start-up with a settings file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/db/connection.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

TEST(StartUp, NamesAnUnreadableSettingsFileFirstAndStartsCleanOnceItIsFixed) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(3));
  // The connection is closed so that StartUp has to open the database again.
  Conn().close();
  const std::string file = db.folder() + "/data/settings.ini";
  // A folder takes the settings file's place, so reading the settings fails.
  std::filesystem::create_directory(file);
  // Each test calls this before StartUp and again at its end.
  ForgetAppSettings();
  {
    // The inner scope ends this recorder before the second StartUp gets its own.
    RecordingDesktop d;
    StartUp();
    // Exactly one text is expected: the message naming the folder.
    EXPECT_EQ(d.texts(),
              std::vector<std::string>{"设置文件无法读取：" + file +
                                       "\n该位置是一个文件夹，不是文件。请移走该文件夹，"
                                       "在该位置放入设置文件，然后重新启动软件。在此之前软件使用默认设置。"});
    EXPECT_TRUE(Conn().isOpen()) << "the defaults open the supplied database";
    // Three draws are counted, the three inserted above, so the database was read on the default
    // settings.
    EXPECT_EQ(KjCount, 3);
  }
  SetAppSettings(AppSettings());
  EXPECT_EQ(AppSettingsProblem(), "") << "settings put in place carry no problem of an earlier read";
  // The user puts a settings file in the folder's place and starts again.
  Conn().close();
  // The now-empty folder is removed and a real file written in its place. It carries the default
  // database password, so the supplied database opens, plus an updater key that proves the file
  // was read.
  std::filesystem::remove(file);
  std::ofstream(file) << "[database]\npassword = " << Settings{}.dbPassword
                      << "\n[updater]\nfile = none.exe\n";
  ForgetAppSettings();
  RecordingDesktop d;
  StartUp();
  // A settings file that reads cleanly produces no message at all.
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  EXPECT_EQ(AppSettings().updaterFile, "none.exe");
  EXPECT_TRUE(Conn().isOpen());
  ForgetAppSettings();
}

TEST(StartUp, NamesAValueSavedInGbkAndReadsTheOtherKeys) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(3));
  Conn().close();
  const std::string file = db.folder() + "/data/settings.ini";
  // 首页 in GBK.
  std::ofstream(file) << "[links]\nhome_url = http://\xCA\xD7\xD2\xB3.example\n[updater]\nfile = none.exe\n";
  ForgetAppSettings();
  RecordingDesktop d;
  StartUp();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"设置文件中有的值无法使用：" + file +
                                                "\n[links] home_url 的值不是 UTF-8 编码的文本（例如按 GBK "
                                                "编码保存的中文）。请把该文件另存为 UTF-8 "
                                                "编码，然后重新启动软件。在此之前该设置使用默认值。"});
  // Only the unusable key falls back to its default. The updater key from the same file is still
  // read.
  EXPECT_EQ(AppSettings().homeUrl, "");
  EXPECT_EQ(AppSettings().updaterFile, "none.exe");
  EXPECT_TRUE(Conn().isOpen());
  // The draws are still counted, so the database opened with the password default.
  EXPECT_EQ(KjCount, 3);
  ForgetAppSettings();
}

// The data kept on a disk that is not mounted: both links are named with where they lead, the program
// runs on the defaults, and nothing is made in their place.
TEST(StartUp, NamesTheSettingsAndTheDatabaseOnADiskThatIsNotMounted) {
  TempDatabase db;
  Conn().close();
  const std::string data = db.folder() + "/data", usb = db.folder() + "/usb";
  // The database file is swapped for a link into a usb folder that does not exist.
  std::filesystem::remove(db.path());
  std::filesystem::create_symlink(usb + "/ssq.db", db.path());
  // The relative target resolves from the data folder to the usb folder's settings.ini, which is
  // the path the message names.
  std::filesystem::create_symlink("../usb/settings.ini", data + "/settings.ini");
  ForgetAppSettings();
  RecordingDesktop d;
  StartUp();
  // Three texts are expected in this order: the settings message, the database message, then the
  // one about the unopened connection.
  EXPECT_EQ(
      d.texts(),
      (std::vector<std::string>{
          "设置文件无法读取：" + data + "/settings.ini（它指向 " + usb +
              "/settings.ini）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，"
              "或者删除这个链接，然后重新启动软件。在此之前软件使用默认设置。",
          "数据库文件不存在：" + db.path() + "（它指向 " + usb +
              "/ssq.db）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，然后重新启"
              "动本软件。不再使用那个文件时，请删除这个链接，再重新编译以生成新的数据库。",
          "数据库连接未打开"}));
  EXPECT_FALSE(Conn().isOpen());
  // StartUp must leave both links in place and must create nothing under usb.
  EXPECT_TRUE(std::filesystem::is_symlink(db.path()));
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/settings.ini"));
  EXPECT_FALSE(std::filesystem::exists(usb));
  ForgetAppSettings();
}

// A database keyed otherwise than the default, refused while the settings gave no password: the message
// says the default was tried and why, and names no file or key as the source of the password.
TEST(StartUp, ARefusedKeyNamesTheDefaultWhenTheSettingsGaveNoPassword) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> settings;
    std::string which;  // the middle of the database's message
  };
  const Case cases[] = {
      {"the file is a folder", [](const std::string& file) { std::filesystem::create_directory(file); },
       "或者它的密码不是默认密码：设置文件没有读取，[database] 的 password 用的是默认值"},
      // 密码 in GBK.
      {"the password is not UTF-8",
       [](const std::string& file) { std::ofstream(file) << "[database]\npassword = \xC3\xDC\xC2\xEB\n"; },
       "或者它的密码不是默认密码：设置文件中 [database] 的 password 的值无法使用，用的是默认值"},
      {"the file gives another password",
       [](const std::string& file) { std::ofstream(file) << "[database]\npassword = not the key\n"; },
       "或者设置文件 {settings} 中 [database] 的 password 与它的密码不符"},
      {"no settings file", [](const std::string& file) { std::filesystem::remove(file); },
       "或者它的密码不是默认密码：设置文件没有给出密码，用的是默认密码"},
      {"the password's line removed",
       [](const std::string& file) { std::ofstream(file) << "[database]\n[updater]\nfile = none.exe\n"; },
       "或者它的密码不是默认密码：设置文件没有给出密码，用的是默认密码"},
      {"the key misspelt",
       [](const std::string& file) { std::ofstream(file) << "[database]\npasword = a key of its own\n"; },
       "或者它的密码不是默认密码：设置文件没有给出密码，用的是默认密码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh database folder, so no file from an earlier case remains.
    TempDatabase db;
    Conn().close();
    // The database is replaced by one created under another key. The inner scope ends `other`
    // before StartUp runs.
    std::filesystem::remove(db.path());
    {
      Connection other;
      std::string err;
      ASSERT_TRUE(other.create(db.path(), "a key of its own", err)) << err;
    }
    const std::string file = db.folder() + "/data/settings.ini";
    c.settings(file);
    ForgetAppSettings();
    RecordingDesktop d;
    StartUp();
    std::string which = c.which;
    // The {settings} placeholder is replaced by the settings path; 10 is the length of
    // "{settings}".
    if (const auto at = which.find("{settings}"); at != std::string::npos) which.replace(at, 10, file);
    ASSERT_FALSE(d.texts().empty());
    // The database's message is taken as the second-to-last text. The texts after it are not
    // checked here.
    EXPECT_EQ(d.texts()[d.texts().size() - 2],
              "数据库文件无法打开：" + db.path() + "\n它不是本软件的数据库，" + which + "。");
    EXPECT_FALSE(Conn().isOpen());
    ForgetAppSettings();
  }
}

}  // namespace
}  // namespace ssq
