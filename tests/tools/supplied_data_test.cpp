// The supplied database and settings as the build makes them: created when missing, kept otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/settings/settings.h"
#include "support/temp_folder.h"
#include "support/unprivileged_child.h"

extern char** environ;

namespace ssq {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Appends a line and moves the file's time on, so that every build tool sees it as changed.
void change(const fs::path& file, const std::string& line) {
  std::ofstream(file, std::ios::binary | std::ios::app) << line << "\n";
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(2));
}

// Runs a program without a shell, its output into log; the exit status, -1 when it cannot start.
int run(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

long long drawCount(const fs::path& db, const std::string& key) {
  Connection c;
  std::string err;
  Recordset rs;
  bool rows = false;
  if (!c.open(db.string(), key, err) || !c.execute("select count(*) from cphm", {}, rs, rows, err)) {
    ADD_FAILURE() << err;
    return -1;
  }
  return rs[0].toInt();
}

void storeDraw(const fs::path& db, const std::string& key) {
  Connection c;
  std::string err;
  Recordset rs;
  bool rows = false;
  ASSERT_TRUE(c.open(db.string(), key, err)) << err;
  ASSERT_TRUE(
      c.execute("insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
                "values(1,2003001,'10,11,12,13,26,28',10,11,12,13,26,28,11,'2003-02-23',1,23)",
                {}, rs, rows, err))
      << err;
}

TEST(MakeDb, CreatesTheDatabaseAndSettingsThatOpenOnlyWithThePassword) {
  testing::TempFolder t{"kavmora-tools"};
  const fs::path db = t.path() / "data" / "ssq.db";
  ASSERT_EQ(
      run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string(), KAVMORA_SETTINGS_TEMPLATE}, t.path() / "log"),
      0)
      << readFile(t.path() / "log");
  EXPECT_EQ(readFile(t.path() / "data" / "settings.ini"), readFile(KAVMORA_SETTINGS_TEMPLATE));
  const Settings settings = LoadSettings(KAVMORA_SETTINGS_TEMPLATE);
  for (const std::string& wrong : {std::string(), settings.dbPassword + "x"}) {
    Connection c;
    std::string err;
    EXPECT_FALSE(c.open(db.string(), wrong, err)) << "key '" << wrong << "'";
    EXPECT_FALSE(err.empty());
  }
  Connection c;
  std::string err;
  ASSERT_TRUE(c.open(db.string(), settings.dbPassword, err)) << err;
  Recordset rs;
  bool rows = false;
  ASSERT_TRUE(c.execute("select xxqs,dmgs from vqs where itype=0", {}, rs, rows, err)) << err;
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs[0].toInt(), 30);
  // The kill-learning settings as their dialog opens without a row (kill 6, 10 periods, no wrong kill,
  // 90 %), so the kill recommendation window reads them on a new database.
  ASSERT_TRUE(c.execute("select xxqs,dmgs,rc,setRate from vqs where itype=1", {}, rs, rows, err)) << err;
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs[0].toInt(), 10);
  EXPECT_EQ(rs[1].toInt(), 0);
  EXPECT_EQ(rs[2].toInt(), 0);
  EXPECT_EQ(rs[3].toDouble(), 90);
  EXPECT_FALSE(fs::exists(db.string() + ".new"));
}

TEST(MakeDb, KeepsExistingFilesAndLeavesNothingHalfMade) {
  testing::TempFolder t{"kavmora-tools"};
  const fs::path data = t.path() / "data";
  fs::create_directories(data);
  writeFile(data / "ssq.db", "the user's database");
  writeFile(data / "settings.ini", "[database]\npassword = mine\n");
  ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, (data / "ssq.db").string(), KAVMORA_SETTINGS_TEMPLATE},
                t.path() / "log"),
            0)
      << readFile(t.path() / "log");
  EXPECT_EQ(readFile(data / "ssq.db"), "the user's database");
  EXPECT_EQ(readFile(data / "settings.ini"), "[database]\npassword = mine\n");

  // A schema that fails half-way leaves no database behind, so the next build tries again.
  fs::remove(data / "ssq.db");
  writeFile(t.path() / "bad.sql", "CREATE TABLE cphm (id INTEGER);\nthis is not SQL;\n");
  EXPECT_NE(run({KAVMORA_MAKE_DB, (t.path() / "bad.sql").string(), (data / "ssq.db").string(),
                 KAVMORA_SETTINGS_TEMPLATE},
                t.path() / "log"),
            0);
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename(), "settings.ini") << "left behind: " << entry.path();
}

