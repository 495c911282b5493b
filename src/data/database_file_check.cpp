#include "data/database_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ssq {

namespace {

const char* const kRestart = "然后重新启动本软件。";

std::string kindOf(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? "文件夹" : "特殊文件";
}

// A side file of SQLite's write-ahead log the user cannot write blocks every open. One of the user's
// own gets the database file's permissions, as SQLite gives a side file it creates.
std::string sideFileProblem(const std::string& side, const struct stat& database) {
  struct stat st {};
  if (stat(side.c_str(), &st) != 0) return {};
  const std::string name = std::filesystem::path(side).filename().string();
  if (!S_ISREG(st.st_mode))
    return "数据库文件旁的 " + name + " 是一个" + kindOf(st) + "，不是文件：" + side + "\n请移走它，" +
           kRestart;
  if (access(side.c_str(), R_OK | W_OK) == 0) return {};
  if (st.st_uid == geteuid() && chmod(side.c_str(), database.st_mode & 07777) == 0 &&
      access(side.c_str(), R_OK | W_OK) == 0)
    return {};
  return "数据库文件旁的 " + name + " 不可写：" + side +
         "\n它是以前运行时留下的，当前用户不能写它。请让当前用户可以读写它，" + kRestart;
}

}  // namespace

std::string DatabaseFileProblem(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT)
      return "数据库文件不存在：" + path + "\n请放回本软件的数据库，或重新编译以生成新的数据库。";
    return "数据库文件无法访问：" + path + "\n请检查它所在的文件夹是否存在、当前用户能否进入，" + kRestart;
  }
  if (!S_ISREG(st.st_mode))
    return "数据库文件的位置上是一个" + kindOf(st) + "，不是文件：" + path +
           "\n请移走它，放回本软件的数据库，或重新编译以生成新的数据库。";
  if (st.st_size == 0) return "数据库文件是空的：" + path + "\n" + kReplaceDatabase;
  if (access(path.c_str(), R_OK) != 0)
    return "数据库文件不可读：" + path + "\n请让当前用户可以读写该文件，" + kRestart;
  if (access(path.c_str(), W_OK) != 0) {
    if (errno == EROFS)
      return "数据库文件所在的磁盘是只读的：" + path + "\n请把本软件放到可以写入的磁盘上，" + kRestart;
    return "数据库文件是只读的：" + path + "\n请取消它的只读属性，让当前用户可以写它，" + kRestart;
  }
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  if (access(file.parent_path().c_str(), W_OK | X_OK) != 0)
    return "数据库文件所在的文件夹不可写：" + path + "\n本软件要在这个文件夹中建立 " + name + "-wal 和 " +
           name + "-shm。请让当前用户可以写这个文件夹，" + kRestart;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string problem = sideFileProblem(path + suffix, st);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace ssq
