// Creates the supplied database and the settings beside it, each only when missing: an existing file is
// never deleted, truncated or rewritten, and a link is never replaced: a way through links that cannot be
// followed stops it.
// Usage: make_db schema.sql output.db [settings.ini]
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/database_file_check.h"
#include "platform/db/connection.h"
#include "platform/file/links.h"
#include "platform/file/whole_file.h"
#include "platform/settings/settings.h"

namespace fs = std::filesystem;

namespace {

// Removes a half-made database and its side files.
void removeDatabase(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

bool readFile(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "make_db: 无法读取 " << file.string() << "\n";
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

// Copies the settings template to target when target is missing.
bool provideSettings(const fs::path& settingsTemplate, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec)) return true;
  std::string bytes, err;
  if (!readFile(settingsTemplate, bytes)) return false;
  if (!ssq::WriteWholeFile(target.string(), bytes, err)) {
    std::cerr << "make_db: 无法新建 " << target.string() << "（" << err << "）\n";
    return false;
  }
  std::cout << "Created " << target.string() << "\n";
  return true;
}

// Builds the database under a temporary name and moves it into place only when complete.
bool provideDatabase(const fs::path& schemaFile, const fs::path& target, const std::string& password) {
  std::error_code ec;
  if (fs::exists(target, ec)) return true;
  // A log or a journal left beside the missing file would give its pages to the new one.
  const ssq::LeftoverLog log = ssq::MoveLeftoverLogAside(target.string());
  if (log.stays) {
    std::cerr << "make_db: " << log.notice << "\n";
    return false;
  }
  if (!log.notice.empty()) std::cout << log.notice << "\n";
  std::string schema;
  if (!readFile(schemaFile, schema)) return false;
  const fs::path part = target.string() + ".new";
  removeDatabase(part);
  ssq::Connection c;
  std::string err;
  if (!c.create(part.string(), password, err) || !c.executeScript(schema, err)) {
    std::cerr << "make_db: " << err << "\n";
    c.close();
    removeDatabase(part);
    return false;
  }
  c.close();
  fs::rename(part, target, ec);
  if (ec) {
    std::cerr << "make_db: 无法新建 " << target.string() << "（" << ssq::ErrorCause(ec.value()) << "）\n";
    removeDatabase(part);
    return false;
  }
  std::cout << "Created " << target.string() << "\n";
  return true;
}

// True, and says so, when the way to file cannot be followed: a link to something missing (a disk that
// is not mounted), links in a circle, a folder the user may not enter. A new file would take the link's
// place, and the user's file would no longer be found once it is back.
bool wayBlocked(const ssq::PathReach& reach, const std::string& what) {
  if (reach.kind != ssq::PathReach::LeadsNowhere && reach.kind != ssq::PathReach::Unreachable) return false;
  const std::string note =
      reach.linked ? "编译不会用新文件替换这个链接，没有新建任何文件。" : "编译没有新建任何文件。";
  const std::string then = reach.kind == ssq::PathReach::LeadsNowhere
                               ? "然后再编译；不再使用那个文件时，请删除这个链接再编译。"
                               : "然后再编译。";
  std::cerr << "make_db: " << ssq::UnreachableFileText(what, reach, note, then) << "\n";
  return true;
}

// True, and says so, when a missing file would be made on a read-only disk: named by that disk, the one
// a link leads to.
bool onReadOnlyDisk(const ssq::PathReach& reach, const std::string& what) {
  if (!ssq::MadeOnReadOnlyDisk(reach)) return false;
  std::cerr << "make_db: "
            << ssq::ReadOnlyDiskText(what, reach, false, "编译没有新建任何文件。", "然后再编译。") << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_db schema.sql output.db [settings.ini]\n";
    return 2;
  }
  const fs::path database = argv[2];
  const fs::path settings = database.parent_path() / "settings.ini";
  // Both are looked at before anything is made, so that a stop leaves everything as it was.
  const ssq::PathReach databaseReach = ssq::ReachOf(database.string());
  const ssq::PathReach settingsReach = ssq::ReachOf(settings.string());
  const bool databaseBlocked = wayBlocked(databaseReach, "数据库文件");
  if ((argc > 3 && wayBlocked(settingsReach, "设置文件")) || databaseBlocked) {
    // A log beside the missing file is a leftover all the same: the file put back must not take it.
    if (databaseReach.kind == ssq::PathReach::LeadsNowhere) {
      const ssq::LeftoverLog log = ssq::MoveLeftoverLogAside(database.string());
      if (!log.notice.empty()) std::cerr << "make_db: " << log.notice << "\n";
    }
    return 1;
  }
  const bool databaseReadOnly = onReadOnlyDisk(databaseReach, "数据库文件");
  if ((argc > 3 && onReadOnlyDisk(settingsReach, "设置文件")) || databaseReadOnly) return 1;
  std::error_code ec;
  if (database.has_parent_path()) fs::create_directories(database.parent_path(), ec);
  // The settings first: a fresh database takes the password of the settings the program will read.
  if (argc > 3 && !provideSettings(argv[3], settings)) return 1;
  std::string problem;
  std::vector<const ssq::SettingKey*> unused;
  const ssq::Settings s = ssq::LoadSettings(argc > 3 ? settings.string() : std::string(), &problem, &unused);
  const bool passwordUnread = std::any_of(unused.begin(), unused.end(), [](const ssq::SettingKey* k) {
    return k->value == &ssq::Settings::dbPassword;
  });
  if (passwordUnread && databaseReach.kind != ssq::PathReach::Reached) {
    // A database keyed with the default password would not open once the settings are readable again.
    std::cerr << "make_db: " << problem << "\n";
    return 1;
  }
  return provideDatabase(argv[1], database, s.dbPassword) ? 0 : 1;
}