// Only the password decides a new database: the build stops when it cannot be read, and only then.
TEST(MakeDb, RefusesToKeyANewDatabaseOnlyWhenThePasswordCannotBeRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& settings)> make;
    std::function<std::string(const fs::path& settings)> stop;  // the message; none when it builds
  };
  const auto notUtf8 = [](const fs::path& settings, const std::string& keys) {
    return "make_db: 设置文件中有的值无法使用：" + settings.string() + "\n" + keys +
           " 的值不是 UTF-8 编码的文本（例如按 GBK 编码保存的中文）。请把该文件另存为 UTF-8 "
           "编码，然后重新启动软件。在此之前该设置使用默认值。\n";
  };
  const Case cases[] = {
      {"a folder in the file's place", [](const fs::path& settings) { fs::create_directories(settings); },
       [](const fs::path& settings) {
         return "make_db: 设置文件无法读取：" + settings.string() +
                "\n该位置是一个文件夹，不是文件。请移走该文件夹，"
                "在该位置放入设置文件，然后重新启动软件。在此之前软件使用默认设置。\n";
       }},
      {"a link to a link to /dev/zero: named by where the links end",
       [](const fs::path& settings) {
         fs::create_symlink("step", settings);
         fs::create_symlink("/dev/zero", settings.parent_path() / "step");
       },
       [](const fs::path& settings) {
         return "make_db: 设置文件无法读取：" + settings.string() +
                "\n该位置是指向 /dev/zero 的链接，那里是一个字符设备，不是文件。请移走它，"
                "在该位置放入设置文件，然后重新启动软件。在此之前软件使用默认设置。\n";
       }},
      // 密码 in GBK.
      {"the password in GBK",
       [](const fs::path& settings) { writeFile(settings, "[database]\npassword = \xC3\xDC\xC2\xEB\n"); },
       [&](const fs::path& settings) { return notUtf8(settings, "[database] password"); }},
      // 首页 in GBK: a value the build does not use.
      {"the home page in GBK",
       [](const fs::path& settings) {
         writeFile(settings,
                   "[database]\npassword = mine#1\n[links]\nhome_url = http://\xCA\xD7\xD2\xB3.example\n");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder t{"kavmora-tools"};
    const fs::path data = t.path() / "data", db = data / "ssq.db", settings = data / "settings.ini";
    fs::create_directories(data);
    c.make(settings);
    const int status =
        run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string(), KAVMORA_SETTINGS_TEMPLATE}, t.path() / "log");
    if (!c.stop) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(readFile(t.path() / "log"), "Created " + db.string() + "\n");
      EXPECT_EQ(drawCount(db, "mine#1"), 0) << "keyed with the password of the settings";
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readFile(t.path() / "log"), c.stop(settings));
    EXPECT_FALSE(fs::exists(db));
    EXPECT_FALSE(fs::exists(db.string() + ".new"));
    // An existing database needs no key, so the build goes on.
    writeFile(db, "the user's database");
    EXPECT_EQ(
        run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string(), KAVMORA_SETTINGS_TEMPLATE}, t.path() / "log"),
        0);
    EXPECT_EQ(readFile(db), "the user's database");
  }
}

// The number of rows of every table of the database at db, by name.
std::map<std::string, long long> tableRows(const fs::path& db, const std::string& key) {
  Connection c;
  std::string err;
  Recordset tables;
  bool rows = false;
  std::map<std::string, long long> counts;
  if (!c.open(db.string(), key, err) || !c.quickCheck(err) ||
      !c.execute("select name from sqlite_master where type='table'", {}, tables, rows, err)) {
    ADD_FAILURE() << err;
    return counts;
  }
  for (; !tables.eof(); tables.moveNext()) {
    Recordset rs;
    const std::string name = tables[0].toString();
    if (!c.execute("select count(*) from \"" + name + "\"", {}, rs, rows, err)) ADD_FAILURE() << err;
    counts[name] = rs[0].toInt();
  }
  return counts;
}

