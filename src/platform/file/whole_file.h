#pragma once
// Writing a file whole or not at all.
#include <string>

namespace ssq {

// Writes bytes to a new file beside path and then puts it in path's place, so a failure half-way (a full
// disk, a size limit) leaves whatever path held before and no partial file. On failure returns false with
// the reason in errMsg.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& errMsg);

}  // namespace ssq
