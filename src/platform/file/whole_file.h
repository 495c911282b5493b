#pragma once
// Reading and writing a file whole.
#include <cstdint>
#include <string>

namespace ssq {

// Writes bytes to the file path leads to, every symbolic link on the way followed, and the links stay: a
// new file beside that one is put in its place, so a failure half-way (a full disk, a size limit) leaves
// whatever it held before and no partial file. A link that leads nowhere, a way that cannot be followed,
// and something other than a file at the end are refused, and nothing is created. On failure returns
// false with the cause in errMsg, worded by ErrorCause (where a link leads, when that is the cause).
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& errMsg);

// The system's text of an error number as the "C" locale words it (strerror's follows the process locale).
std::string SystemErrorText(int err);

// The cause an error number stands for, in words for a message ("当前用户没有权限", "磁盘是只读的");
// an error without words of its own is named by its number and the system's text.
std::string ErrorCause(int err);

// The cause of a failure SQLite reports (its extended result code, the system's error number behind it,
// its own text), in words for a message: an I/O error as ErrorCause words the system's number. SQLite's
// text follows only where no words fit, such as the name of a constraint.
std::string DatabaseErrorCause(int code, int systemErr, const std::string& text);

// What stands at a path, after symbolic links.
enum class FileType { Regular, Folder, Fifo, CharDevice, BlockDevice, Socket, Other };

// How a read of a whole file went.
struct FileRead {
  enum Outcome {
    Read,        // bytes hold the whole file
    Failed,      // the system refused: err holds the errno value (ENOENT when nothing is there)
    NotRegular,  // type is what stands there instead of a file; nothing was read from it
    TooLarge,    // a file over the size asked for; not read beyond it
  };
  Outcome outcome = Read;
  int err = 0;
  FileType type = FileType::Regular;
  bool ok() const { return outcome == Read; }
};

// What stands there, in words for a message ("字符设备", "命名管道（FIFO）").
std::string FileTypeWords(FileType type);

// Reads the regular file at path whole into bytes when it holds at most maxBytes. Anything else is
// refused at once, without waiting or reading on: a folder, a FIFO (even one without a writer), a
// device such as /dev/zero, a socket. bytes is empty unless the file was read.
FileRead ReadWholeFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes);

}  // namespace ssq
