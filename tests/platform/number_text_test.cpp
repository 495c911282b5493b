/*
 * Compares ReadDecimal, GeneralText and FixedText with the C library's strtod_l and snprintf, run
 * in the "C" locale. The fixture sets the process locale to de_DE.UTF-8, so any dependence of the
 * code on the process locale would show as a difference. Reading must match bit for bit, including
 * how many characters were used, over hand-picked edge texts and 20000 texts from a seeded
 * generator. Writing is checked over chosen and random doubles at several precisions. A separate
 * test pins forms that the C library accepts but ReadDecimal reads as nothing.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/process_locale.h"

namespace ssq {
namespace {

using testing::ScopedLocale;

// The C library reading and writing in the "C" locale is the reference; the code under test runs with
// the process locale set to a comma-decimal one.
class NumberText : public ::testing::Test {
 protected:
  // Fails each test when the comma-decimal locale could not be set, so no test runs under a
  // "."-decimal locale.
  void SetUp() override { ASSERT_TRUE(german_.ok()); }
  // Frees the locale object that newlocale made for c_.
  ~NumberText() override { freelocale(c_); }

  // strtod_l is given the "C" locale explicitly, so the process locale does not affect it; used is
  // the count of characters consumed, 0 when no number was read.
  double cRead(const std::string& text, std::size_t& used) const {
    char* end = nullptr;
    const double v = strtod_l(text.c_str(), &end, c_);
    used = static_cast<std::size_t>(end - text.c_str());
    return v;
  }
  std::string cWrite(const char* format, int precision, double x) const {
    // uselocale switches only this thread to "C" for the snprintf and then restores it. The
    // 2000-byte buffer holds the longest output used: 5e-324 with 1074 decimals is 1076
    // characters.
    const locale_t before = uselocale(c_);
    std::vector<char> buf(2000);
    std::snprintf(buf.data(), buf.size(), format, precision, x);
    uselocale(before);
    return buf.data();
  }

 private:
  // Declared before c_, so the process locale is set before the "C" locale object is made.
  ScopedLocale german_{"de_DE.UTF-8"};
  locale_t c_ = newlocale(LC_ALL_MASK, "C", nullptr);
};

// Compares bit patterns, so 0.0 and -0.0 differ and identical NaNs count as equal, which == would
// not give.
bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(NumberText, ReadsPlainDecimalsAsTheCLibrary) {
  std::vector<std::string> texts = {"2.675",
                                    ".5",
                                    "5.",
                                    "-.5e-1x",
                                    "+5",
                                    "+-5",
                                    "-+5",
                                    "-",
                                    "+",
                                    ".",
                                    ".e5",
                                    "-.",
                                    "1e",
                                    "1e+",
                                    "1E-",
                                    "1e400",
                                    "-1e400",
                                    "1e-400",
                                    "-1e-400",
                                    "4e-320",
                                    "2.4703282292062328e-324",
                                    "2.4703282292062327e-324",
                                    "1.7976931348623158e308",
                                    "1.7976931348623159e308",
                                    "0.00000000001e320",
                                    "100000e-330",
                                    "0.0e99999999999999999999",
                                    "123e-99999999999999999999",
                                    "1e99999999999999999999",
                                    "1e9223372036854775808",
                                    "1e-9223372036854775808",
                                    "2,5",
                                    "12 3",
                                    "007",
                                    "-0",
                                    "0.000",
                                    std::string(400, '9'),
                                    "0." + std::string(400, '0') + "1",
                                    "1" + std::string(320, '0') + "e-30",
                                    "0." + std::string(330, '0') + "1e340",
                                    "0." + std::string(700, '0') + "1e350",
                                    "1" + std::string(700, '0') + "e-350",
                                    "-0." + std::string(700, '0') + "1e350",
                                    "0.0" + std::string(5, '0') + "e-5"};
  // Random texts built from the parts such a number has: sign, digits with leading zeros, point,
  // fraction digits, exponent from tiny to far beyond the double range.
  std::mt19937 rng(29);
  // Returns between 0 and most random digits; one nonempty string in three gets a leading '0'.
  auto digits = [&](int most) {
    std::string s(static_cast<std::size_t>(rng() % (most + 1)), '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    if (!s.empty() && rng() % 3 == 0) s[0] = '0';
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    // A "-" one time in four; otherwise a "+" one time in eight.
    std::string t = std::string(rng() % 4 == 0 ? "-" : rng() % 8 == 0 ? "+" : "") + digits(25);
    if (rng() % 2) t += "." + digits(25);
    if (rng() % 2) {
      t += rng() % 2 ? "e" : "E";
      if (rng() % 2) t += rng() % 2 ? "-" : "+";
      // One exponent in four is below 100000, far past the range of a double; the rest are below
      // 400.
      t += std::to_string(rng() % (rng() % 4 == 0 ? 100000 : 400));
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    // used starts at 99, so a ReadDecimal that never sets it fails the comparison.
    std::size_t cUsed = 0, used = 99;
    const double expected = cRead(t, cUsed);
    const double value = ReadDecimal(t, &used);
    // Stops at the first mismatch rather than reporting thousands.
    ASSERT_TRUE(sameDouble(value, expected)) << t << ": " << value << " vs " << expected;
    ASSERT_EQ(used, cUsed) << t;
  }
}

// Each of these yields 0 with nothing used.
TEST_F(NumberText, ReadsNoOtherFormsOfNumbers) {
  // The C library takes these too; typed numbers never mean them.
  for (const char* t : {"inf", "-infinity", "nan", " 5", "\t5"}) {
    std::size_t used = 99;
    EXPECT_EQ(ReadDecimal(t, &used), 0) << t;
    EXPECT_EQ(used, 0u) << t;
  }
  std::size_t used = 0;
  // A hexadecimal float reads only as its leading "0".
  EXPECT_EQ(ReadDecimal("0x1p3", &used), 0);
  EXPECT_EQ(used, 1u) << "the 0 only";
  EXPECT_EQ(ReadDecimal(""), 0);
}

TEST_F(NumberText, WritesAsTheCLibrary) {
  std::vector<double> values = {0.0,      -0.0,      2.68, 0.1 + 0.2, 1e16,   -1.5e-7, 123456.75,
                                0.5,      1.5,       2.5,  1e300,     1e-300, 5e-324,  1.7976931348623157e308,
                                INFINITY, -INFINITY, NAN,  -NAN};
  std::mt19937_64 rng(29);
  for (int i = 0; i < 5000; ++i) {
    // Random bit patterns reach every exponent, subnormals included; only finite ones are kept.
    const double x = std::bit_cast<double>(rng());
    if (std::isfinite(x)) values.push_back(x);
    // rng() >> 11 leaves 53 bits, a whole number a double holds exactly. Scaled by 2^-80 to 2^39,
    // it gives values with long exact fractions.
    values.push_back(std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 80));
  }
  for (double x : values) {
    for (int digits : {1, 6, 15, 17}) ASSERT_EQ(GeneralText(x, digits), cWrite("%.*G", digits, x)) << x;
    // The loop checks fixed output only below 1e30 and for infinities and NaN; the largest and
    // smallest magnitudes are checked once below.
    if (std::fabs(x) < 1e30 || !std::isfinite(x)) {
      for (int decimals : {0, 2, 23}) ASSERT_EQ(FixedText(x, decimals), cWrite("%.*f", decimals, x)) << x;
    }
  }
  EXPECT_EQ(FixedText(1e300, 0), cWrite("%.*f", 0, 1e300));
  // 2^-1074 has exactly 1074 fraction digits, so this prints the smallest subnormal in full.
  EXPECT_EQ(FixedText(5e-324, 1074), cWrite("%.*f", 1074, 5e-324));
  EXPECT_EQ(FixedText(-1.7976931348623157e308, 3), cWrite("%.*f", 3, -1.7976931348623157e308));
}

}  // namespace
}  // namespace ssq
