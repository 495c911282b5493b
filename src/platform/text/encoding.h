#pragma once
#include <string>

namespace ssq {

// Convert between a named charset and UTF-8 (iconv). Bytes that cannot be converted are skipped.
std::string ToUtf8(const std::string& bytes, const std::string& charset);
std::string FromUtf8(const std::string& text, const std::string& charset);

}  // namespace ssq
