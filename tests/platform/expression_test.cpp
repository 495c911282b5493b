/*
 * Tests EvalExpression, which evaluates one VBScript-style numeric expression and returns an
 * EvalResult with ok, a value and an error message. Table cases cover precedence and grouping,
 * integer division and Mod rounding their operands half to even first, comparisons and logic
 * giving -1 for true and 0 for false, the built-in functions, and the exact message for division
 * by zero, overflow, bad arguments, unknown names and syntax. Further tests check that functions
 * near the double range stay finite or report overflow, and that length and nesting depth are
 * bounded while long flat sums still evaluate.
 */
#include "platform/script/expression.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace ssq {
namespace {

struct ValueCase {
  const char* text;
  double value;
};

TEST(EvalExpression, ValuesFollowVBScript) {
  // Worked values: 6 And 3 is binary 110 & 011 = 2; True is -1, so True + 1 is 0; in the last case
  // 2011001\1000 is 2011, then mod 7.
  const ValueCase cases[] = {
      {"int((5+12)/2)", 8},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10-4-3", 3},
      {"2^3^2", 64},  // ^ groups from the left
      {"-2^2", -4},   // ^ before the sign
      {"2^-1", 0.5},
      {"7/2", 3.5},
      {"7\\2", 3},
      {"-7\\2", -3},    // truncates toward zero
      {"7.5\\2", 4},    // operands rounded half to even first: 8 \ 2
      {"6.5\\2", 3},    // 6 \ 2
      {"1+7\\2*2", 2},  // * before \: 7 \ 4 = 1
      {"7 mod 3", 1},
      {"-7 Mod 3", -1},     // sign of the dividend
      {"7.5 MOD 3", 2},     // 8 mod 3
      {"10 Mod 4 * 2", 2},  // * before Mod
      {"2+10 Mod 4", 4},    // Mod before +
      {"8\\3 Mod 2", 0},    // \ before Mod: (8\3) mod 2
      {"Int(-1.5)", -2},
      {"Fix(-1.5)", -1},
      {"Abs(-4)", 4},
      {"Sgn(-0.1)", -1},
      {"Round(2.5)", 2},
      {"Round(3.5)", 4},
      {"Round(1.235, 2)", 1.24},
      {"Round(12.354999999, 2)", 12.35},  // near a half, not a typed one
      {"Round(100.14999996, 1)", 100.1},
      {"Sqr(16)", 4},
      {"CInt(12.5)", 12},
      {"CLng(13.5)", 14},
      {"INT(9.9)", 9},
      {"3 = 3", -1},
      {"3 <> 3", 0},
      {"2 < 3 And 3 <= 3", -1},
      {"1 > 2 Or 2 >= 3", 0},
      {"Not 0", -1},
      {"Not 1 = 2", -1},  // Not after the comparison
      {"6 And 3", 2},
      {"6 Or 3", 7},
      {"6 Xor 3", 5},
      {"True + 1", 0},
      {" ( 5 ) ", 5},
      {".5*4", 2},
      {"1e2+1", 101},
      {"--3", 3},
      {"2011001\\1000 mod 7", 2011 % 7},
  };
  // ASSERT stops at the first case that fails to evaluate and shows its message.
  for (const auto& c : cases) {
    EvalResult r = EvalExpression(c.text);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    // EXPECT_DOUBLE_EQ tolerates a few units in the last place, which results such as 1.24 need.
    EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
  }
}

struct ErrorCase {
  std::string text;
  const char* error;
};

// Each expression is refused with its message.
void expectRefused(std::span<const ErrorCase> cases) {
  for (const auto& c : cases) {
    EvalResult r = EvalExpression(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST(EvalExpression, RefusedExpressionsSayWhy) {
  // 3000000000\2 is refused as overflow even though the quotient, 1500000000, would fit below
  // 2147483647.
  const ErrorCase cases[] = {
      {"1/0", "被零除"},
      {"0/0", "被零除"},
      {"5\\0.4", "被零除"},  // the divisor rounds to 0
      {"5 mod 0", "被零除"},
      {"0^-1", "被零除"},
      {"3000000000\\2", "溢出"},
      {"10^400", "溢出"},
      {"1e308*10", "溢出"},
      {"CInt(40000)", "溢出"},
      {"Sqr(-1)", "无效的过程调用或参数: 'Sqr'"},
      {"(-8)^0.5", "无效的过程调用或参数: '^'"},
      {"Round(1.5, -1)", "无效的过程调用或参数: 'Round'"},
      {"A1+1", "变量未定义: 'A1'"},
      {"max(1,2)", "不支持的函数: 'max'"},
      {"int 5", "缺少 '(': 'int'"},
      {"int(1,2)", "函数 int 的参数个数错误"},
      {"int()", "函数 int 的参数个数错误"},
      {"(1+2", "缺少 ')'"},
      {"1+", "语法错误：表达式不完整"},
      {"", "语法错误：表达式不完整"},
      {"1 2", "语法错误：无法识别 '2'"},
      {"1+)", "语法错误：无法识别 ')'"},
      {"5a", "语法错误：无法识别 'a'"},
      {"1&2", "不支持的运算符 '&'"},
      {"\"1\"", "不支持字符串"},
      {"1；2", "无效字符 '；'"},
      {"CreateObject(1)", "不支持的函数: 'CreateObject'"},
  };
  expectRefused(cases);
}

// A function of a finite value gives a finite value: Round of a value without fraction digits at that
// precision is the value itself, and whatever would leave the double range is an overflow.
TEST(EvalExpression, FunctionsStayFiniteAtTheBorders) {
  // Rounding the largest finite double to 15 places must give it back, not push it out of range.
  const ValueCase values[] = {
      {"Round(1e305, 5)", 1e305},
      {"Round(-1e305, 15)", -1e305},
      {"Round(1.7976931348623157e308, 15)", 1.7976931348623157e308},
      {"Round(9007199254740993, 2)", 9007199254740992.0},  // 2^53 + 1 is held as 2^53
      {"Round(1e15 + 0.5)", 1e15},                         // half to even
      {"Int(-1e308)", -1e308},
      {"Fix(1e308)", 1e308},
      {"Abs(-1e308)", 1e308},
      {"Sqr(1e308)", 1e154},
  };
  for (const auto& c : values) {
    EvalResult r = EvalExpression(c.text);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
  // 15 places is accepted above but 16 is refused. CLng(2147483647.5) rounds half to even to
  // 2147483648, one past the 32-bit maximum; CInt(32767.5) likewise rounds to 32768.
  const ErrorCase errors[] = {
      {"Round(1e305, 5) * 1e4", "溢出"},
      {"Round(1e308 * 10, 5)", "溢出"},
      {"Round(1e305, 16)", "无效的过程调用或参数: 'Round'"},
      {"CLng(2147483647.5)", "溢出"},
      {"CLng(-1e19)", "溢出"},
      {"CInt(32767.5)", "溢出"},
  };
  expectRefused(errors);
}

TEST(EvalExpression, LengthAndNestingAreBounded) {
  // Forty levels of parentheses are still accepted.
  std::string deep = std::string(40, '(') + "1" + std::string(40, ')');
  EXPECT_TRUE(EvalExpression(deep).ok);
  // The first text is 10001 characters and so too long; the others are short (3001, 3001 and 3205
  // characters) and are refused for depth alone.
  for (const std::string& text : {std::string(5000, '(') + "1" + std::string(5000, ')'),
                                  std::string(3000, '-') + "1", std::string(3000, '(') + "1", "Not " + [] {
                                    std::string s;
                                    for (int i = 0; i < 800; ++i) s += "Not ";
                                    return s;
                                  }() + "1"}) {
    EvalResult r = EvalExpression(text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(EvalExpression(std::string(3000, '(') + "1").error, "表达式嵌套过深");
  // The loop adds "+1" until the length reaches the limit, so the sum is just past it.
  std::string longSum = "1";
  while (longSum.size() < kMaxExpressionChars) longSum += "+1";
  EXPECT_EQ(EvalExpression(longSum).error, "表达式过长（最多 4000 个字符）");
  // This sum ends at the largest odd length within the limit: with 4000 that is 3999 characters,
  // that is 2000 ones, and (4000 + 1) / 2 is 2000 in integer division.
  std::string wideSum = "1";
  while (wideSum.size() + 2 <= kMaxExpressionChars) wideSum += "+1";
  EXPECT_DOUBLE_EQ(EvalExpression(wideSum).value, (kMaxExpressionChars + 1) / 2) << "long but flat is fine";
}

}  // namespace
}  // namespace ssq
