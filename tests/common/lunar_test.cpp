/*
 * Tests the conversion of Gregorian dates to lunar month-and-day text, which rests on a
 * seven-character code per lunar year that UnpackYlYear expands into month-length bits, a
 * leap-month number and the new-year date. Fixed cases pin single dates and bad inputs. Two sweeps
 * then check that the codes agree with one another from 1899 to 2100 and that GetYlDate steps one
 * lunar day per day across the whole range.
 */
#include "common/lunar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/calendar.h"

namespace ssq {
namespace {

struct LunarCase {
  const char* date;
  const char* lunar;
};

TEST(GetYlDate, ConvertsKnownDates) {
  const LunarCase cases[] = {
      {"2011-09-08", "八月11"},
      {"2003-02-01", "正月01"},  // a lunar new year
      {"2003-01-31", "腊月29"},
      {"2012-05-21", "闰四月01"},
      {"2012-06-19", "五月01"},
      {"2023-03-22", "闰二月01"},
      {"1900-01-01", "腊月01"},  // from the code of lunar year 1899
      {"1900-01-30", "腊月30"},
      {"1900-01-31", "正月01"},
      {"1916-02-03", "正月01"},
      {"2013-06-07", "四月29"},
      {"2013-06-08", "五月01"},
      {"2025-04-27", "三月30"},
      {"2025-04-28", "四月01"},
      {"2025-07-24", "六月30"},
      {"2025-07-25", "闰六月01"},
      {"2025-08-23", "七月01"},
      {"2033-11-21", "十月30"},
      {"2033-12-21", "冬月30"},
      {"2033-12-22", "闰冬月01"},
      {"2034-01-20", "腊月01"},
      {"2034-02-18", "腊月30"},
      {"2100-12-31", "腊月01"},
      {"2011/9/8", "八月11"},
      {"2011-09-08 20:30:00", "八月11"},
      {"1899-12-31", ""},
      {"2101-01-01", ""},
      {"2011-02-30", ""},
      {"", ""},
      {"八月11", ""},
  };
  // Dates outside 1900..2100, impossible dates and non-date text give an empty result, while
  // slashes, unpadded parts and a time suffix are accepted.
  for (const auto& c : cases) EXPECT_EQ(GetYlDate(c.date), c.lunar) << c.date;
}

TEST(UnpackYlYear, GivesMonthBitsLeapAndNewYear) {
  EXPECT_EQ(UnpackYlYear("AB500D2"), "101010110101000210");
  EXPECT_EQ(UnpackYlYear("4BD0883"), "010010111101080131");
  EXPECT_EQ(UnpackYlYear("655147D"), "011001010101140125");
  EXPECT_EQ(UnpackYlYear("ab500d2"), "101010110101000210");
  EXPECT_EQ(UnpackYlYear("D5200D1"), "110101010010000209");
  EXPECT_EQ(UnpackYlYear(""), "");
  EXPECT_EQ(UnpackYlYear("AB500D"), "");
  EXPECT_EQ(UnpackYlYear("AB500DX"), "");
}

TEST(YlYearCode, CoversLunarYears1899To2100) {
  EXPECT_EQ(YlYearCode(1899), "AB500D2");
  EXPECT_EQ(YlYearCode(2003), "DA500C9");
  EXPECT_EQ(YlYearCode(2012), "BAA047B");
  EXPECT_EQ(YlYearCode(2100), "D5200D1");
  EXPECT_EQ(YlYearCode(1898), "");
  EXPECT_EQ(YlYearCode(2101), "");
}

// Reads the new year's Gregorian month from digits 14-15 and its day from digits 16-17 of the
// unpacked code; the Gregorian year is the lunar year number itself.
CivilDate newYearOf(int lunarYear) {
  std::string r = UnpackYlYear(YlYearCode(lunarYear));
  return CivilDate{lunarYear, std::stoi(r.substr(14, 2)), std::stoi(r.substr(16, 2))};
}

// The months of each lunar year fill exactly the days up to the next lunar new year.
TEST(YlYearCode, MonthLengthsSpanTheYear) {
  // Stops at 2099 because year + 1 must still have a code, and 2100 is the last one.
  for (int year = 1899; year < 2100; ++year) {
    std::string r = UnpackYlYear(YlYearCode(year));
    ASSERT_EQ(r.size(), 18u) << year;
    // Digit 13 is the leap month's number in hex, 0 meaning none; digits 0-11 give each month 29
    // days plus its bit, and digit 12 gives the leap month's bit.
    int leap = std::stoi(r.substr(13, 1), nullptr, 16);
    long days = 0;
    for (int m = 0; m < 12; ++m) days += 29 + (r[m] - '0');
    if (leap > 0) days += 29 + (r[12] - '0');
    // For example, seven long months and no leap month give 12 * 29 + 7 = 355 days, which must
    // equal the gap between the two new years.
    EXPECT_EQ(days, DaysFromCivil(newYearOf(year + 1)) - DaysFromCivil(newYearOf(year))) << year;
  }
}

struct LunarDay {
  bool leap = false;
  std::string month;
  int day = 0;
};

// Splits a lunar text into a leap flag, the month name before 月, and the day; without 月 the month
// is the whole rest, which the caller's index check then rejects.
LunarDay split(const std::string& text) {
  LunarDay d;
  std::string_view rest = text;
  if (rest.starts_with("闰")) {
    d.leap = true;
    rest.remove_prefix(std::string_view("闰").size());
  }
  size_t at = rest.find("月");
  d.month = std::string(rest.substr(0, at));
  d.day = LunarDayOfMonth(text);
  return d;
}

// Walking day by day, the lunar day counts up to 29 or 30 and then starts the next month: a leap month
// right after the month it repeats, month 1 after month 12.
TEST(GetYlDate, DaysFollowEachOtherOverTheWholeRange) {
  const std::string names[] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
  auto index = [&](const std::string& name) {
    for (int i = 0; i < 12; ++i)
      if (names[i] == name) return i;
    return -1;
  };
  // The sweep starts at the first convertible date and runs through 2100-12-31, stopping at the
  // first date that breaks the sequence.
  CivilDate date{1900, 1, 1};
  LunarDay prev = split(GetYlDate(FormatDate(date)));
  int leapMonths = 0;
  for (date = AddDays(date, 1); date.year <= 2100; date = AddDays(date, 1)) {
    std::string text = GetYlDate(FormatDate(date));
    ASSERT_FALSE(text.empty()) << FormatDate(date);
    LunarDay cur = split(text);
    ASSERT_GE(index(cur.month), 0) << text;
    if (cur.day != 1) {
      ASSERT_EQ(cur.day, prev.day + 1) << FormatDate(date);
      ASSERT_EQ(cur.month, prev.month) << FormatDate(date);
      ASSERT_EQ(cur.leap, prev.leap) << FormatDate(date);
    } else {
      ASSERT_TRUE(prev.day == 29 || prev.day == 30) << FormatDate(date);
      if (cur.leap) {
        ASSERT_FALSE(prev.leap) << FormatDate(date);
        ASSERT_EQ(cur.month, prev.month) << FormatDate(date);
        ++leapMonths;
      } else {
        // The modulo makes index 11 followed by index 0 count as consecutive months.
        ASSERT_EQ(index(cur.month), (index(prev.month) + 1) % 12) << FormatDate(date);
      }
    }
    prev = cur;
  }
  EXPECT_EQ(leapMonths, 74);
}

TEST(LunarDayOfMonth, ReadsTheDayAfterTheMonth) {
  const std::pair<const char*, int> cases[] = {
      {"八月11", 11}, {"闰四月01", 1}, {"腊月30", 30}, {"正月09", 9}, {"", 0},
      {"八月", 0},    {"八月31", 0},   {"八月00", 0},  {"八月1x", 0}, {"2011-09-08", 0},
  };
  // Any text that is not a month followed by a day from 01 to 30 gives 0, including 31, 00 and a
  // plain date.
  for (const auto& [text, day] : cases) EXPECT_EQ(LunarDayOfMonth(text), day) << text;
}

}  // namespace
}  // namespace ssq
