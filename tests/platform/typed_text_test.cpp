#include "platform/text/typed_text.h"

#include <gtest/gtest.h>

namespace ssq {
namespace {

TEST(TypedText, AChineseInputMethodsFormsReadAsAscii) {
  struct Case {
    const char* typed;
    const char* numbers;     // TypedNumbers: whole numbers and lists
    const char* decimal;     // TypedDecimal: a number that may have a decimal point
    const char* comparison;  // TypedComparison: an operator
  };
  // clang-format off
  const Case cases[] = {
      {"", "", "", ""},
      {"03,12 15.5<=", "03,12 15.5<=", "03,12 15.5<=", "03,12 15.5<="},  // ASCII stays as typed
      // The whole full-width block, "！" (U+FF01) to "～" (U+FF5E), in code order.
      {"！＂＃＄％＆＇（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［＼］＾＿"
       "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～",
       "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
       "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
       "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"},
      {"０１２３４５６７８９", "0123456789", "0123456789", "0123456789"},
      {"03，12，15", "03,12,15", "03,12,15", "03,12,15"},
      {"03、12、15", "03,12,15", "03,12,15", "03,12,15"},
      {"03\u300012\u3000\u300015", "03 12  15", "03 12  15", "03 12  15"},
      {"\u3000０３，１２、3３\u3000", " 03,12,33 ", " 03,12,33 ", " 03,12,33 "},
      // The signs and the comparisons, as the "-" "+" "<" ">" "=" keys type them.
      {"－３", "-3", "-3", "-3"},
      {"＋１２", "+12", "+12", "+12"},
      {"＜＝", "<=", "<=", "<="},
      {"＞＝１", ">=1", ">=1", ">=1"},
      {"＜>＝", "<>=", "<>=", "<>="},
      // Letters: an exponent reads as its twin does.
      {"１ｅ１", "1e1", "1e1", "1e1"},
      {"１Ｅ２", "1E2", "1E2", "1E2"},
      {"ａ，Ｆ", "a,F", "a,F", "a,F"},
      {"３ｘ", "3x", "3x", "3x"},
      // The full-width point is in the block; the ideographic full stop "。" (the "." key) is a point only
      // where a number may have one: in a list "03。12" stays as typed, for the list's check to name it.
      {"３．５", "3.5", "3.5", "3.5"},
      {"５７。９", "57。9", "57.9", "57。9"},
      {"03。12", "03。12", "03.12", "03。12"},
      {"\u3000－０．５\u3000", " -0.5 ", " -0.5 ", " -0.5 "},
      // In Chinese punctuation mode the "<" and ">" keys type "《" and "》": an operator only.
      {"《＝", "《=", "《=", "<="},
      {"》＝", "》=", "》=", ">="},
      {"《》", "《》", "《》", "<>"},
      {"号码：０５", "号码:05", "号码:05", "号码:05"},
      // The neighbours of the block and of the folded ideographic signs stay as typed: U+FF00 (unassigned),
      // U+FF5F "｟", U+FF61 "｡", U+FFE5 "￥"; U+3003 "〃", U+3008 "〈", U+3009 "〉", U+300C "「".
      {"\xEF\xBC\x80", "\xEF\xBC\x80", "\xEF\xBC\x80", "\xEF\xBC\x80"},
      {"｟｡￥", "｟｡￥", "｟｡￥", "｟｡￥"},
      {"〃〈〉「", "〃〈〉「", "〃〈〉「", "〃〈〉「"},
      // Other dashes and points are not the "-" and "." keys.
      {"—１", "—1", "—1", "—1"},
      {"１·５", "1·5", "1·5", "1·5"},
      // A broken sequence is copied byte for byte, never read as a digit or a point.
      {"\xEF\xBC", "\xEF\xBC", "\xEF\xBC", "\xEF\xBC"},
      {"\xEF\xBD", "\xEF\xBD", "\xEF\xBD", "\xEF\xBD"},
      {"1\xE3\x80", "1\xE3\x80", "1\xE3\x80", "1\xE3\x80"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(TypedNumbers(c.typed), c.numbers) << c.typed;
    EXPECT_EQ(TypedDecimal(c.typed), c.decimal) << c.typed;
    EXPECT_EQ(TypedComparison(c.typed), c.comparison) << c.typed;
  }
}

TEST(TypedText, TrimTypedTakesBlanksAndIdeographicSpacesAtBothEnds) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"a1+2", "a1+2"},
      {"  a1+2  ", "a1+2"},
      {"a1+2\u3000", "a1+2"},
      {"\u3000a1+2", "a1+2"},
      {" \u3000 a1 + 2\u3000 \u3000", "a1 + 2"},
      {"\u3000\u3000", ""},
      {"a1\u3000+2", "a1\u3000+2"},  // inside, it stays
      {"\ta1", "\ta1"},              // as Trim: blanks only
      {"\xE3\x80", "\xE3\x80"},      // a broken sequence is no space
  };
  for (auto [text, trimmed] : cases) EXPECT_EQ(TrimTyped(text), trimmed) << text;
}

}  // namespace
}  // namespace ssq
