#include "platform/file/whole_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/file/links.h"

namespace ssq {

std::string SystemErrorText(int err) {
  const char* text = strerrordesc_np(err);
  return text ? text : "Unknown error " + std::to_string(err);
}

std::string ErrorCause(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return "当前用户没有权限";
    case ENOENT:
      return "文件或文件夹不存在";
    case EISDIR:
      return "该位置是一个文件夹，不是文件";
    case ENOTDIR:
      return "路径中有一项不是文件夹";
    case EROFS:
      return "磁盘是只读的";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case ELOOP:
      return "经过的符号链接太多，或者链接绕成了圈";
    case EFBIG:
      return "文件超过了系统允许的大小";
    case EIO:
      return "磁盘读写出错";
    case ENAMETOOLONG:
      return "路径太长";
    case ENOMEM:
      return "内存不足";
    default:
      return "系统错误 " + std::to_string(err) + "：" + SystemErrorText(err);
  }
}

std::string DatabaseErrorCause(int code, int systemErr, const std::string& text) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return ErrorCause(ENOSPC);
    case SQLITE_IOERR:
      return ErrorCause(systemErr ? systemErr : EIO);
    case SQLITE_READONLY:
      return "数据库文件是只读的";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库正被另一个程序锁定";
    case SQLITE_NOTADB:
      return "该文件不是数据库，或者密码不符";
    case SQLITE_CORRUPT:
      return "数据库文件已损坏";
    case SQLITE_CANTOPEN:
      return systemErr ? ErrorCause(systemErr) : "无法打开数据库文件";
    case SQLITE_NOMEM:
      return ErrorCause(ENOMEM);
    case SQLITE_CONSTRAINT:
      // A trigger's refusal is the schema's own text.
      if (code == SQLITE_CONSTRAINT_TRIGGER) return text;
      return "违反了数据库的约束（" + text + "）";
    default:
      break;
  }
  // The schema's faults, named by their table and column.
  if (const std::string table = "no such table: "; text.rfind(table, 0) == 0)
    return "数据库中没有表 " + text.substr(table.size());
  if (const std::string column = "no such column: "; text.rfind(column, 0) == 0)
    return "数据库中没有列 " + text.substr(column.size());
  if (const std::string has = " has no column named "; text.rfind("table ", 0) == 0) {
    if (const auto at = text.find(has); at != std::string::npos)
      return "数据库的表 " + text.substr(6, at - 6) + " 中没有列 " + text.substr(at + has.size());
  }
  return text;
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

FileType fileType(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return FileType::Regular;
    case S_IFDIR:
      return FileType::Folder;
    case S_IFIFO:
      return FileType::Fifo;
    case S_IFCHR:
      return FileType::CharDevice;
    case S_IFBLK:
      return FileType::BlockDevice;
    case S_IFSOCK:
      return FileType::Socket;
    default:
      return FileType::Other;
  }
}

// Why the file at the end of reach cannot be written, or the empty text; existing tells what stands there.
std::string writeRefusal(const PathReach& reach, bool exists, const struct stat& existing) {
  switch (reach.kind) {
    case PathReach::LeadsNowhere:
      return "它指向 " + reach.target + "，" + kLinkLeadsNowhere + "，没有新建任何文件";
    case PathReach::Unreachable:
      return UnreachableCause(reach);
    case PathReach::Reached:
    case PathReach::Missing:
      break;
  }
  if (!exists) return {};
  if (!S_ISREG(existing.st_mode))
    return (reach.linked ? "它指向 " + reach.target + "，那里" : std::string("该位置")) + "是一个" +
           FileTypeWords(fileType(existing.st_mode)) + "，不是文件";
  // A file that may not be written stays refused, as writing it in place would be.
  if (::access(reach.target.c_str(), W_OK) != 0) return ErrorCause(errno);
  return {};
}

}  // namespace

std::string FileTypeWords(FileType type) {
  switch (type) {
    case FileType::Fifo:
      return "命名管道（FIFO）";
    case FileType::CharDevice:
      return "字符设备";
    case FileType::BlockDevice:
      return "块设备";
    case FileType::Socket:
      return "套接字（socket）";
    case FileType::Folder:
      return "文件夹";
    case FileType::Regular:
    case FileType::Other:
      break;
  }
  return "特殊文件";
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& errMsg) {
  // Written where the links lead, beside that file, so that every link on the way stays a link.
  const PathReach reach = ReachOf(path);
  const std::string& target = reach.target;
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (std::string refusal = writeRefusal(reach, exists, existing); !refusal.empty()) {
    errMsg = std::move(refusal);
    return false;
  }
  std::string temp;
  int fd = -1;
  for (int k = 0; fd < 0 && k < 100; ++k) {
    temp = target + "." + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    errMsg = ErrorCause(errno);
    return false;
  }
  // A replaced file keeps its permissions.
  if (exists) ::fchmod(fd, existing.st_mode & 07777);
  bool ok = writeAll(fd, bytes);
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errMsg = ErrorCause(err ? err : EIO);
  }
  return ok;
}

namespace {

FileRead failed(int err) {
  return {FileRead::Failed, err, FileType::Regular};
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO without a writer would wait for one; what was opened is looked at before
  // anything is read from it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    // A socket cannot be opened at all (ENXIO): name what stands there rather than the error.
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return {FileRead::NotRegular, 0, fileType(st.st_mode)};
    return failed(err);
  }
  FileRead result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result = failed(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result = {FileRead::NotRegular, 0, fileType(st.st_mode)};
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    result.outcome = FileRead::TooLarge;
  } else {
    // One byte past the limit tells a file that grew since its size was taken.
    const std::uintmax_t most = std::max(maxBytes, maxBytes + 1);
    char buffer[65536];
    while (bytes.size() < most) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, most - bytes.size()));
      const ssize_t n = ::read(fd, buffer, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = failed(errno);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (result.ok() && bytes.size() > maxBytes) result.outcome = FileRead::TooLarge;
  }
  ::close(fd);
  if (!result.ok()) bytes.clear();
  return result;
}

}  // namespace ssq
