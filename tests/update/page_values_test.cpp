/*
 * Table-driven checks of the page value parsers: grouped digit strings, six reds plus a blue,
 * list-page dates in Chinese or ISO form, and seven-digit issues. Each case gives the text and
 * whether it is accepted, and for accepted text the value produced.
 */
#include "update/page_values.h"

#include <gtest/gtest.h>

#include "common/number_lists.h"
#include "data/stored_draws.h"

namespace ssq {
namespace {

TEST(ParseDigits, GroupedAndPlainNumbers) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  // Commas must split the digits into groups of exactly three after a first group of one to three.
  // Signs, points and spaces are refused.
  const Case cases[] = {
      {"1,234,567", true, 1234567},
      {"1234567", true, 1234567},
      {"0", true, 0},
      {"007", true, 7},
      {"999,999,999,999", true, 999999999999},
      {"12,34", false, 0},
      {"1234,567", false, 0},
      {"1,,234", false, 0},
      {",123", false, 0},
      {"", false, 0},
      {"-5", false, 0},
      {"1.5", false, 0},
      {"1 234", false, 0},
      {"1234567890123456789", false, 0},
      // Eighteen digits at most, grouped or with leading zeros.
      {"999,999,999,999,999,999", true, 999999999999999999},
      {"000000000000000007", true, 7},
      {"0000000000000000007", false, 0},
      {"9,223,372,036,854,775,808", false, 0},
      {"18446744073709551617", false, 0},
  };
  for (const auto& c : cases) {
    // The value starts at -1, so an accepted parse must overwrite it.
    long long v = -1;
    EXPECT_EQ(ParseDigits(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ParseDrawNumbers, SixDistinctRedsAndABlue) {
  struct Case {
    const char* text;
    bool ok;
    const char* reds;
    int blue;
  };
  const Case cases[] = {
      {"01,05,12,20,28,33+07", true, "01,05,12,20,28,33", 7},
      {" 1, 5,12,20,28,33 + 7", true, "01,05,12,20,28,33", 7},
      {"33,01,12,05,20,28+16", true, "33,01,12,05,20,28", 16},  // the page's order is kept
      {"01,05,12,20,28,33+01", true, "01,05,12,20,28,33", 1},
      {"01,05,12,20,28+07", false, "", 0},
      {"01,05,12,20,28,33,07", false, "", 0},
      {"01,05,12,20,28,33+07+08", false, "", 0},
      {"01,05,12,20+28,33,07", false, "", 0},
      {"00,05,12,20,28,33+07", false, "", 0},
      {"01,05,12,20,28,34+07", false, "", 0},
      {"01,05,12,20,28,28+07", false, "", 0},
      {"01,05,12,20,28,33+00", false, "", 0},
      {"01,05,12,20,28,33+17", false, "", 0},
      {"01,05,12,20,28,033+07", false, "", 0},
      {"01,05,12,20,28,3a+07", false, "", 0},
      {"", false, "", 0},
  };
  for (const auto& c : cases) {
    std::array<int, 6> reds{};
    int blue = 0;
    ASSERT_EQ(ParseDrawNumbers(c.text, reds, blue), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(DrawText(reds), c.reds) << c.text;
      EXPECT_EQ(blue, c.blue) << c.text;
    }
  }
}

TEST(ParsePageDate, ChineseAndIsoDatesAreZeroPadded) {
  struct Case {
    const char* text;
    const char* date;  // empty: rejected
  };
  const Case cases[] = {
      {"2011年09月08日", "2011-09-08"},
      {"2011年9月8日", "2011-09-08"},
      {"2011-9-8", "2011-09-08"},
      {" 2011 年 9 月 8 日 ", "2011-09-08"},
      {"2012年02月29日", "2012-02-29"},
      {"2011年02月29日", ""},
      {"2011年13月01日", ""},
      {"2002年12月31日", ""},
      {"2011年09月", ""},
      {"2011年09月08日x", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    CivilDate d;
    bool ok = ParsePageDate(c.text, d);
    EXPECT_EQ(ok ? FormatDate(d) : std::string(), c.date) << c.text;
  }
}

TEST(ParseIssue, SevenDigitsFromTheFirstDraw) {
  int issue = 0;
  EXPECT_TRUE(ParseIssue("2003001", issue));
  EXPECT_EQ(issue, 2003001);
  // An issue is exactly seven digits with no blanks, from 2003001 on; a number of 000 within a
  // year is refused.
  for (const char* bad : {"2002154", "2011000", "201110", "20111050", "2011a05", " 2011105", ""})
    EXPECT_FALSE(ParseIssue(bad, issue)) << bad;
}

}  // namespace
}  // namespace ssq
