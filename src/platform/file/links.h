#pragma once
// Where a path leads through symbolic links.
#include <string>

namespace ssq {

// The absolute path that path leads to once every symbolic link on the way is followed, as the system
// follows them: a relative link from the folder that holds it, a link to a link on to the end. What is
// missing is kept as written, so a link to a disk that is not mounted still names where it leads. The
// empty text when the links go round in a circle or are too many.
std::string FollowLinks(const std::string& path);

// Where path leads when a symbolic link on the way leads to something missing (a disk that is not
// mounted, a file moved away); the empty text otherwise, also when path itself is simply missing in
// a folder reached through a link.
std::string MissingLinkTarget(const std::string& path);

// A path reached through a link as messages name it: the path, then where it leads.
std::string ShownWithTarget(const std::string& path, const std::string& target);

// Why a file reached through a link is missing, and what brings it back, for messages.
inline constexpr const char* kLinkLeadsNowhere = "这个链接指向的文件不在那里";
inline constexpr const char* kBringBackTarget = "请接上那个文件所在的磁盘，或把它放回那里";

}  // namespace ssq