// A second copy of the program in a process of its own, holding the database at db open with a row
// waiting in its log until it ends without closing, as a crash does.
class RunningCopy {
 public:
  RunningCopy(const fs::path& db, const std::string& key) {
    if (pipe(ready_) != 0 || pipe(end_) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready_[0]);
      close(end_[1]);
      Connection c;
      std::string err;
      Recordset rs;
      bool rows = false;
      const bool ok = c.open(db.string(), key, err) &&
                      c.execute("insert into vqs(itype,xxqs,dmgs) values(7,1,1)", {}, rs, rows, err);
      char byte = ok ? '1' : '0';
      (void)!write(ready_[1], &byte, 1);
      (void)!read(end_[0], &byte, 1);  // until the test ends it
      _exit(0);
    }
    close(ready_[1]);
    close(end_[0]);
    char byte = '0';
    if (pid_ < 0 || read(ready_[0], &byte, 1) != 1 || byte != '1') {
      end();
      throw std::runtime_error("no running copy");
    }
  }
  ~RunningCopy() { end(); }
  void end() {
    if (pid_ <= 0) return;
    close(end_[1]);
    waitpid(pid_, nullptr, 0);
    close(ready_[0]);
    pid_ = 0;
  }

 private:
  int ready_[2]{-1, -1};
  int end_[2]{-1, -1};
  pid_t pid_ = 0;
};

std::string leftoverNotice(const std::string& moved, const std::string& to, const fs::path& folder) {
  return "数据库文件旁留下的 " + moved + " 已改名为 " + to + "（在 " + folder.string() +
         " 中）。这是以前的数据库留下的日志，可能存有以前的数据，改名后不会进入新的数据库。\n";
}

// The user deleted the database and builds again, with an old database's log beside the path: the build
// moves it aside and names it, and the new database takes none of its pages.
struct LeftLog {
  const char* name;
  const char* suffix;  // "-wal" or "-journal"
  // Leaves old's log beside db while c, open on old, has written into it.
  std::function<void(Connection& c, const fs::path& old, const fs::path& db)> leave;
};

const LeftLog kLeftLogs[] = {
    {"a crash's log", "-wal",
     [](Connection& c, const fs::path& old, const fs::path& db) {
       std::string err;
       Recordset rs;
       bool rows = false;
       ASSERT_TRUE(c.execute("delete from vqs", {}, rs, rows, err)) << err;
       fs::copy_file(old.string() + "-wal", db.string() + "-wal");  // while the connection is still open
     }},
    // Another SQLite tool crashed in the middle of a write to an old database there. A new database
    // would take the journal's pages back at its first open.
    {"another tool's rollback journal", "-journal",
     [](Connection& c, const fs::path& old, const fs::path& db) {
       std::string err;
       // A small cache spills the write into the file, so the journal is synced and holds the pages.
       ASSERT_TRUE(
           c.executeScript("PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; delete from vqs; "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO rtoc(colvalue) SELECT i FROM n;",
                           err))
           << err;
       fs::copy_file(old.string() + "-journal", db.string() + "-journal");  // while the write is unfinished
       c.executeScript("ROLLBACK", err);
     }},
};

TEST(MakeDb, MovesAnOldLogAsideAndBuildsADatabaseThatStartsClean) {
  for (const LeftLog& left : kLeftLogs) {
    SCOPED_TRACE(left.name);
    testing::TempFolder t{"kavmora-tools"};
    const fs::path data = t.path() / "data", db = data / "ssq.db";
    const fs::path reference = t.path() / "reference" / "ssq.db", old = t.path() / "old" / "ssq.db";
    const std::string key = LoadSettings(KAVMORA_SETTINGS_TEMPLATE).dbPassword;
    for (const fs::path& made : {reference, old})
      ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, made.string()}, t.path() / "log"), 0)
          << readFile(t.path() / "log");
    fs::create_directories(data);
    {
      Connection c;
      std::string err;
      ASSERT_TRUE(c.open(old.string(), key, err)) << err;
      left.leave(c, old, db);
    }
    const std::string log = db.string() + left.suffix, bytes = readFile(log);
    ASSERT_FALSE(bytes.empty());

    ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string()}, t.path() / "log"), 0)
        << readFile(t.path() / "log");
    const std::string name = std::string("ssq.db") + left.suffix;
    EXPECT_EQ(readFile(t.path() / "log"),
              leftoverNotice(name, name + ".leftover", data) + "Created " + db.string() + "\n");
    EXPECT_EQ(readFile(log + ".leftover"), bytes) << "the old log is kept";
    EXPECT_FALSE(fs::exists(log));
    const auto supplied = tableRows(reference, key);
    ASSERT_GT(supplied.at("vqs"), 0);
    EXPECT_EQ(tableRows(db, key), supplied) << "every supplied row, none of the old log's pages";
    EXPECT_EQ(tableRows(db, key), supplied) << "and again after a close";
  }
}

