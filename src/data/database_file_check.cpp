#include "data/database_file_check.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/db/connection.h"
#include "platform/file/links.h"
#include "platform/file/whole_file.h"

namespace ssq {

namespace {

namespace fs = std::filesystem;

const char* const kRestart = "然后重新启动本软件。";
const char* const kSideSuffixes[] = {"-wal", "-shm"};
// What a database left beside it: its log and the log's index, or the journal of an unfinished write.
const char* const kLeftoverSuffixes[] = {"-wal", "-shm", "-journal"};

std::string kindOf(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? "文件夹" : "特殊文件";
}

std::string nameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

// The database file as messages name it: the configured path, and where a link leads when it does.
struct Place {
  std::string path;  // as configured
  std::string real;  // where the file lies; its side files lie beside it
  bool linked() const { return real != path; }
  std::string shown() const { return linked() ? ShownWithTarget(path, real) : path; }
  std::string linkNote() const { return linked() ? "（数据库文件 " + path + " 指向 " + real + "）" : ""; }
};

Place placeOf(const std::string& path) {
  return {path, DatabaseLocation(path)};
}

// A side file of SQLite's write-ahead log the user cannot write blocks every open. One of the user's
// own gets the database file's permissions, as SQLite gives a side file it creates.
std::string sideFileProblem(const Place& place, const char* suffix, const struct stat& database) {
  const std::string side = place.real + suffix;
  struct stat st {};
  if (stat(side.c_str(), &st) != 0) return {};
  const std::string name = nameOf(side);
  if (!S_ISREG(st.st_mode))
    return "数据库文件旁的 " + name + " 是一个" + kindOf(st) + "，不是文件：" + side + place.linkNote() +
           "\n请移走它，" + kRestart;
  if (access(side.c_str(), R_OK | W_OK) == 0) return {};
  if (st.st_uid == geteuid() && chmod(side.c_str(), database.st_mode & 07777) == 0 &&
      access(side.c_str(), R_OK | W_OK) == 0)
    return {};
  return "数据库文件旁的 " + name + " 不可写：" + side + place.linkNote() +
         "\n它是以前运行时留下的，当前用户不能写它。请让当前用户可以读写它，" + kRestart;
}

// The nearest folder on the way to path that is something else, when one is.
std::string blockerOnTheWay(const std::string& path) {
  for (fs::path p = fs::path(path).parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? std::string() : p.string();
  }
  return {};
}

// A link to a disk that is not mounted is brought back, never replaced by a new database. A read-only
// disk is named, since nothing can be built there.
std::string missingFileProblem(const PathReach& reach) {
  if (MadeOnReadOnlyDisk(reach))
    return ReadOnlyDiskText("数据库文件", reach, false, "数据库文件不存在。",
                            std::string("再放回本软件的数据库，") + kRestart);
  std::string message =
      reach.kind == PathReach::LeadsNowhere
          ? UnreachableFileText(
                "数据库文件", reach, "",
                std::string(kRestart) + "不再使用那个文件时，请删除这个链接，再重新编译以生成新的数据库。")
          : "数据库文件不存在：" + reach.shown() + "\n请放回本软件的数据库，或重新编译以生成新的数据库。";
  const LeftoverLog log = MoveLeftoverLogAside(reach.path);
  if (!log.notice.empty()) message += "\n" + log.notice;
  return message;
}

// Names in a sentence: "a", "a 和 b", "a、b 和 c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " 和 " : "、") + names[i];
  return text;
}

bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Renames without replacing what is already there; false with errno set otherwise.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (exists(to)) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string DatabaseLocation(const std::string& path) {
  const std::string real = FollowLinks(path);
  // A path without links keeps the form it was given in, so messages name it as configured.
  std::error_code ec;
  return real.empty() || fs::absolute(path, ec).lexically_normal() == fs::path(real) ? path : real;
}

std::string ShownDatabasePath(const std::string& path) {
  return placeOf(path).shown();
}

std::string LogBeside(const std::string& path) {
  const std::string wal = DatabaseLocation(path) + "-wal";
  struct stat st {};
  return stat(wal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? wal : std::string();
}

LeftoverLog MoveLeftoverLogAside(const std::string& path) {
  const std::string base = DatabaseLocation(path);
  std::vector<std::string> sides;
  for (const char* suffix : kLeftoverSuffixes) {
    struct stat st {};
    if (lstat((base + suffix).c_str(), &st) == 0 && S_ISREG(st.st_mode)) sides.push_back(base + suffix);
  }
  if (sides.empty()) return {};
  const std::string folder = fs::path(base).parent_path().string();
  if (LogIndexInUse(base + "-shm"))
    return {"数据库文件旁的 " + nameOf(sides.front()) + " 正被一个运行中的本软件使用：" + sides.front() +
                "\n请先关闭它，然后再试。",
            true};
  // One free number for all, so that they stay together.
  std::string suffix = ".leftover";
  for (int n = 2;; ++n) {
    bool taken = false;
    for (const std::string& side : sides) taken = taken || exists(side + suffix);
    if (!taken) break;
    suffix = ".leftover-" + std::to_string(n);
  }
  std::vector<std::string> from, to;
  for (const std::string& side : sides) {
    if (!renameNoReplace(side, side + suffix))
      return {"数据库文件旁留下的 " + nameOf(side) + " 无法改名：" + side + "（" + ErrorCause(errno) +
                  "）\n它是以前的数据库留下的日志，会进入在这里新建的数据库。请把它移到别处（不要删除，"
                  "其中可能存有以前的数据），然后再试。",
              true};
    from.push_back(nameOf(side));
    to.push_back(nameOf(side) + suffix);
  }
  return {"数据库文件旁留下的 " + listed(from) + " 已改名为 " + listed(to) + "（在 " + folder +
              " 中）。这是以前的数据库留下的日志，可能存有以前的数据，改名后不会进入新的数据库。",
          false};
}

bool OpensWithoutItsLog(const std::string& path, const std::string& key) {
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "kavmora-check-XXXXXX").string();
  if (ec || !mkdtemp(folder.data())) return false;
  const std::string copy = folder + "/" + nameOf(path);
  bool opens = false;
  if (fs::copy_file(DatabaseLocation(path), copy, ec)) {
    Connection c;
    std::string err;
    opens = c.open(copy, key, err) && c.quickCheck(err);
  }
  fs::remove_all(folder, ec);
  return opens;
}

std::string ForeignLogMessage(const std::string& path) {
  const Place place = placeOf(path);
  const std::string name = nameOf(place.real);
  return "数据库文件旁的 " + name + "-wal 不是这个文件的日志：" + place.real + "-wal" + place.linkNote() +
         "\n数据库文件本身完好，与这个日志一起却读不通：日志可能是另一个数据库留下的，也可能是放回备份之前"
         "同一个数据库后来写下的。与它一起打开会损坏数据库。请把 " +
         name + "-wal 和 " + name + "-shm 改名或移到别处（不要删除，其中可能存有以前的数据），" + kRestart;
}

std::string DatabaseFileProblem(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    const int err = errno;
    PathReach reach = ReachOf(path);
    if (err == ENOENT && reach.kind != PathReach::Unreachable) return missingFileProblem(reach);
    // Through a link, named as the build and the settings name it.
    if (err == ENOTDIR && !reach.linked) {
      if (const std::string blocker = blockerOnTheWay(path); !blocker.empty())
        return "数据库文件无法访问：" + path + "\n它所在的文件夹的位置上是一个文件：" + blocker +
               "\n请移走这个文件，放回存放数据库的文件夹，" + kRestart;
    }
    if (reach.kind != PathReach::Unreachable) {  // the system saw what the walk did not
      reach.kind = PathReach::Unreachable;
      reach.err = err;
    }
    return UnreachableFileText("数据库文件", reach, "", kRestart);
  }
  // Nothing can be mended or built on a read-only disk.
  if (access(path.c_str(), W_OK) != 0 && errno == EROFS)
    return ReadOnlyDiskText("数据库文件", ReachOf(path), true, "", kRestart);
  const Place place = placeOf(path);
  const std::string shown = place.shown();
  if (!S_ISREG(st.st_mode))
    return "数据库文件的位置上是一个" + kindOf(st) + "，不是文件：" + shown +
           "\n请移走它，放回本软件的数据库，或重新编译以生成新的数据库。";
  // A second name (a hard link) is counted on the file itself, wherever links lead to it.
  if (st.st_nlink > 1) return SecondNameText(shown, place.real, "本软件没有打开它。", "");
  if (st.st_size == 0) return "数据库文件是空的：" + shown + "\n" + kReplaceDatabase;
  if (access(path.c_str(), R_OK) != 0)
    return "数据库文件不可读：" + shown + "\n请让当前用户可以读写该文件，" + kRestart;
  if (access(path.c_str(), W_OK) != 0) {
    return "数据库文件是只读的：" + shown + "\n请取消它的只读属性，让当前用户可以写它，" + kRestart;
  }
  const std::string name = nameOf(place.real);
  if (access(fs::path(place.real).parent_path().c_str(), W_OK | X_OK) != 0)
    return "数据库文件所在的文件夹不可写：" + shown + "\n本软件要在这个文件夹中建立 " + name + "-wal 和 " +
           name + "-shm。请让当前用户可以写这个文件夹，" + kRestart;
  for (const char* suffix : kSideSuffixes) {
    std::string problem = sideFileProblem(place, suffix, st);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace ssq
