/*
 * Tests the number-list helpers and combination counting: formatting and sorting comma lists,
 * counting hits against a draw, shifting numbers around the ring 1..33, building combinations, and
 * computing binomial counts exactly or reporting overflow. Counts and their decimal text are
 * checked against a Pascal's triangle built in 128 bits. The last test checks which queries count
 * as empty.
 */
#include "common/number_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/combinations.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(NumberLists, NotNumberTipNamesTheItem) {
  EXPECT_EQ(NotNumberTip("3x", "号码只能是数字！"), "“3x”不是数字：号码只能是数字！");
  // A long item is cut at 20 characters.
  EXPECT_EQ(NotNumberTip(std::string(25, '7'), "!"), "“" + std::string(20, '7') + "…”不是数字：!");
}

TEST(NumberLists, FormatAndSort) {
  const std::pair<const char*, const char*> formats[] = {{"", ""},    {"   ", ""},        {"3,10", "03,10"},
                                                         {"7", "07"}, {"1,2,", "01,02,"}, {" 7,12", "07,12"}};
  // Single digits get a leading zero, blanks are trimmed, and a trailing comma keeps its empty
  // item.
  for (auto [in, out] : formats) EXPECT_EQ(FormatNumberList(in), out) << in;
  const std::pair<const char*, const char*> sorts[] = {
      {"33,1,12", "01,12,33"}, {"05,5", "05,05"}, {"5,12,3", "03,05,12"}, {"9,10", "09,10"}};
  for (auto [in, out] : sorts) EXPECT_EQ(SortNumList(in), out) << in;
}

TEST(NumberLists, CountHitsInRange) {
  int hits = -1;
  // List numbers match draw numbers by value, so 1 hits 01; 1 and 12 hit and 13 misses, giving 2,
  // which lies inside 2..3.
  EXPECT_TRUE(CountHitsInRange("01,05,12,20,28,33", "1,12,13", 2, 3, hits));
  EXPECT_EQ(hits, 2);
  EXPECT_FALSE(CountHitsInRange("01,05,12,20,28,33", "1,12,13", 3, 3, hits));
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(CountHitsInRange("01,05,12,20,28,33", "1, ,,33", 2, 2, hits)) << "blank items skipped";
  EXPECT_FALSE(CountHitsInRange("01,05,12,20,28,33", "34,0", 1, 6, hits));
  EXPECT_EQ(hits, 0);
}

TEST(NumberLists, ShiftNumbers) {
  struct Case {
    const char* target;
    const char* list;
    int offset, mode;
    const char* result;
    int hits;
  };
  const Case cases[] = {{"99", "01", 1, 1, "33", 0},
                        {"99", "01", 1, 2, "02", 0},
                        {"99", "01", 1, 0, "33,02", 0},
                        {"99", "33", 2, 2, "02", 0},
                        {"02,10,11,20,30,33", "03,34", 1, 1, "02,33", 2},
                        {"99", "02", 2, 1, "33", 0},
                        {"99", "02", 3, 1, "32", 0},
                        {"99", "02", 1, 1, "01", 0},
                        {"99", "32", 1, 2, "33", 0}};
  for (const auto& c : cases) {
    int hits = 0;
    // Mode 1 shifts down, mode 2 up and mode 0 gives both; 01 down by 1 passes below 1 and comes
    // back as 33, and 02 down by 3 gives -1 + 33 = 32.
    EXPECT_EQ(ShiftNumbers(c.target, c.list, c.offset, hits, c.mode), c.result) << c.list << " " << c.mode;
    // hits counts shifted numbers found in the target; in the fifth case 03 down gives 02 and 34
    // down gives 33, both in the draw.
    EXPECT_EQ(hits, c.hits) << c.list;
  }
  int hits = 5;
  ShiftNumbers("33", "01", 1, hits, 1);
  EXPECT_EQ(hits, 6) << "hits accumulate";
  // ShiftRed subtracts its offset: 1 - 1 = 0 wraps to 33, and 33 - (-2) = 35 wraps to 2.
  EXPECT_EQ(ShiftRed(1, 1), 33);
  EXPECT_EQ(ShiftRed(33, -2), 2);
  EXPECT_EQ(ShiftRed(33, -1), 1);
  EXPECT_EQ(ShiftRed(32, -1), 33);
  EXPECT_EQ(ShiftRed(2, 1), 1);
}

TEST(NumberLists, NumbersBeyondTheIntegerRangeShiftLikeAnyOutOfRangeNumber) {
  // A number past the int range counts as the largest (smallest) int, then shifts without wrapping
  // back into 1..33: 2147483647 - 1, 2147483647 + 1 - 33; -2147483648 - 1 gives 33 - 2147483649.
  const char* const draw =
      "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
      "28,29,30,31,32,33";
  struct Case {
    const char* list;
    int offset;
    const char* result;
    int hits;
  };
  const Case cases[] = {{"99", 1, "98,67", 0},
                        {"99999999999", 1, "2147483646,2147483615", 0},
                        {"1e30", 1, "2147483646,2147483615", 0},
                        {"-99999999999", 1, "-2147483616,-2147483647", 0},
                        {"05,99999999999", 2, "03,07,2147483645,2147483616", 2},
                        {"05", 2147483647, "-2147483609,2147483619", 0},
                        {"05", -2147483647 - 1, "2147483653,-2147483643", 0}};
  for (const auto& c : cases) {
    int hits = 0;
    // In the first case 99 down by 1 is 98, and 99 up by 1 is 100, past 33, so 33 is taken off
    // once to give 67.
    EXPECT_EQ(ShiftNumbers(draw, c.list, c.offset, hits, 0), c.result) << c.list << " " << c.offset;
    EXPECT_EQ(hits, c.hits) << c.list << " " << c.offset;
  }
  // Shifted reds outside 1..33 stay outside it.
  EXPECT_EQ(ShiftRed(-2147483647 - 1, 13), -2147483628LL);
  EXPECT_EQ(ShiftRed(2147483647, -13), 2147483627LL);
}