// A log that a running copy of the program still writes is not a leftover, even with its file deleted.
TEST(MakeDb, NeverMovesALogThatARunningCopyUses) {
  testing::TempFolder t{"kavmora-tools"};
  const fs::path data = t.path() / "data", db = data / "ssq.db";
  const std::string key = LoadSettings(KAVMORA_SETTINGS_TEMPLATE).dbPassword;
  const fs::path log = t.path() / "log";
  ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string()}, log), 0) << readFile(log);
  RunningCopy copy(db, key);
  fs::remove(db);
  EXPECT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string()}, log), 1);
  EXPECT_EQ(readFile(log), "make_db: 数据库文件旁的 ssq.db-wal 正被一个运行中的本软件使用：" + db.string() +
                               "-wal\n请先关闭它，然后再试。\n");
  EXPECT_TRUE(fs::exists(db.string() + "-wal"));
  EXPECT_FALSE(fs::exists(db));
  // Once that copy is gone its log is a leftover.
  copy.end();
  ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, db.string()}, log), 0) << readFile(log);
  EXPECT_EQ(readFile(log),
            leftoverNotice("ssq.db-wal 和 ssq.db-shm", "ssq.db-wal.leftover 和 ssq.db-shm.leftover", data) +
                "Created " + db.string() + "\n");
  EXPECT_EQ(drawCount(db, key), 0);
}

// A small project that includes the build's own rule, with a tool target built from a source of its
// own standing for the core, so that every input of the rule can be changed without touching the tree.
class SuppliedDataProject {
 public:
  explicit SuppliedDataProject(const fs::path& folder)
      : src(folder / "src"), bin(folder / "bin"), data(bin / "data"), log(folder / "log") {
    fs::create_directories(src);
    writeFile(src / "CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.25)
project(supplied_data_check C)
include("${SUPPLIED_DATA_MODULE}")
add_executable(make_db tool.c)
target_compile_definitions(make_db PRIVATE "MAKE_DB=\"${REAL_MAKE_DB}\"")
add_supplied_data(supplied_db TOOL make_db SCHEMA "${CMAKE_SOURCE_DIR}/schema.sql"
  SETTINGS "${CMAKE_SOURCE_DIR}/settings.ini" DIR "${CMAKE_BINARY_DIR}/data")
)");
    writeFile(
        src / "tool.c",
        "#include <unistd.h>\nint main(int argc, char** argv) {\n  (void)argc;\n  execv(MAKE_DB, argv);\n"
        "  return 127;\n}\n");
    fs::copy_file(KAVMORA_SCHEMA_FILE, src / "schema.sql");
    fs::copy_file(KAVMORA_SETTINGS_TEMPLATE, src / "settings.ini");
  }
  // Runs the configure step; its exit status.
  int configure() const {
    return run({KAVMORA_CMAKE, "-S", src.string(), "-B", bin.string(), "-G", KAVMORA_GENERATOR,
                "-DCMAKE_MAKE_PROGRAM=" KAVMORA_MAKE_PROGRAM, "-DCMAKE_C_COMPILER=" KAVMORA_C_COMPILER,
                "-DSUPPLIED_DATA_MODULE=" KAVMORA_SUPPLIED_DATA_MODULE, "-DREAL_MAKE_DB=" KAVMORA_MAKE_DB},
               log);
  }
  // Runs the build; its exit status, its output in log.
  int build(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args{KAVMORA_CMAKE, "--build", bin.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args, log);
  }
  const fs::path src, bin, data, log;
};

