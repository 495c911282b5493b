/*
 * Walks a path one part at a time as the kernel resolves it, following each symbolic link, to
 * learn the file it leads to, whether a link was passed and why the walk stopped. A link's text is
 * pushed before the parts still to walk, marked as coming from a link; the other functions turn
 * the resulting PathReach into texts for the user.
 */
#include "platform/file/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <utility>

#include "platform/file/whole_file.h"

namespace ssq {

namespace fs = std::filesystem;

namespace {

// The most links one path may pass through, as Linux allows.
constexpr int kMaxLinks = 40;

// A part of the path still to walk, and whether it came from the text of a link.
using Part = std::pair<fs::path, bool>;

// Keeps order: a link to a/b met before c leaves a, b, c; relative_path drops the root, which the
// caller sets.
void pushFront(std::deque<Part>& parts, const fs::path& path, bool fromLink) {
  std::deque<Part> added;
  for (const fs::path& part : path.relative_path()) added.emplace_back(part, fromLink);
  parts.insert(parts.begin(), added.begin(), added.end());
}

}  // namespace

PathReach ReachOf(const std::string& path) {
  PathReach r;
  r.path = path;
  std::error_code ec;
  const fs::path start = fs::absolute(path, ec);
  if (ec) {
    r.kind = PathReach::Unreachable;
    r.err = ec.value();
    return r;
  }
  std::deque<Part> parts;
  pushFront(parts, start, false);
  fs::path done = start.root_path();  // holds no link
  bool stopped = false;               // nothing below is looked at: it is missing or cannot be reached
  int links = 0;
  while (!parts.empty()) {
    const auto [part, fromLink] = parts.front();
    parts.pop_front();
    if (part.empty() || part == ".") continue;
    // done is free of links, so '..' goes up from a link's target, not from the link itself.
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    done /= part;
    struct stat st {};
    // After a stop the remaining parts still extend done, so target names the whole path past a
    // missing folder.
    if (stopped) continue;  // kept as written
    if (::lstat(done.c_str(), &st) != 0) {
      stopped = true;
      // A missing part taken from a link's text means that link points at nothing.
      if (errno == ENOENT) {
        r.kind = fromLink ? PathReach::LeadsNowhere : PathReach::Missing;
      } else {
        r.kind = PathReach::Unreachable;
        r.err = errno;
        if (errno == EACCES) r.closedFolder = done.parent_path().string();
        if (errno == ENOTDIR) r.notFolder = done.parent_path().string();
      }
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    r.linked = true;
    const fs::path target = fs::read_symlink(done, ec);
    // More than kMaxLinks, as a loop of links gives, ends the walk with ELOOP.
    if (++links > kMaxLinks || ec) {
      r.kind = PathReach::Unreachable;
      r.err = ec ? ec.value() : ELOOP;
      return r;
    }
    // A relative target continues from the link's folder: /d/l pointing to x continues at /d/x.
    done = target.is_absolute() ? target.root_path() : done.parent_path();
    pushFront(parts, target, true);
  }
  r.target = done.lexically_normal().string();
  return r;
}

std::string PathReach::shown() const {
  return linked && !target.empty() ? ShownWithTarget(path, target) : path;
}

std::string FollowLinks(const std::string& path) {
  return ReachOf(path).target;
}

std::string ShownWithTarget(const std::string& path, const std::string& target) {
  return path + "（它指向 " + target + "）";
}

std::string UnreachableRemedy(const PathReach& reach) {
  // Only a permission error names the closed folder.
  if (reach.err != EACCES && reach.err != EPERM) return "请检查通往它的文件夹和链接";
  // Through a link the user may not know which folder that is.
  return reach.linked && !reach.closedFolder.empty() ? "请让当前用户可以进入文件夹 " + reach.closedFolder
                                                     : "请让当前用户可以进入它所在的文件夹";
}

std::string UnreachableCause(const PathReach& reach) {
  if (reach.err == ENOTDIR && reach.linked && !reach.notFolder.empty())
    return "路径中的 " + reach.notFolder + " 是一个文件，不是文件夹";
  return ErrorCause(reach.err);
}

bool MadeOnReadOnlyDisk(const PathReach& reach) {
  if (reach.kind != PathReach::Missing) return false;
  fs::path folder = fs::path(reach.target).parent_path();
  std::error_code ec;
  while (!fs::exists(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
  return ::access(folder.c_str(), W_OK) != 0 && errno == EROFS;
}

std::string UnreachableFileText(const std::string& what, const PathReach& reach, const std::string& note,
                                const std::string& then) {
  if (reach.kind == PathReach::LeadsNowhere)
    return what + "不存在：" + reach.shown() + "\n" + kLinkLeadsNowhere + "。" + note + kBringBackTarget +
           "，" + then;
  return what + "无法访问：" + reach.shown() + "\n" + UnreachableCause(reach) + "。" + note +
         UnreachableRemedy(reach) + "，" + then;
}

std::string ReadOnlyDiskText(const std::string& what, const PathReach& reach, bool exists,
                             const std::string& note, const std::string& then) {
  // Without a link the path is shown and the advice is to move the program; through a link the
  // target's disk is named.
  if (!reach.linked || reach.target.empty())
    return what + "所在的磁盘是只读的：" + reach.path + "\n" + note + "请把本软件放到可以写入的磁盘上，" +
           then;
  return what + "所在的磁盘是只读的：" + reach.shown() + "\n" + note + "请让 " + reach.target +
         " 所在的磁盘可以写入，或" +
         (exists ? "把这个文件移到可以写入的磁盘上并让链接指向那里，" : "让链接指向可以写入的磁盘，") + then;
}

}  // namespace ssq
