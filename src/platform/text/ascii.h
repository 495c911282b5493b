#pragma once
// Letters, digits, blanks and case of ASCII. Names of formulas, SQL, HTML, charsets and files are ASCII
// syntax: they are classified and folded the same whatever the process locale, and a byte of a UTF-8
// character is never a letter.
#include <string>
#include <string_view>

namespace ssq {

constexpr bool AsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr bool AsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool AsciiAlnum(char c) {
  return AsciiDigit(c) || AsciiLetter(c);
}

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool AsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string text);

// A non-empty text of digits only.
bool AsciiDigits(std::string_view text);

// Equal when ASCII letters are compared in either case; every other byte as it is.
bool SameNoCase(std::string_view a, std::string_view b);

}  // namespace ssq
