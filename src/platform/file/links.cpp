#include "platform/file/links.h"

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <utility>

namespace ssq {

namespace fs = std::filesystem;

namespace {

// The most links one path may pass through, as Linux allows.
constexpr int kMaxLinks = 40;

// A part of the path still to walk, and whether it came from the text of a link.
using Part = std::pair<fs::path, bool>;

void pushFront(std::deque<Part>& parts, const fs::path& path, bool fromLink) {
  std::deque<Part> added;
  for (const fs::path& part : path.relative_path()) added.emplace_back(part, fromLink);
  parts.insert(parts.begin(), added.begin(), added.end());
}

struct Walk {
  std::string target;         // empty when the links go round or cannot be read
  bool leadsNowhere = false;  // the first missing part was written in a link
};

Walk walk(const std::string& path) {
  std::error_code ec;
  const fs::path start = fs::absolute(path, ec);
  if (ec) return {};
  std::deque<Part> parts;
  pushFront(parts, start, false);
  fs::path done = start.root_path();  // holds no link
  bool missing = false;
  Walk w;
  int links = 0;
  while (!parts.empty()) {
    const auto [part, fromLink] = parts.front();
    parts.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    done /= part;
    struct stat st {};
    if (missing) continue;  // nothing below a missing part is there, links included
    if (::lstat(done.c_str(), &st) != 0) {
      missing = true;
      w.leadsNowhere = fromLink;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (++links > kMaxLinks) return {};
    const fs::path target = fs::read_symlink(done, ec);
    if (ec) return {};
    done = target.is_absolute() ? target.root_path() : done.parent_path();
    pushFront(parts, target, true);
  }
  w.target = done.lexically_normal().string();
  return w;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  return walk(path).target;
}

std::string MissingLinkTarget(const std::string& path) {
  const Walk w = walk(path);
  return w.leadsNowhere ? w.target : std::string();
}

std::string ShownWithTarget(const std::string& path, const std::string& target) {
  return path + "（它指向 " + target + "）";
}

}  // namespace ssq
