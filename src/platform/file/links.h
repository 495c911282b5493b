#pragma once
// Where a path leads through symbolic links.
#include <string>

namespace ssq {

// How a path is reached through its folders and symbolic links, as the system follows them: a relative
// link from the folder that holds it, a link to a link on to the end.
struct PathReach {
  enum Kind {
    Reached,       // something stands at the end
    Missing,       // nothing stands at the end, and no link on the way leads to something missing
    LeadsNowhere,  // a link on the way leads to something missing (a disk that is not mounted, a file moved)
    Unreachable,   // the system cannot follow the way: err holds why (ELOOP, EACCES, ENOTDIR)
  };
  Kind kind = Reached;
  int err = 0;
  std::string path;    // as given
  std::string target;  // the absolute path it leads to, what is not there kept as written; empty when the
                       // links go round in a circle or are too many
  std::string closedFolder;  // the folder the user may not enter, when that is what stops the way
  std::string notFolder;     // what stands where the way needs a folder (ENOTDIR), where links led
  bool linked = false;       // a symbolic link lies on the way
  // The path as messages name it: where it leads as well, when a link lies on the way and that is known.
  std::string shown() const;
};
PathReach ReachOf(const std::string& path);

// Where path leads once every link on the way is followed (ReachOf's target).
std::string FollowLinks(const std::string& path);

// A path reached through a link as messages name it: the path, then where it leads.
std::string ShownWithTarget(const std::string& path, const std::string& target);

// Why a file reached through a link is missing, and what brings it back, for messages.
inline constexpr const char* kLinkLeadsNowhere = "这个链接指向的文件不在那里";
inline constexpr const char* kBringBackTarget = "请接上那个文件所在的磁盘，或把它放回那里";

// What the user can do about a way that cannot be followed (Unreachable), for messages.
std::string UnreachableRemedy(const PathReach& reach);

// Why a way cannot be followed (Unreachable), for messages: ErrorCause's words, and through a link, the
// file that stands where a folder should be.
std::string UnreachableCause(const PathReach& reach);

// True when a file still missing at reach (Missing) would be made on a read-only disk: that of the
// nearest folder on the way that is there, where the links lead.
bool MadeOnReadOnlyDisk(const PathReach& reach);

// The message on a file (what: "数据库文件", "设置文件") whose way through links cannot be followed
// (LeadsNowhere or Unreachable): the file as shown, the cause, then note, what the user can do, and
// then. The build and the start-up word every such way alike and differ only in note and then.
std::string UnreachableFileText(const std::string& what, const PathReach& reach, const std::string& note,
                                const std::string& then);

// The message on a file (what) on a read-only disk, named by where the file lies: through a link, the
// disk of the target. exists: the file is there to be moved, not still to be made.
std::string ReadOnlyDiskText(const std::string& what, const PathReach& reach, bool exists,
                             const std::string& note, const std::string& then);

}  // namespace ssq
