#include "common/calendar.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/regex.h"

namespace ssq {
namespace {

TEST(ParseDate, ReadsDatesWithAnOptionalTime) {
  const struct {
    std::string text;
    bool ok;
    CivilDate date;
  } cases[] = {
      {"2011-09-08", true, {2011, 9, 8}},
      {" 2011/9/8 ", true, {2011, 9, 8}},
      {"2011-09-08 12:30:00", true, {2011, 9, 8}},
      {"2011-09-08T12:30", true, {2011, 9, 8}},
      {"2011-09-08 12:30\n", true, {2011, 9, 8}},
      {"2011-02-29", false, {}},  // no such day
      {"2011-09-08x", false, {}},
      {"2011-9-123", false, {}},
      {"20110-9-8", false, {}},
      {"2011-09-08 12:30\nx", false, {}},  // a time ends at its line
  };
  for (const auto& c : cases) {
    CivilDate d;
    ASSERT_EQ(ParseDate(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(FormatDate(d), FormatDate(c.date)) << c.text;
    }
  }
  // Thousands of blanks before a second line are read in one pass and refused.
  CivilDate d;
  EXPECT_FALSE(ParseDate("2011-01-01T" + std::string(20000, ' ') + "\nx", d));
}

TEST(ParseDate, AcceptsWhatTheDatePatternAccepts) {
  const std::vector<std::string> pieces{"2011", "-", "/",  "9",  "08", "1", " ",
                                        "T",    "t", "\n", "\r", "x",  ":"};
  std::mt19937 gen(5);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 5);
  for (int round = 0; round < 20000; ++round) {
    std::string t = round % 2 ? "2011-9-8" : "";
    for (int n = length(gen); n > 0; --n) t.insert(round % 3 ? t.size() : 0, pieces[piece(gen)]);
    const auto m = RegexMatches(R"(^\s*(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T].*)?\s*$)", t);
    CivilDate d;
    if (m.size() != 1) {
      EXPECT_FALSE(ParseDate(t, d)) << t;
      continue;
    }
    ASSERT_EQ(m[0].groups.size(), 3u);
    const CivilDate byPattern{std::stoi(m[0].groups[0]), std::stoi(m[0].groups[1]),
                              std::stoi(m[0].groups[2])};
    const bool valid = IsValidDate(byPattern.year, byPattern.month, byPattern.day);
    ASSERT_EQ(ParseDate(t, d), valid) << t;
    if (valid) {
      EXPECT_EQ(FormatDate(d), FormatDate(byPattern)) << t;
    }
  }
}

}  // namespace
}  // namespace ssq
