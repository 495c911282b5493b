#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ssq {

// Convert between a named charset and UTF-8 (iconv). ToUtf8 gives valid UTF-8: each byte that cannot be
// converted becomes U+FFFD. FromUtf8 skips what the charset cannot hold.
std::string ToUtf8(const std::string& bytes, const std::string& charset);
std::string FromUtf8(const std::string& text, const std::string& charset);

// One step through UTF-8 text: the bytes of the character at a position, or of the broken start of one
// (at least one byte), which counts as one character.
struct Utf8Step {
  std::size_t size = 1;
  bool valid = true;
};
Utf8Step Utf8StepAt(std::string_view text, std::size_t at);

// The text as valid UTF-8: every broken sequence becomes U+FFFD; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace ssq