TEST(SuppliedDataRule, RebuildsKeepTheUsersDrawsAndSettings) {
  testing::TempFolder t{"kavmora-tools"};
  const SuppliedDataProject project(t.path());
  const fs::path& src = project.src;
  const fs::path& bin = project.bin;
  const fs::path& log = project.log;
  ASSERT_EQ(project.configure(), 0) << readFile(log);
  auto build = [&](const std::vector<std::string>& extra = {}) { return project.build(extra); };
  ASSERT_EQ(build(), 0) << readFile(log);
  const fs::path db = bin / "data" / "ssq.db", ini = bin / "data" / "settings.ini";
  ASSERT_EQ(readFile(ini), readFile(src / "settings.ini"));
  const std::string key = LoadSettings(ini.string()).dbPassword;

  // The user stores a draw and sets a host.
  storeDraw(db, key);
  std::string edited = readFile(ini);
  edited.replace(edited.find("draw_host ="), 11, "draw_host = http://127.0.0.1:8080");
  writeFile(ini, edited);

  // Every input of the rule changes; the tool is rebuilt, the user's files stay.
  change(src / "tool.c", "/* changed */");
  change(src / "schema.sql", "-- changed");
  change(src / "settings.ini", "; changed");
  ASSERT_EQ(build(), 0) << readFile(log);
  EXPECT_NE(readFile(log).find("tool.c"), std::string::npos) << "the tool was rebuilt:\n" << readFile(log);
  EXPECT_EQ(drawCount(db, key), 1);
  EXPECT_EQ(readFile(ini), edited);

  // Cleaning the build leaves them too.
  ASSERT_EQ(build({"--target", "clean"}), 0) << readFile(log);
  ASSERT_EQ(build(), 0) << readFile(log);
  EXPECT_EQ(drawCount(db, key), 1);
  EXPECT_EQ(readFile(ini), edited);

  // A deleted database comes back fresh, under the password the user's settings give.
  edited.replace(edited.find("password = " + key), 11 + key.size(), "password = user#secret");
  writeFile(ini, edited);
  fs::remove(db);
  ASSERT_EQ(build(), 0) << readFile(log);
  EXPECT_EQ(drawCount(db, "user#secret"), 0);
  EXPECT_EQ(readFile(ini), edited);
}

// What the build says of a link that leads nowhere, for the database ("数据库文件") or the settings.
std::string linkStop(const std::string& what, const fs::path& link, const fs::path& target) {
  return "make_db: " + what + "不存在：" + link.string() + "（它指向 " + target.string() +
         "）\n这个链接指向的文件不在那里。编译不会用新文件替换这个链接，没有新建任何文件。请接上那个文件所在"
         "的磁盘，或把它放回那里，然后再编译；不再使用那个文件时，请删除这个链接再编译。\n";
}

// The same through a link to the file itself, once the file it leads to is deleted: the log beside that
// file is the running copy's, and it stays.
TEST(MakeDb, NeverMovesALogThatARunningCopyUsesThroughALinkToTheFile) {
  testing::TempFolder t{"kavmora-tools"};
  const fs::path data = t.path() / "data", link = data / "ssq.db", real = t.path() / "usb" / "ssq.db";
  const std::string key = LoadSettings(KAVMORA_SETTINGS_TEMPLATE).dbPassword;
  const fs::path log = t.path() / "log";
  ASSERT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, real.string()}, log), 0) << readFile(log);
  fs::create_directories(data);
  fs::create_symlink("../usb/ssq.db", link);
  RunningCopy copy(link, key);
  fs::remove(real);
  EXPECT_EQ(run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, link.string()}, log), 1);
  EXPECT_EQ(readFile(log), linkStop("数据库文件", link, real) +
                               "make_db: 数据库文件旁的 ssq.db-wal 正被一个运行中的本软件使用：" +
                               real.string() + "-wal\n请先关闭它，然后再试。\n");
  EXPECT_TRUE(fs::exists(real.string() + "-wal"));
  EXPECT_TRUE(fs::exists(real.string() + "-shm"));
  EXPECT_EQ(fs::read_symlink(link), "../usb/ssq.db");
}

// Every file in the folders and below, links as links.
std::vector<fs::path> filesIn(const std::vector<fs::path>& folders) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every symbolic link in the folder and below, and what it holds.
std::map<fs::path, fs::path> linksIn(const fs::path& folder) {
  std::map<fs::path, fs::path> links;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_symlink()) links[entry.path()] = fs::read_symlink(entry.path());
  return links;
}

// What the build says of a way through links it cannot follow: the file (what: "数据库文件" or "设置文件")
// at link, where it leads when known, and why.
std::string wayStop(const std::string& what, const fs::path& link, const std::string& shownTarget,
                    const std::string& cause, const std::string& remedy) {
  return "make_db: " + what + "无法访问：" + link.string() +
         (shownTarget.empty() ? "" : "（它指向 " + shownTarget + "）") + "\n" + cause +
         "。编译不会用新文件替换这个链接，没有新建任何文件。" + remedy + "，然后再编译。\n";
}

