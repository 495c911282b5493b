/*
 * Turns full-width characters typed by a Chinese input method into ASCII, matching one three-byte
 * UTF-8 sequence at a time and copying every other byte as it is. A bit set of readings decides
 * whether "。" and "《" "》" convert too. The three public functions differ only in the reading they
 * pass, and TrimTyped strips blanks and ideographic spaces from both ends.
 */
#include "platform/text/typed_text.h"

#include <string_view>

namespace ssq {

namespace {

enum Reading : unsigned { kWhole = 0, kPoint = 1, kAngles = 2 };

// The ASCII twin of the three-byte character at the start of rest, or 0 when it has none in this reading.
char asciiTwin(std::string_view rest, unsigned reading) {
  if (rest.size() < 3) return 0;
  const auto b0 = static_cast<unsigned char>(rest[0]), b1 = static_cast<unsigned char>(rest[1]),
             b2 = static_cast<unsigned char>(rest[2]);
  // U+FF01..U+FF3F is EF BC 81..BF, U+FF40..U+FF5E is EF BD 80..9E; each lies 0xFEE0 above its twin.
  if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) return static_cast<char>(b2 - 0x60);
  // Example: "ａ" is EF BD 81, and 0x81 - 0x20 = 0x61, "a".
  if (b0 == 0xEF && b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) return static_cast<char>(b2 - 0x20);
  if (b0 != 0xE3 || b1 != 0x80) return 0;
  switch (b2) {
    case 0x80:  // ideographic space
      return ' ';
    case 0x81:  // "、"
      return ',';
    case 0x82:  // "。"
      return reading & kPoint ? '.' : 0;
    case 0x8A:  // "《"
      return reading & kAngles ? '<' : 0;
    case 0x8B:  // "》"
      return reading & kAngles ? '>' : 0;
    default:
      return 0;
  }
}

std::string asciiForms(const std::string& typed, unsigned reading) {
  std::string out;
  out.reserve(typed.size());
  std::size_t i = 0;
  while (i < typed.size()) {
    // A byte with no twin is copied alone, so other multi-byte characters pass through unchanged
    // byte by byte.
    if (const char twin = asciiTwin(std::string_view(typed).substr(i), reading)) {
      out += twin;
      i += 3;
    } else {
      out += typed[i++];
    }
  }
  return out;
}

constexpr std::string_view kIdeographicSpace = "\u3000";

}  // namespace

std::string TypedNumbers(const std::string& typed) {
  return asciiForms(typed, kWhole);
}

std::string TypedDecimal(const std::string& typed) {
  return asciiForms(typed, kPoint);
}

std::string TypedComparison(const std::string& typed) {
  return asciiForms(typed, kAngles);
}

std::string TrimTyped(const std::string& text) {
  std::string_view t = text;
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    if (t.starts_with(' ') || t.starts_with(kIdeographicSpace)) {
      t.remove_prefix(t[0] == ' ' ? 1 : kIdeographicSpace.size());
      trimmed = true;
    }
    if (t.ends_with(' ') || t.ends_with(kIdeographicSpace)) {
      t.remove_suffix(t.back() == ' ' ? 1 : kIdeographicSpace.size());
      trimmed = true;
    }
  }
  return std::string(t);
}

}  // namespace ssq
