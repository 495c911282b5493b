#pragma once
// What in the file system keeps the database file from being opened for reading and writing.
#include <string>

namespace ssq {

// What the user can do about a database file that is not this program's.
inline constexpr const char* kReplaceDatabase =
    "请换回本软件的数据库，或删除该文件后重新编译以生成新的数据库。";

// The message that names why the database file at path cannot be opened for reading and writing, or
// the empty text when nothing stands in the way. Looks before the database is opened, so that a refused
// start creates no file. A side file that an earlier run left without write permission is given back
// the database file's permissions when it belongs to the user; its contents stay.
std::string DatabaseFileProblem(const std::string& path);

}  // namespace ssq
