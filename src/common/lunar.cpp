#include "common/lunar.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "platform/text/ascii.h"

namespace ssq {

namespace {

constexpr int kFirstYear = 1899;

// One code per lunar year from 1899 on.
// Twelve codes differ from the table commonly published: 1915 B5400D6, 1916 D6A00CB, 1920 49700DC,
// 1955 457137C, 1989 95700CE, 2013 AD500D2, 2025 A6E0681, 2033 4AF0B83, 2057 6B200CC, 2065 DA500CD,
// 2068 A6D00CB, 2078 A5B00D4. Each was checked against the new moons and solar terms computed
// astronomically (month lengths, leap month, new-year day) and follows them where the published ones
// do not; this moves the lunar day of real draws (2013-06, 2025-04/05). The tests check that every
// year's months add up to the days until the next new year.
// clang-format off
constexpr std::array<std::string_view, 202> kYearCodes = {
    /* 1899 */ "AB500D2", "4BD0883", "4AE00DB", "A5700D0", "54D0581", "D2600D8", "D9500CC", "655147D",
    /* 1907 */ "56A00D5", "9AD00CA", "55D027A", "4AE00D2", "A5B0682", "A4D00DA", "D2500CE", "D25157E",
    /* 1915 */ "B5400D6", "D6A00CB", "ADA027B", "95B00D3", "49717C9", "49700DC", "A4B00D0", "B4B0580",
    /* 1923 */ "6A500D8", "6D400CD", "AB5147C", "2B600D5", "95700CA", "52F027B", "49700D2", "6560682",
    /* 1931 */ "D4A00D9", "EA500CE", "6A9157E", "5AD00D6", "2B600CC", "86E137C", "92E00D3", "C8D1783",
    /* 1939 */ "C9500DB", "D4A00D0", "D8A167F", "B5500D7", "56A00CD", "A5B147D", "25D00D5", "92D00CA",
    /* 1947 */ "D2B027A", "A9500D2", "B550781", "6CA00D9", "B5500CE", "535157F", "4DA00D6", "A5B00CB",
    /* 1955 */ "457137C", "52B00D4", "A9A0883", "E9500DA", "6AA00D0", "AEA0680", "AB500D7", "4B600CD",
    /* 1963 */ "AAE047D", "A5700D5", "52600CA", "F260379", "D9500D1", "5B50782", "56A00D9", "96D00CE",
    /* 1971 */ "4DD057F", "4AD00D7", "A4D00CB", "D4D047B", "D2500D3", "D550883", "B5400DA", "B6A00CF",
    /* 1979 */ "95A1680", "95B00D8", "49B00CD", "A97047D", "A4B00D5", "B270ACA", "6A500DC", "6D400D1",
    /* 1987 */ "AF40681", "AB600D9", "95700CE", "4AF057F", "49700D7", "64B00CC", "74A037B", "EA500D2",
    /* 1995 */ "6B50883", "5AC00DB", "AB600CF", "96D0580", "92E00D8", "C9600CD", "D95047C", "D4A00D4",
    /* 2003 */ "DA500C9", "755027A", "56A00D1", "ABB0781", "25D00DA", "92D00CF", "CAB057E", "A9500D6",
    /* 2011 */ "B4A00CB", "BAA047B", "AD500D2", "55D0983", "4BA00DB", "A5B00D0", "5171680", "52B00D8",
    /* 2019 */ "A9300CD", "795047D", "6AA00D4", "AD500C9", "5B5027A", "4B600D2", "A6E0681", "A4E00D9",
    /* 2027 */ "D2600CE", "EA6057E", "D5300D5", "5AA00CB", "76A037B", "96D00D3", "4AF0B83", "4AD00DB",
    /* 2035 */ "A4D00D0", "D0B1680", "D2500D7", "D5200CC", "DD4057C", "B5A00D4", "56D00C9", "55B027A",
    /* 2043 */ "49B00D2", "A570782", "A4B00D9", "AA500CE", "B25157E", "6D200D6", "ADA00CA", "4B6137B",
    /* 2051 */ "93700D3", "49F08C9", "49700DB", "64B00D0", "68A1680", "EA500D7", "6B200CC", "A6C147C",
    /* 2059 */ "AAE00D4", "92E00CA", "D2E0379", "C9600D1", "D550781", "D4A00D9", "DA500CD", "5D5057E",
    /* 2067 */ "56A00D6", "A6D00CB", "55D047B", "52D00D3", "A9B0883", "A9500DB", "B4A00CF", "B6A067F",
    /* 2075 */ "AD500D7", "55A00CD", "ABA047C", "A5B00D4", "52B00CA", "B27037A", "69300D1", "7330781",
    /* 2083 */ "6AA00D9", "AD500CE", "4B5157E", "4B600D6", "A5700CB", "54E047C", "D1600D2", "E960882",
    /* 2091 */ "D5200DA", "DAA00CF", "6AA167F", "56D00D7", "4AE00CD", "A9D047D", "A2D00D4", "D1500C9",
    /* 2099 */ "F250279", "D5200D1",
};
// clang-format on

constexpr int kLastYear = kFirstYear + static_cast<int>(kYearCodes.size()) - 1;

// Month names 正 to 腊, one UTF-8 character each.
constexpr std::array<std::string_view, 12> kMonthNames = {"正", "二", "三", "四", "五", "六",
                                                          "七", "八", "九", "十", "冬", "腊"};
constexpr std::string_view kLeapMark = "闰";
constexpr std::string_view kMonthWord = "月";

int hexDigit(char c) {
  if (AsciiDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int decimal(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::string YlYearCode(int lunarYear) {
  if (lunarYear < kFirstYear || lunarYear > kLastYear) return {};
  return std::string(kYearCodes[lunarYear - kFirstYear]);
}

std::string UnpackYlYear(const std::string& code) {
  if (code.size() != 7) return {};
  for (char c : code)
    if (hexDigit(c) < 0) return {};
  std::string record;
  for (int i = 0; i < 3; ++i) {
    int v = hexDigit(code[i]);
    for (int bit = 3; bit >= 0; --bit) record += ((v >> bit) & 1) ? '1' : '0';
  }
  record += code.substr(3, 2);
  char mmdd[8];
  std::snprintf(mmdd, sizeof mmdd, "0%03d", hexDigit(code[5]) * 16 + hexDigit(code[6]));
  record += mmdd;
  return record;
}

std::string GetYlDate(const std::string& dateText) {
  CivilDate date;
  if (!ParseDate(dateText, date)) return {};
  if (date.year < 1900 || date.year > 2100) return {};

  // A date before the lunar new year of its Gregorian year belongs to the lunar year before.
  std::string record;
  long n = 0;
  for (int lunarYear = date.year; lunarYear >= date.year - 1; --lunarYear) {
    record = UnpackYlYear(YlYearCode(lunarYear));
    CivilDate newYear{lunarYear, decimal(std::string_view(record).substr(14, 2)),
                      decimal(std::string_view(record).substr(16, 2))};
    n = DaysFromCivil(date) - DaysFromCivil(newYear) + 1;
    if (n >= 1) break;
  }
  if (n < 1) return {};

  // Lengths of the months in order, the leap month in its place after month `leap`.
  int leap = hexDigit(record[13]);
  std::vector<int> lengths;
  for (int m = 1; m <= 12; ++m) {
    lengths.push_back(29 + (record[m - 1] - '0'));
    if (m == leap) lengths.push_back(29 + (record[12] - '0'));
  }

  for (size_t i = 0; i < lengths.size(); ++i) {
    if (n > lengths[i]) {
      n -= lengths[i];
      continue;
    }
    int position = static_cast<int>(i) + 1;
    bool inLeap = leap > 0 && position == leap + 1;
    int month = leap > 0 && position > leap ? position - 1 : position;
    std::string result;
    if (inLeap) result += kLeapMark;
    result += kMonthNames[month - 1];
    result += kMonthWord;
    result += static_cast<char>('0' + n / 10);
    result += static_cast<char>('0' + n % 10);
    return result;
  }
  return {};
}

int LunarDayOfMonth(const std::string& ylDate) {
  size_t at = ylDate.rfind(kMonthWord);
  if (at == std::string::npos) return 0;
  std::string_view digits = std::string_view(ylDate).substr(at + kMonthWord.size());
  if (digits.size() != 2 || !AsciiDigit(digits[0]) || !AsciiDigit(digits[1])) return 0;
  int day = decimal(digits);
  return day >= 1 && day <= 30 ? day : 0;
}

}  // namespace ssq
