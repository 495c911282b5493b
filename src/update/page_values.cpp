/*
 * Checks text cut from web pages before anything is stored. Each parser returns false on malformed
 * input and leaves its output untouched, writing it only after every check has passed. The blank
 * removers prepare page text for matching. The ball parsers share smallNumber, so a one- or
 * two-digit field such as "7" or "07" is accepted and "007" is not.
 */
#include "update/page_values.h"

#include <algorithm>
#include <cstring>

#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/text/ascii.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// A small whole number of one or two digits.
bool smallNumber(const std::string& text, int& n) {
  // The size check comes first, so stoi only ever sees at most two characters.
  if (text.size() > 2 || !AsciiDigits(text)) return false;
  n = std::stoi(text);
  return true;
}

// Keeps only the characters not found in chars. strchr also matches the terminating NUL, so an
// embedded NUL character is dropped as well.
std::string removeChars(const std::string& text, const char* chars) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!std::strchr(chars, c)) out += c;
  return out;
}

}  // namespace

std::string RemoveLineBreaks(const std::string& text) {
  return removeChars(text, "\r\n");
}

std::string RemoveBlanks(const std::string& text) {
  return removeChars(text, "\r\n\t ");
}

// "1,234,567" splits into "1", "234" and "567", which are joined to 1234567. "12,34" fails because
// a later group is not three digits, and "1234,567" fails because the first group is too long. The
// 18-digit limit keeps stoll within the range of long long.
bool ParseDigits(const std::string& text, long long& value) {
  std::vector<std::string> groups = Split(text, ",");
  if (!AsciiDigits(groups[0]) || (groups.size() > 1 && groups[0].size() > 3)) return false;
  for (std::size_t i = 1; i < groups.size(); ++i)
    if (groups[i].size() != 3 || !AsciiDigits(groups[i])) return false;
  std::string digits = Join(groups, "");
  if (digits.size() > 18) return false;
  value = std::stoll(digits);
  return true;
}

// 2003001 passes. 2002999 is below the first issue, and 2011000 has draw 000, so both are refused.
bool ParseIssue(const std::string& text, int& issue) {
  if (text.size() != 7 || !AsciiDigits(text)) return false;
  int n = std::stoi(text);
  if (n < 2003001 || n % 1000 == 0) return false;
  issue = n;
  return true;
}

// "2011年9月8日" becomes "2011-9-8" before ParseDate. The character check then refuses any other text
// that ParseDate might have accepted.
bool ParsePageDate(const std::string& text, CivilDate& date) {
  std::string s = ReplaceAll(ReplaceAll(text, "年", "-"), "月", "-");
  s = RemoveBlanks(ReplaceAll(s, "日", ""));
  CivilDate d;
  if (!ParseDate(s, d) || s.find_first_not_of("0123456789-/") != std::string::npos) return false;
  if (d.year < 2003 || d.year > 2100) return false;
  date = d;
  return true;
}

// "+" becomes ",", so "01,05,12,20,28,33+07" gives seven items, and exactly one "+" is required.
bool ParseDrawNumbers(const std::string& text, std::array<int, 6>& reds, int& blue) {
  std::vector<std::string> items = Split(RemoveBlanks(ReplaceAll(text, "+", ",")), ",");
  if (items.size() != 7 || std::count(text.begin(), text.end(), '+') != 1) return false;
  std::array<int, 6> r{};
  for (int i = 0; i < 6; ++i)
    if (!smallNumber(items[i], r[i]) || r[i] < 1 || r[i] > 33) return false;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j)
      if (r[i] == r[j]) return false;
  int b = 0;
  if (!smallNumber(items[6], b) || b < 1 || b > 16) return false;
  // the "+" stands before the blue, not among the reds
  if (text.find('+') < text.rfind(',')) return false;
  reds = r;
  blue = b;
  return true;
}

// Sorted copies are compared so that any order of the draw's reds matches. adjacent_find refuses a
// repeat such as 5,5. DrawText keeps the page's order.
bool ParseBallOrder(const std::vector<std::string>& items, const std::array<int, 6>& drawReds,
                    std::string& order) {
  if (items.size() != 6) return false;
  std::array<int, 6> r{};
  for (int i = 0; i < 6; ++i)
    if (!smallNumber(items[i], r[i])) return false;
  std::array<int, 6> sorted = r, wanted = drawReds;
  std::sort(sorted.begin(), sorted.end());
  std::sort(wanted.begin(), wanted.end());
  if (sorted != wanted || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  order = DrawText(r);
  return true;
}

}  // namespace ssq
