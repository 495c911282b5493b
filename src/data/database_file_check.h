#pragma once
// What in the file system keeps the database file from being opened for reading and writing.
#include <string>

namespace ssq {

// What the user can do about a database file that is not this program's.
inline constexpr const char* kReplaceDatabase =
    "请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";

// The message that names why the database file at path cannot be opened for reading and writing, or
// the empty text when nothing stands in the way; a file with a second name (a hard link) is refused too.
// Looks before the database is opened, so that a refused start creates no file, and looks where a
// symbolic link leads, since SQLite keeps its side files there. A side file that an earlier run left
// without write permission is given back the database file's permissions when it belongs to the user;
// its contents stay. A log left beside a missing file is moved aside (MoveLeftoverLogAside) and the
// message says so.
std::string DatabaseFileProblem(const std::string& path);

// Where the database file at path really lies: symbolic links followed; path itself when it cannot be
// resolved.
std::string DatabaseLocation(const std::string& path);

// The database file's path as messages name it: as configured, and where a link leads when it does.
std::string ShownDatabasePath(const std::string& path);

// The write-ahead log beside the database file at path when it holds anything, else the empty text.
std::string LogBeside(const std::string& path);

// A write-ahead log or a rollback journal left beside a database file that is not there belongs to no
// database: a new file there would take its pages. Renames the -wal, -shm and -journal beside path to free
// names (never deletes them: they may hold someone's rows) unless a running program still uses the log. A
// -journal beside a file that is there is left to SQLite, which rolls that file's unfinished write back.
struct LeftoverLog {
  std::string notice;  // what was moved, or why not; empty when there was nothing
  bool stays = false;  // they stay where they are: a running program holds them, or they cannot be moved
};
LeftoverLog MoveLeftoverLogAside(const std::string& path);

// True when the database file at path, without the log beside it, opens with key and reads through.
// Works on a copy in a temporary folder, so the file and its side files stay as they are.
bool OpensWithoutItsLog(const std::string& path, const std::string& key);

// The refusal of a log that keeps an otherwise sound database file from opening.
std::string ForeignLogMessage(const std::string& path);

}  // namespace ssq
