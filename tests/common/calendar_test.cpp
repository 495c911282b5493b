/*
 * Checks ParseDate on fixed strings and against a regular expression used as a reference. Any text
 * the pattern reads must parse exactly when its year, month and day form a real date, and must
 * parse to that date. Text the pattern refuses must fail. Random strings from fixed seeds push
 * both through many shapes and repeat the same strings on every run.
 */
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
      // Only accepted texts carry a date to compare; a refused text's output is not checked.
      EXPECT_EQ(FormatDate(d), FormatDate(c.date)) << c.text;
    }
  }
  // Thousands of blanks before a second line are read in one pass and refused.
  CivilDate d;
  EXPECT_FALSE(ParseDate("2011-01-01T" + std::string(20000, ' ') + "\nx", d));
}

// ParseDate gives what the date pattern read and IsValidDate allow.
void ExpectAsTheDatePattern(const std::string& t) {
  // A four-digit year and a one- or two-digit month and day split by - or /, then an optional rest
  // that starts with a space or T and runs to the line's end, with blanks allowed at either end.
  const auto m = RegexMatches(R"(^\s*(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T].*)?\s*$)", t);
  CivilDate d;
  // When the pattern finds no match, ParseDate must refuse as well.
  if (m.size() != 1) {
    EXPECT_FALSE(ParseDate(t, d)) << t;
    return;
  }
  ASSERT_EQ(m[0].groups.size(), 3u);
  const CivilDate byPattern{std::stoi(m[0].groups[0]), std::stoi(m[0].groups[1]), std::stoi(m[0].groups[2])};
  // The pattern takes 2011-02-29, so ParseDate must also refuse whatever IsValidDate refuses.
  const bool valid = IsValidDate(byPattern.year, byPattern.month, byPattern.day);
  ASSERT_EQ(ParseDate(t, d), valid) << t;
  if (valid) {
    EXPECT_EQ(FormatDate(d), FormatDate(byPattern)) << t;
  }
}

TEST(ParseDate, AcceptsWhatTheDatePatternAccepts) {
  const std::vector<std::string> pieces{"2011", "-", "/",  "9",  "08", "1", " ",
                                        "T",    "t", "\n", "\r", "x",  ":"};
  std::mt19937 gen(5);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 5);
  for (int round = 0; round < 20000; ++round) {
    std::string t = round % 2 ? "2011-9-8" : "";
    // Odd rounds start from a valid date and even rounds from nothing; pieces go at the end unless
    // the round is a multiple of three, when they go at the front.
    for (int n = length(gen); n > 0; --n) t.insert(round % 3 ? t.size() : 0, pieces[piece(gen)]);
    ExpectAsTheDatePattern(t);
  }
}

TEST(ParseDate, HoldsThePatternsDigitCountsAndBlanks) {
  const struct {
    std::string text;
    bool ok;
  } borders[] = {
      {"2011-1-1", true},
      {"2011-12-31", true},
      {"2011/1-31", true},
      {"201-1-1", false},
      {"20111-1-1", false},
      {"2011-001-1", false},
      {"2011-1-001", false},
      {"2011--1", false},
      {"2011-1-", false},
      {"2011.1.1", false},
      {"2011:1:1", false},
      {"2011-1-1.5", false},
      {"\t2011-1-1\t", true},
      {"\v\f\r\n2011-1-1", true},
      {"2011-1-1\v\f\r\n", true},
      {"2011-1-1\t12:00", false},  // a time follows a space or a T, not a tab
      {"2011-1-1 12:00\n\t\n", true},
      {"2011-1-1 12:00\n\t.", false},
      {"2011-1-1T", true},
      {"2011-1-1t12.00", true},
  };
  for (const auto& b : borders) {
    CivilDate d;
    EXPECT_EQ(ParseDate(b.text, d), b.ok) << b.text;
    ExpectAsTheDatePattern(b.text);
  }
  // Dates of 0 to 5 digits per part, any of the separators, among blanks, tabs, dots, colons and digits.
  const std::vector<std::string> around{" ", "\t", "\v", "\f", "\n", "\r", "T",
                                        "t", ".",  ":",  "1",  "12", "x"};
  const std::vector<std::string> separators{"-", "/", ".", ":", "", "\t"};
  std::mt19937 gen(41);
  std::uniform_int_distribution<int> digitCount(0, 5), aroundCount(0, 3), digit(0, 9);
  std::uniform_int_distribution<std::size_t> aroundPiece(0, around.size() - 1),
      separator(0, separators.size() - 1);
  auto digits = [&] {
    std::string s;
    for (int n = digitCount(gen); n > 0; --n)
      s += static_cast<char>('0' + (s.empty() ? digit(gen) % 4 : digit(gen)));
    return s;
  };
  auto blanks = [&] {
    std::string s;
    for (int n = aroundCount(gen); n > 0; --n) s += around[aroundPiece(gen)];
    return s;
  };
  // The separators include ones the pattern refuses, an empty one and a tab, so the two must also
  // agree on refusals.
  for (int round = 0; round < 20000; ++round)
    ExpectAsTheDatePattern(blanks() + digits() + separators[separator(gen)] + digits() +
                           separators[separator(gen)] + digits() + blanks());
}

}  // namespace
}  // namespace ssq
