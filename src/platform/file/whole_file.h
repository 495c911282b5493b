#pragma once
// Reading and writing a file whole.
#include <string>

namespace ssq {

// Writes bytes to a new file beside path and then puts it in path's place, so a failure half-way (a full
// disk, a size limit) leaves whatever path held before and no partial file. On failure returns false with
// the reason in errMsg.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& errMsg);

// The system's text of an error number as the "C" locale words it (strerror's follows the process locale).
std::string SystemErrorText(int err);

// Reads the file at path whole into bytes. On failure returns false with the errno value in err: ENOENT
// when nothing is there, EISDIR for a folder. A FIFO without a writer reads as empty rather than waiting.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& err);

}  // namespace ssq
