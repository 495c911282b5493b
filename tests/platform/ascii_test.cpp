/*
 * Checks the ASCII character classes and lowercasing under each foreign process locale. For all
 * 256 byte values, each class holds exactly for its ASCII range, and lowercasing adds 32 only to
 * A–Z. The string forms leave non-ASCII bytes such as Ä and İ as they are, and case-insensitive
 * comparison matches ASCII letters only.
 */
#include "platform/text/ascii.h"

#include <gtest/gtest.h>

#include "support/process_locale.h"

namespace ssq {
namespace {

// Each class ends where ASCII ends it, whatever the process locale says of the bytes around it.
TEST(Ascii, ClassesAndCaseEndAtTheirAsciiBorders) {
  for (const char* name : testing::kForeignLocales) {
    testing::ScopedLocale locale(name);
    ASSERT_TRUE(locale.ok()) << name;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const bool upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z', digit = b >= '0' && b <= '9';
      ASSERT_EQ(AsciiLetter(c), upper || lower) << name << " " << b;
      ASSERT_EQ(AsciiDigit(c), digit) << name << " " << b;
      ASSERT_EQ(AsciiAlnum(c), upper || lower || digit) << name << " " << b;
      // Space covers ' ' and the control bytes 9 through 13.
      ASSERT_EQ(AsciiSpace(c), b == ' ' || (b >= 9 && b <= 13)) << name << " " << b;
      ASSERT_EQ(AsciiLower(c), upper ? static_cast<char>(b + 32) : c) << name << " " << b;
    }
  }
  EXPECT_EQ(AsciiLower(std::string("AZ@[`{ÄIİ")), "az@[`{Äiİ");
  EXPECT_TRUE(SameNoCase("CPINFO_Z9", "cpInfo_z9"));
  EXPECT_FALSE(SameNoCase("cpInfo", "cpInf"));
  EXPECT_FALSE(SameNoCase("cpInf", "cpInfo"));
  // Non-ASCII letters are not folded, so "Ä" and "ä" differ.
  EXPECT_FALSE(SameNoCase("Ä", "ä"));
  EXPECT_TRUE(AsciiDigits("0123456789"));
  // An empty string is not all digits, and neither is one with a trailing space.
  EXPECT_FALSE(AsciiDigits(""));
  EXPECT_FALSE(AsciiDigits("12 "));
}

}  // namespace
}  // namespace ssq
