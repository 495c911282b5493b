/*
 * Folds and compares ASCII text byte by byte, leaving every other byte, UTF-8 included, as it is.
 */
#include "platform/text/ascii.h"

#include <algorithm>

namespace ssq {

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = AsciiLower(c);  // stores only what changes
  return text;
}

bool AsciiDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return AsciiDigit(c); });
}

bool SameNoCase(std::string_view a, std::string_view b) {
  // Texts of different lengths are never equal, because the four-iterator std::equal checks sizes
  // first.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace ssq