// The data folder is a link to a folder elsewhere, as a user keeps it on another disk. Every way the
// build cannot follow stops it with its own cause, as a user without root runs it; nothing is created,
// replaced or moved, and every link stays. A file simply missing where the links lead is created there.
TEST(MakeDb, StopsOnEveryLinkItCannotFollowAndNamesWhy) {
  struct Case {
    const char* name;
    std::string dataLink;  // what program/data leads to
    std::function<void(const fs::path& root)> make;
    std::function<std::string(const fs::path& root)> said;  // empty: the build creates the files
    std::string closed = "closed";                          // a folder the user may not enter, when there
    std::string readOnly = "";  // a folder on a read-only disk, when given (needs root)
  };
  const auto perm = [](const fs::path& folder) { return "请让当前用户可以进入文件夹 " + folder.string(); };
  const Case cases[] = {
      {"the data folder on a disk that is not mounted", "../usb/data", [](const fs::path&) {},
       [](const fs::path& root) {
         return linkStop("数据库文件", root / "program/data/ssq.db", root / "usb/data/ssq.db") +
                linkStop("设置文件", root / "program/data/settings.ini", root / "usb/data/settings.ini");
       }},
      {"the database's links in a circle", "../disk/data",
       [](const fs::path& root) {
         fs::create_symlink("ssq.db.away", root / "disk/data/ssq.db");
         fs::create_symlink("ssq.db", root / "disk/data/ssq.db.away");
       },
       [](const fs::path& root) {
         return wayStop("数据库文件", root / "program/data/ssq.db", "",
                        "经过的符号链接太多，或者链接绕成了圈", "请检查通往它的文件夹和链接");
       }},
      {"the data folder a link to a file", "../disk/file",
       [](const fs::path& root) { writeFile(root / "disk/file", "not a folder"); },
       [](const fs::path& root) {
         const std::string cause = "路径中的 " + (root / "disk/file").string() + " 是一个文件，不是文件夹";
         return wayStop("数据库文件", root / "program/data/ssq.db", (root / "disk/file/ssq.db").string(),
                        cause, "请检查通往它的文件夹和链接") +
                wayStop("设置文件", root / "program/data/settings.ini",
                        (root / "disk/file/settings.ini").string(), cause, "请检查通往它的文件夹和链接");
       }},
      {"the settings linked to itself", "../disk/data",
       [](const fs::path& root) { fs::create_symlink("settings.ini", root / "disk/data/settings.ini"); },
       [](const fs::path& root) {
         return wayStop("设置文件", root / "program/data/settings.ini", "",
                        "经过的符号链接太多，或者链接绕成了圈", "请检查通往它的文件夹和链接");
       }},
      {"the data folder inside a folder the user may not enter", "../closed/data",
       [](const fs::path& root) { fs::create_directories(root / "closed/data"); },
       [&](const fs::path& root) {
         return wayStop("数据库文件", root / "program/data/ssq.db", (root / "closed/data/ssq.db").string(),
                        "当前用户没有权限", perm(root / "closed")) +
                wayStop("设置文件", root / "program/data/settings.ini",
                        (root / "closed/data/settings.ini").string(), "当前用户没有权限",
                        perm(root / "closed"));
       }},
      {"the database linked into a folder the user may not enter", "../disk/data",
       [](const fs::path& root) {
         fs::create_directories(root / "closed");
         fs::create_symlink("../../closed/ssq.db", root / "disk/data/ssq.db");
       },
       [&](const fs::path& root) {
         return wayStop("数据库文件", root / "program/data/ssq.db", (root / "closed/ssq.db").string(),
                        "当前用户没有权限", perm(root / "closed"));
       }},
      {"a data folder of its own, no link, that the user may not enter", "",
       [](const fs::path& root) { fs::create_directories(root / "own"); },
       [](const fs::path& root) {
         std::string said;
         for (const char* file : {"数据库文件无法访问：/ssq.db", "设置文件无法访问：/settings.ini"}) {
           std::string line = file;
           line.insert(line.find('/'), (root / "own/data").string());
           said +=
               "make_db: " + line +
               "\n当前用户没有权限。编译没有新建任何文件。请让当前用户可以进入它所在的文件夹，然后再编译。\n";
         }
         return said;
       },
       "own"},
      {"the data folder on a read-only disk", "../ro/data",
       [](const fs::path& root) { fs::create_directories(root / "ro/data"); },
       [](const fs::path& root) {
         std::string said;
         for (const char* file : {"数据库文件", "设置文件"}) {
           const std::string name = file == std::string("设置文件") ? "settings.ini" : "ssq.db";
           const std::string target = (root / "ro/data" / name).string();
           said += "make_db: " + std::string(file) + "所在的磁盘是只读的：" +
                   (root / "program/data" / name).string() + "（它指向 " + target +
                   "）\n编译没有新建任何文件。请让 " + target +
                   " 所在的磁盘可以写入，或让链接指向可以写入的磁盘，然后再编译。\n";
         }
         return said;
       },
       "", "ro"},
      {"a data folder of its own, no link, on a read-only disk", "",
       [](const fs::path& root) { fs::create_directories(root / "own"); },
       [](const fs::path& root) {
         return "make_db: 数据库文件所在的磁盘是只读的：" + (root / "own/data/ssq.db").string() +
                "\n编译没有新建任何文件。请把本软件放到可以写入的磁盘上，然后再编译。\nmake_db: "
                "设置文件所在的磁盘是只读的：" +
                (root / "own/data/settings.ini").string() +
                "\n编译没有新建任何文件。请把本软件放到可以写入的磁盘上，然后再编译。\n";
       },
       "", "own"},
      {"both simply missing where the data folder leads", "../disk/data", [](const fs::path&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder t{"kavmora-tools"};
    const fs::path root = t.path(), data = root / "program/data";
    fs::create_directories(root / "program");
    fs::create_directories(root / "disk/data");
    if (!c.dataLink.empty()) fs::create_symlink(c.dataLink, data);
    c.make(root);
    // Without a link the build is given a data folder still to be made in a folder of its own.
    const fs::path database = c.dataLink.empty() ? root / "own/data/ssq.db" : data / "ssq.db";
    if (!c.readOnly.empty() && geteuid() != 0) continue;  // a read-only mount needs root
    testing::HandToUnprivileged(root.string());
    const fs::path closed = root / c.closed;
    if (!c.closed.empty() && fs::exists(closed)) fs::permissions(closed, fs::perms::none);
    const std::vector<fs::path> before =
        filesIn({root / "program", root / "disk", root / "closed", root / "own", root / "ro"});
    const std::map<fs::path, fs::path> linksBefore = linksIn(root);
    const fs::path log = root / "log";
    const auto build = [&] {
      return std::to_string(
          run({KAVMORA_MAKE_DB, KAVMORA_SCHEMA_FILE, database.string(), KAVMORA_SETTINGS_TEMPLATE}, log));
    };
    const std::string status = c.readOnly.empty()
                                   ? testing::RunUnprivileged(build)
                                   : testing::RunOnReadOnlyDisk((root / c.readOnly).string(), build);
    if (!c.closed.empty() && fs::exists(closed)) fs::permissions(closed, fs::perms(0755));
    if (!c.dataLink.empty()) {
      EXPECT_EQ(fs::read_symlink(data), c.dataLink) << "the link stays";
    }
    if (!c.said) {
      EXPECT_EQ(status, "0");
      EXPECT_EQ(readFile(log), "Created " + (data / "settings.ini").string() + "\nCreated " +
                                   (data / "ssq.db").string() + "\n");
      EXPECT_EQ(readFile(root / "disk/data/settings.ini"), readFile(KAVMORA_SETTINGS_TEMPLATE));
      EXPECT_EQ(drawCount(root / "disk/data/ssq.db", LoadSettings(KAVMORA_SETTINGS_TEMPLATE).dbPassword), 0);
      continue;
    }
    EXPECT_EQ(status, "1");
    EXPECT_EQ(readFile(log), c.said(root));
    EXPECT_EQ(filesIn({root / "program", root / "disk", root / "closed", root / "own", root / "ro"}), before)
        << "nothing is created, replaced or moved";
    EXPECT_EQ(linksIn(root), linksBefore) << "every link stays a link, leading where it led";
  }
}

// The database and the settings kept on a disk that is not mounted, or moved away: the build stops,
// names where the links lead, and replaces neither link nor creates anything beside them.
TEST(SuppliedDataRule, NeverReplacesALinkThatLeadsNowhere) {
  testing::TempFolder t{"kavmora-tools"};
  const SuppliedDataProject project(t.path());
  ASSERT_EQ(project.configure(), 0) << readFile(project.log);
  const fs::path db = project.data / "ssq.db", ini = project.data / "settings.ini";
  const fs::path usb = t.path() / "usb", elsewhere = t.path() / "elsewhere";
  struct Case {
    const char* name;
    std::string dbLink, iniLink;                          // empty: no link there, and no file
    std::vector<std::pair<std::string, fs::path>> stops;  // what is named, and the target
  };
  const Case cases[] = {
      {"the database on a disk that is not mounted",
       (usb / "ssq.db").string(),
       "",
       {{"数据库文件", usb / "ssq.db"}}},
      {"the settings on a disk that is not mounted",
       "",
       (usb / "settings.ini").string(),
       {{"设置文件", usb / "settings.ini"}}},
      {"both, through relative links",
       "../../usb/ssq.db",
       "../../usb/settings.ini",
       {{"数据库文件", usb / "ssq.db"}, {"设置文件", usb / "settings.ini"}}},
      {"the database moved away through a chain of links",
       "../../elsewhere/step",
       "",
       {{"数据库文件", elsewhere / "real.db"}}},
  };
  fs::create_directories(project.data);
  fs::create_directories(elsewhere);
  fs::create_symlink("real.db", elsewhere / "step");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& file : {db, ini}) fs::remove(file);
    if (!c.dbLink.empty()) fs::create_symlink(c.dbLink, db);
    if (!c.iniLink.empty()) fs::create_symlink(c.iniLink, ini);
    const std::vector<fs::path> before = filesIn({project.data, usb, elsewhere});
    EXPECT_NE(project.build(), 0);
    const std::string log = readFile(project.log);
    std::string said;
    for (const auto& [what, target] : c.stops) said += linkStop(what, what == "设置文件" ? ini : db, target);
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find("Created"), std::string::npos) << log;
    EXPECT_EQ(filesIn({project.data, usb, elsewhere}), before) << "nothing is created, replaced or moved";
    EXPECT_FALSE(fs::exists(usb));
    EXPECT_EQ(fs::is_symlink(db) ? fs::read_symlink(db).string() : "", c.dbLink) << "the link stays";
    EXPECT_EQ(fs::is_symlink(ini) ? fs::read_symlink(ini).string() : "", c.iniLink) << "the link stays";
  }

  // A log left beside the missing file is a leftover all the same: it is renamed there, never deleted.
  fs::remove(ini);
  writeFile(elsewhere / "real.db-wal", "an old log");
  writeFile(elsewhere / "real.db-shm", "its index");
  EXPECT_NE(project.build(), 0);
  EXPECT_NE(readFile(project.log)
                .find(linkStop("数据库文件", db, elsewhere / "real.db") + "make_db: " +
                      leftoverNotice("real.db-wal 和 real.db-shm",
                                     "real.db-wal.leftover 和 real.db-shm.leftover", elsewhere)),
            std::string::npos)
      << readFile(project.log);
  EXPECT_EQ(readFile(elsewhere / "real.db-wal.leftover"), "an old log");
  EXPECT_EQ(readFile(elsewhere / "real.db-shm.leftover"), "its index");
  EXPECT_FALSE(fs::exists(elsewhere / "real.db-wal"));
  EXPECT_FALSE(fs::exists(ini)) << "still nothing created";

  // The disk is back: the build goes on through the links and leaves the user's files as they are.
  fs::remove(db);
  fs::create_symlink("../../usb/ssq.db", db);
  fs::create_symlink("../../usb/settings.ini", ini);
  fs::create_directories(usb);
  writeFile(usb / "ssq.db", "the user's database");
  writeFile(usb / "settings.ini", "[database]\npassword = mine\n");
  ASSERT_EQ(project.build(), 0) << readFile(project.log);
  EXPECT_EQ(fs::read_symlink(db), "../../usb/ssq.db");
  EXPECT_EQ(fs::read_symlink(ini), "../../usb/settings.ini");
  EXPECT_EQ(readFile(usb / "ssq.db"), "the user's database");
  EXPECT_EQ(readFile(usb / "settings.ini"), "[database]\npassword = mine\n");
}

}  // namespace
}  // namespace ssq
