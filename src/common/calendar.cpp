/*
 * Converts between Gregorian dates and a day count from 1970-01-01, and builds weekday, validity,
 * formatting and text parsing on it. AddDays and Weekday go through DaysFromCivil, and ParseDate
 * checks its fields with IsValidDate before it writes its result.
 */
#include "common/calendar.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/text/ascii.h"

namespace ssq {

long DaysFromCivil(const CivilDate& d) {
  // Years are counted from March so that the leap day ends the year, which puts January and
  // February in the year before; 400-year eras of 146097 days are floored toward minus infinity
  // for negative years.
  int y = d.year - (d.month <= 2);
  long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Example: 2000-03-01 has era 5, yoe 0 and doy 0, giving 5 × 146097 − 719468 = 11017 days.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

CivilDate CivilFromDays(long z) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = static_cast<long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned d = doy - (153 * mp + 2) / 5 + 1;
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // The month count starts at March, so a January or February result belongs to the following
  // year.
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

CivilDate AddDays(const CivilDate& d, long days) {
  return CivilFromDays(DaysFromCivil(d) + days);
}

int Weekday(const CivilDate& d) {
  long z = DaysFromCivil(d);  // 1970-01-01 was a Thursday (5)
  long w = (z + 4) % 7;       // 0 = Sunday
  // Before 1970 the remainder can be negative: z = −5 gives −1, which becomes 6, so the result is
  // 7 (Saturday).
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int max = len[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= max;
}

std::string FormatDate(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

namespace {

bool allBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), AsciiSpace);
}

// Reads min to max digits at i into n.
bool readDigits(std::string_view s, std::size_t& i, std::size_t min, std::size_t max, int& n) {
  std::size_t k = 0;
  n = 0;
  for (; k < max && i < s.size() && AsciiDigit(s[i]); ++k, ++i) n = n * 10 + (s[i] - '0');
  return k >= min;
}

}  // namespace

bool ParseDate(const std::string& text, CivilDate& out) {
  // Blanks, y-m-d (or /), then optionally a time after a blank or "T" on the same line, then blanks.
  const std::string_view s(text);
  std::size_t i = 0;
  while (i < s.size() && AsciiSpace(s[i])) ++i;
  int y = 0, mo = 0, d = 0;
  // Consumes one '-' or '/' and yields true, so the two separators may differ, as in "2024-1/5".
  auto separator = [&] { return i < s.size() && (s[i] == '-' || s[i] == '/') && ++i; };
  if (!readDigits(s, i, 4, 4, y) || !separator() || !readDigits(s, i, 1, 2, mo) || !separator() ||
      !readDigits(s, i, 1, 2, d))
    return false;
  const std::string_view rest = s.substr(i);
  // What is left must be blank, or start with a blank or T and hold only blanks from its first
  // line break on; the time text itself is not checked, so "2024-01-05 x" parses.
  const bool timeFollows = !rest.empty() && (rest[0] == ' ' || rest[0] == 'T' || rest[0] == 't');
  if (!allBlank(rest) && !(timeFollows && allBlank(rest.substr(std::min(rest.find('\n'), rest.size())))))
    return false;
  if (!IsValidDate(y, mo, d)) return false;
  out = CivilDate{y, mo, d};
  return true;
}

}  // namespace ssq