TEST(Combinations, OrderConversionAndFailures) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Combine2("01,02,03"), (V{"01,02", "01,03", "02,03"}));
  // Combine2 keeps the items' own text, while Combine3 and Combine5 give numbers without leading
  // zeros.
  EXPECT_EQ(Combine3("01,02,03"), (V{"1,2,3"}));
  EXPECT_EQ(Combine4("1,2,3"), V{});
  EXPECT_EQ(Combine1("5,,7"), (V{"5", "7"}));
  EXPECT_EQ(Combine2("1,2,3,4"), (V{"1,2", "1,3", "1,4", "2,3", "2,4", "3,4"}));
  // A non-number makes Combine1 return an empty list, whereas Combine5 throws invalid_argument.
  EXPECT_EQ(Combine1("1,x"), V{});
  EXPECT_THROW(Combine5("1,2,3,4,x"), std::invalid_argument);
  EXPECT_EQ(Combine5("1,2,3,4,5,6").size(), 6u);
  EXPECT_EQ(Combine5("01,02,03,04,05,06").front(), "1,2,3,4,5");
}

TEST(Combinations, CombinCountIsExactOrReportsOverflow) {
  struct Case {
    long long n, k;
    std::optional<std::uint64_t> count;
  };
  const Case cases[] = {
      {33, 6, 1107568},
      {130, 4, 11358880},
      {23, 5, 33649},
      {5, 0, 1},
      {0, 0, 1},
      {3, 5, 0},
      {5, -1, 0},
      {54, 25, 1683191473897752ULL},
      {62, 31, 465428353255261088ULL},
      {67, 33, 14226520737620288370ULL},  // the largest middle value that fits 64 bits
      {68, 34, std::nullopt},
      {1000, 500, std::nullopt},
      {1000000000000000000LL, 1, 1000000000000000000ULL},
      {1000000000000000000LL, 999999999999999999LL, 1000000000000000000ULL},
  };
  // The count is empty when the result exceeds 64 bits, 0 when k > n or k < 0, and exactly n for k
  // = 1 or k = n - 1, even at n = 10^18.
  for (const auto& c : cases) EXPECT_EQ(CombinCount(c.n, c.k), c.count) << c.n << " choose " << c.k;
}

TEST(Combinations, ExactCountsAgreeWithPascal) {
  // Row by row of Pascal's triangle in 128 bits, past the 64-bit limit.
  std::vector<unsigned __int128> row{1};
  for (int n = 1; n <= 70; ++n) {
    std::vector<unsigned __int128> next(n + 1, 1);
    for (int k = 1; k < n; ++k) next[k] = row[k - 1] + row[k];
    row = next;
    for (int k = 0; k <= n; ++k) {
      const bool fits = row[k] <= std::numeric_limits<std::uint64_t>::max();
      const auto count = CombinCount(n, k);
      // CombinCount must return a value exactly when the triangle's entry is at most the 64-bit
      // maximum.
      ASSERT_EQ(count.has_value(), fits) << n << "," << k;
      if (fits) {
        EXPECT_EQ(*count, static_cast<std::uint64_t>(row[k])) << n << "," << k;
      }
      // Text is compared only up to n = 60, where every entry still fits the 64-bit cast below; a
      // limit of 308 digits is more than any of them needs.
      if (n <= 60) {
        std::string text;
        ASSERT_TRUE(CombinationCountText(n, k, 308, text));
        EXPECT_EQ(text, std::to_string(static_cast<std::uint64_t>(row[k]))) << n << "," << k;
      }
    }
  }
}

TEST(Combinations, CountTextStopsAtItsDigitLimit) {
  std::string text = "before";
  // C(1000,500) has 300 decimal digits, so a limit of 299 fails and leaves the text as it was,
  // while 300 succeeds.
  EXPECT_FALSE(CombinationCountText(1000, 500, 299, text));
  EXPECT_EQ(text, "before");
  ASSERT_TRUE(CombinationCountText(1000, 500, 300, text));
  EXPECT_EQ(text.substr(0, 12), "270288240945");
  EXPECT_EQ(text.size(), 300u);
  EXPECT_FALSE(CombinationCountText(3, 5, 308, text));
}

TEST(IsQueryEmpty, FailuresNullsAndZeros) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // A zero count, no rows, a null, an empty string and a failing query all count as empty; only
  // select 5 is not, and the failure shows no box.
  EXPECT_TRUE(IsQueryEmpty("select count(*) from cphm"));
  EXPECT_FALSE(IsQueryEmpty("select 5"));
  EXPECT_TRUE(IsQueryEmpty("select nothing from nowhere"));
  EXPECT_TRUE(IsQueryEmpty("select null"));
  EXPECT_TRUE(IsQueryEmpty("select ''"));
  EXPECT_TRUE(IsQueryEmpty("select kjqh from cphm"));
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
