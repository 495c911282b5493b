#include "data/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

TEST(OpenRecordset, QueryReturnsAllRowsAndCommandLeavesRecordset) {
  TempDatabase db;
  RecordingDesktop d;
  std::string err;
  Recordset rs;
  EXPECT_EQ(OpenRecordset("  insert into vqs(itype,xxqs,dmgs) values(1,50,2)  ", err, rs), 1);
  EXPECT_EQ(rs.fieldCount(), 0) << "a command leaves the recordset alone";
  ASSERT_EQ(OpenRecordset(" select itype, xxqs as XXQS, null as n from vqs order by itype ", err, rs), 1);
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs["xxqs"].toInt(), 30);
  EXPECT_EQ(rs["XxQs"].toInt(), 30);
  EXPECT_TRUE(rs["n"].isNull());
  // A second query while walking the first.
  Recordset inner;
  ASSERT_EQ(OpenRecordset("select count(*) from vqs", err, inner), 1);
  rs.moveNext();
  EXPECT_EQ(rs[1].toInt(), 50);
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(d.boxes.empty());
}

TEST(OpenRecordset, FailuresReturnZeroWithMessageAndKeepRecordset) {
  TempDatabase db;
  std::string err;
  Recordset rs;
  ASSERT_EQ(OpenRecordset("select itype from vqs", err, rs), 1);
  struct Case {
    const char* sql;
    const char* inMessage;
  };
  const Case cases[] = {{"select * from nosuch", "nosuch"},
                        {"select 1; drop table vqs", ""},
                        {"selct 1", "syntax"},
                        {"insert into cphm(kjqh) values(1)", ""}};
  ExecuteSql("insert into cphm(kjqh) values(1)", err);
  for (const auto& c : cases) {
    err.clear();
    EXPECT_EQ(OpenRecordset(c.sql, err, rs), 0) << c.sql;
    EXPECT_FALSE(err.empty()) << c.sql;
    EXPECT_NE(err.find(c.inMessage), std::string::npos) << err;
    EXPECT_EQ(rs.recordCount(), 1) << "the caller's recordset stays";
  }
  EXPECT_TRUE(TableExists("vqs"));
}

TEST(OpenRecordset, ParametersAreBoundNotPasted) {
  TempDatabase db;
  std::string err;
  Recordset rs;
  std::string hostile = "1' or '1'='1";
  ASSERT_EQ(OpenRecordset("select count(*) from vqs where itype=?", err, rs, {hostile}), 1);
  EXPECT_EQ(rs[0].toInt(), 0);
  EXPECT_EQ(OpenRecordset("select ?", err, rs, {}), 0) << "a missing parameter is an error";
}

TEST(TableExists, MissingTableIsSilentOtherErrorsShow) {
  TempDatabase db;
  RecordingDesktop d;
  EXPECT_FALSE(TableExists("BMHZ_missing"));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_FALSE(TableExists("vqs; drop table vqs"));
  EXPECT_TRUE(TableExists("vqs"));
}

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

TEST(StartUp, MissingDatabaseAndWrongPasswordShowMessagesAndGoOn) {
  for (bool wrongPassword : {false, true}) {
    TempDatabase db;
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
    ASSERT_EQ(d.boxes.size(), 2u) << "the open failure, then the failed query";
    EXPECT_EQ(d.boxes[0].title, "提示");
    EXPECT_EQ(d.boxes[0].icon, MsgIcon::Information);
    EXPECT_FALSE(std::filesystem::exists(db.path()) && !wrongPassword) << "opening never creates the file";
    std::string err;
    Recordset rs;
    EXPECT_EQ(OpenRecordset("select 1", err, rs), 0);
  }
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StartUp, RefusesAFileThatIsNotThisProgramsDatabaseAndLeavesItAsItWas) {
  const std::string key = Settings{}.dbPassword;
  const std::string remedy = "请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<std::string(const std::string& path, const std::string& settings)> message;
  };
  const auto notOurs = [](const std::string& path, const std::string& settings) {
    return "数据库文件无法打开：" + path + "\n它不是本软件的数据库，或者设置文件 " + settings +
           " 中 [database] 的 password 与它的密码不符（";
  };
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
         ASSERT_TRUE(c.open(path, key, err)) << err;
         ASSERT_TRUE(c.executeScript("drop table rtoc; drop view xxjlmin; PRAGMA journal_mode=DELETE;", err))
             << err;
       },
       [&](const std::string& path, const std::string&) {
         return "数据库文件缺少本软件需要的表：rtoc, xxjlmin\n" + path + " 不是本软件的数据库。" + remedy;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase db;
    Conn().close();
    c.make(db.path());
    std::filesystem::remove(db.path() + "-wal");
    std::filesystem::remove(db.path() + "-shm");
    const std::string before = fileBytes(db.path());
    RecordingDesktop d;
    StartUp();
    EXPECT_FALSE(Conn().isOpen());
    ASSERT_EQ(d.boxes.size(), 2u) << "the refusal, then the failed query";
    const std::string expected = c.message(db.path(), db.folder() + "/data/settings.ini");
    EXPECT_EQ(d.boxes[0].text.substr(0, expected.size()), expected);
    EXPECT_EQ(d.boxes[0].title, "提示");
    EXPECT_EQ(fileBytes(db.path()), before) << "the file is not written to";
    EXPECT_FALSE(std::filesystem::exists(db.path() + "-wal"));
  }
}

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
  EXPECT_EQ(d.started[0].parameters, "/SilentCheck  /NoIcon");
  EXPECT_EQ(d.started[1].parameters, "/SilentCheck2 /NoIcon ");
  EXPECT_TRUE(d.boxes.empty());
}

TEST(StartUp, EmptyKeysOfTheSettingsFileMeanTheirDefaults) {
  TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(3));
  Conn().close();
  std::ofstream(db.folder() + "/data/settings.ini") << "[database]\npassword =\n[updater]\nfile =\n";
  std::ofstream(db.folder() + "/Update.exe") << "x";
  SetAppSettings(LoadSettings(SettingsPath()));
  RecordingDesktop d;
  StartUp();
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  EXPECT_TRUE(Conn().isOpen()) << "the supplied database opens with the default password";
  EXPECT_EQ(KjCount, 3);
  ASSERT_EQ(d.started.size(), 1u);
  EXPECT_EQ(d.started[0].path, db.folder() + "/Update.exe");
}

TEST(Settings, MissingFileOrKeyMeansDefault) {
  TempDatabase db;
  Settings none = LoadSettings(db.folder() + "/nothing.ini");
  EXPECT_EQ(none.dbPassword, Settings{}.dbPassword);
  EXPECT_EQ(none.updaterFile, "Update.exe");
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
