/*
 * Tests the combination calculator and the two bet-cost calculators through tables of cases. Each
 * case calls the calculator with a result string preset to "before", then checks the return value,
 * whether the result changed, and the message boxes recorded by a RecordingDesktop made for that
 * case. A refusal must leave the result as "before" and show exactly one message; a success must
 * show none.
 */
#include "stats/calculators.h"

#include <gtest/gtest.h>

#include "platform/desktop/recording_desktop.h"

namespace ssq {
namespace {

// m and n are the typed texts, passed as they are; result is the exact decimal text expected.
struct CombinationCase {
  const char* m;
  const char* n;
  const char* result;   // nullptr: refused, the result left alone
  const char* message;  // the message shown, nullptr for none
};

TEST(CombinationCalculator, TableOfCases) {
  // The rows cover exact results past double precision, a range of 0 to 10^18, decimals and
  // exponents that reduce to whole numbers (3.3e1 and 600e-2 give 33 choose 6 = 1107568), and
  // full-width digits, signs and blanks. Rows with two bad inputs show that M's message wins.
  const CombinationCase cases[] = {
      {"33", "6", "1107568", nullptr},
      {" 33 ", " 6 ", "1107568", nullptr},
      {"7", "7", "1", nullptr},
      {"7", "0", "1", nullptr},
      {"0", "0", "1", nullptr},
      {"16", "1", "16", nullptr},
      // Exact beyond the 15 digits a double shows.
      {"100", "50", "100891344545564193334812497256", nullptr},
      {"1000000000000", "2", "499999999999500000000000", nullptr},
      {"5", "6", nullptr, "起始值不能大于结束值！"},
      {"a", "6", nullptr, "请输入数字！"},
      {"33", "", nullptr, "请输入数字！"},
      {"33", "-1", nullptr, "请输入不小于0的整数！"},
      {"33", "2.5", nullptr, "请输入不小于0的整数！"},
      // Typed digits are read exactly, also beyond 2^53.
      {"9007199254740993", "1", "9007199254740993", nullptr},
      {"999999999999999999", "1", "999999999999999999", nullptr},
      {"20000000000000001", "20000000000000000", "20000000000000001", nullptr},
      {"20000000000000000", "20000000000000001", nullptr, "起始值不能大于结束值！"},
      {"9007199254740993", "9007199254740992", "9007199254740993", nullptr},
      {"33.0", "6", "1107568", nullptr},
      {"3.3e1", "600e-2", "1107568", nullptr},
      {"33", "6.5e-1", nullptr, "请输入不小于0的整数！"},
      // The range ends: 0 and 10^18.
      {"0", "0", "1", nullptr},
      {"1000000000000000000", "1", "1000000000000000000", nullptr},
      {"1e18", "999999999999999999", "1000000000000000000", nullptr},
      {"1000000000000000000", "1000000000000000000", "1", nullptr},
      {"1000000000000000001", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"1000000000000000001", "1000000000000000001", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"9223372036854775808", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"1e30", "6", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"1000000000000000000.5", "1", nullptr, "请输入不小于0的整数！"},
      {"6", "-0.5", nullptr, "请输入不小于0的整数！"},
      // Twenty digits and more: 2^64 and its neighbours are no small numbers.
      {"18446744073709551616", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"18446744073709551617", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"18446744073709551615", "0", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"36893488147419103233", "2", nullptr, "请输入不大于1000000000000000000的整数！"},  // 2^65 + 1
      {"10000000000000000000", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      // Leading zeros, signs and exponents that bring a long mantissa back into the range.
      {"0000000000000000000000033", "+6", "1107568", nullptr},
      {"+33", "0000000000000000000000006", "1107568", nullptr},
      {"10000000000000000000e-1", "1", "1000000000000000000", nullptr},
      {"100000000000000000000000e-5", "1000000000000000000", "1", nullptr},
      {"10000000000000000010e-1", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"92233720368547758070e-1", "1", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"-0", "0", "1", nullptr},
      // M is checked before N.
      {"1e30", "2.5", nullptr, "请输入不大于1000000000000000000的整数！"},
      {"2.5", "-1", nullptr, "请输入不小于0的整数！"},
      // Once a double would overflow, the calculator says so instead of showing 0.
      {"2000", "1000", nullptr, "计算结果太大，超出计算范围！"},
      // Digits and blanks typed with a Chinese input method.
      {"３３", "６", "1107568", nullptr},
      {"\u30003３\u3000", "\u3000０", "1", nullptr},
      {"３３", "６ｘ", nullptr, "请输入数字！"},
      {"３，３", "1", nullptr, "请输入数字！"},
      // The point and the signs typed full-width.
      {"３３．０", "６", "1107568", nullptr},
      {"３３。０", "＋６", "1107568", nullptr},
      {"２．５", "－１", nullptr, "请输入不小于0的整数！"},
      {"６", "３３．０", nullptr, "起始值不能大于结束值！"},
  };
  for (const auto& c : cases) {
    // The desktop is made inside the loop, so the boxes checked below belong to this case alone.
    RecordingDesktop d;
    // The sentinel shows whether a refused call left the result alone.
    std::string result = "before";
    const bool ok = ComputeCombinations(c.m, c.n, result);
    // The trace follows the call but comes before every expectation, so each failure names the
    // inputs.
    SCOPED_TRACE(std::string(c.m) + " choose " + c.n);
    EXPECT_EQ(ok, c.result != nullptr);
    EXPECT_EQ(result, c.result ? c.result : "before");
    if (c.message) {
      // ASSERT ends the whole test on a wrong count, so boxes[0] is never read from an empty list.
      ASSERT_EQ(d.boxes.size(), 1u);
      EXPECT_EQ(d.boxes[0].text, c.message);
      EXPECT_EQ(d.boxes[0].title, "提示");
      EXPECT_EQ(d.boxes[0].icon, MsgIcon::Information);
    } else {
      EXPECT_TRUE(d.boxes.empty());
    }
  }
}

// a and b are counts of numbers, and blue is the blue count; a null result means refused.
struct CostCase {
  int a, b, blue;
  const char* result;
};

TEST(BetCostCalculator, BankerAndDrag) {
  // The figures fit C(b, 6 − a) red sets times blue, at 2 each. For example, 1 and 16 with 16
  // blues gives 4368 × 16 × 2 = 139776. Totals under six, such as 2 + 3, are refused.
  const CostCase cases[] = {
      {1, 6, 1, "12"},       {5, 1, 1, "2"},     {5, 1, 3, "6"},
      {1, 16, 16, "139776"}, {2, 3, 1, nullptr}, {1, 4, 16, nullptr},
  };
  for (const auto& c : cases) {
    RecordingDesktop d;
    std::string result = "before";
    EXPECT_EQ(BankerDragCost(c.a, c.b, c.blue, result), c.result != nullptr);
    EXPECT_EQ(result, c.result ? c.result : "before");
    // A success records no text; a refusal records exactly the one message.
    EXPECT_EQ(d.texts(),
              c.result ? std::vector<std::string>{} : std::vector<std::string>{"胆码和拖码总数不能小于6个"});
  }
}

TEST(BetCostCalculator, Multiple) {
  // The figures fit C(a, 6) × b × 2. For example, 7 reds and 2 blues give 7 × 2 × 2 = 28, and 33
  // reds and 16 blues give 1107568 × 16 × 2 = 35442176. Fewer than six reds are refused.
  const CostCase cases[] = {
      {6, 1, 0, "2"}, {7, 2, 0, "28"}, {33, 16, 0, "35442176"}, {5, 1, 0, nullptr}, {1, 16, 0, nullptr},
  };
  for (const auto& c : cases) {
    RecordingDesktop d;
    std::string result = "before";
    EXPECT_EQ(MultipleCost(c.a, c.b, result), c.result != nullptr);
    EXPECT_EQ(result, c.result ? c.result : "before");
    EXPECT_EQ(d.texts(), c.result ? std::vector<std::string>{} : std::vector<std::string>{"红球不能小于6个"});
  }
}

}  // namespace
}  // namespace ssq
