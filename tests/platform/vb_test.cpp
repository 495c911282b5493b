#include "platform/text/vb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "platform/text/percent.h"

namespace ssq {
namespace {

TEST(Percent, RoundsHalfToEvenFromExactIntegers) {
  struct Case {
    long long part, whole;
    const char* text;
    double value;
  };
  const Case cases[] = {{1, 32, "3.12", 3.12},    {3, 32, "9.38", 9.38}, {1, 800, "0.12", 0.12},
                        {17, 30, "56.67", 56.67}, {7, 10, "70", 70},     {0, 5, "0", 0},
                        {1, 3, "33.33", 33.33},   {1, 8, "12.5", 12.5},  {5, 5, "100", 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(PercentText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
    EXPECT_DOUBLE_EQ(PercentValue(c.part, c.whole), c.value) << c.part << "/" << c.whole;
  }
}

TEST(Vb, Conversions) {
  EXPECT_EQ(Format00("1"), "01");
  EXPECT_EQ(Format00(" 7"), "07");
  EXPECT_EQ(Format00("12"), "12");
  EXPECT_EQ(Format00(""), "");
  EXPECT_EQ(Format00("ab"), "ab");
  EXPECT_EQ(Format00(5), "05");
  EXPECT_EQ(Format00(123), "123");

  EXPECT_DOUBLE_EQ(Val(" 1 2abc"), 12);
  EXPECT_DOUBLE_EQ(Val("5.9"), 5.9);
  EXPECT_DOUBLE_EQ(Val("-3x"), -3);
  EXPECT_DOUBLE_EQ(Val("abc"), 0);
  EXPECT_DOUBLE_EQ(Val("1e3"), 1000);

  EXPECT_TRUE(IsNumeric(" 5 "));
  EXPECT_TRUE(IsNumeric("5.9"));
  EXPECT_TRUE(IsNumeric("-1e2"));
  EXPECT_FALSE(IsNumeric(""));
  EXPECT_FALSE(IsNumeric("1a"));
  EXPECT_FALSE(IsNumeric("."));

  EXPECT_DOUBLE_EQ(Int(-1.5), -2);
  EXPECT_DOUBLE_EQ(Int(5.9), 5);
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(3.5), 4);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_THROW(CInt(40000), std::out_of_range);
  EXPECT_DOUBLE_EQ(Round(2.5), 2);
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);

  EXPECT_EQ(NumText(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumText(2003001), "2003001");
  EXPECT_EQ(NumText(56.67), "56.67");
  EXPECT_EQ(NumText(-0.5), "-0.5");
  EXPECT_EQ(NumText(1e16), "1E+16");
}

// Exact digits of the doubles nearest the texts, worked out independently with arbitrary-precision
// integers.
constexpr const char* kDigitsOf1e300 =
    "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786"
    "404370444383288387817694252323536043057564479218478670698284838720092657580373783023379478809005936"
    "8953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540"
    "160";

TEST(Vb, Format00WritesEveryDigitOfALargeNumber) {
  const std::pair<const char*, std::string> cases[] = {
      {"9007199254740992", "9007199254740992"},          // 2^53
      {"9223372036854774784", "9223372036854774784"},    // the last double below 2^63
      {"9223372036854775807", "9223372036854775808"},    // 2^63 - 1 is held as 2^63
      {"9223372036854775808", "9223372036854775808"},    // 2^63
      {"-9223372036854775808", "-9223372036854775808"},  // -2^63
      {"1e19", "10000000000000000000"},
      {"-1e19", "-10000000000000000000"},
      {"18446744073709551616", "18446744073709551616"},  // 2^64
      {"1e300", kDigitsOf1e300},
      {"-1e300", std::string("-") + kDigitsOf1e300},
      {"2.5", "02"},
      {"3.5", "04"},
      {"-2.5", "-02"},
      {"-0.4", "00"},
      // Beyond the double range a text is no number and stays as it is.
      {"1e400", "1e400"},
      {"-1e400", "-1e400"},
  };
  for (const auto& [text, digits] : cases) EXPECT_EQ(Format00(text), digits) << text;
  EXPECT_EQ(Format00(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(Format00(std::numeric_limits<long long>::max()), "9223372036854775807");
  EXPECT_EQ(Format00(-5), "-05");
}

TEST(Vb, IsNumericStopsAtTheDoubleRange) {
  // The largest double is 1.7976931348623157e308; a text from halfway to the next power of two,
  // 1797693134862315808 followed by 290 zeros, rounds beyond it.
  const std::pair<std::string, bool> cases[] = {
      {"1e308", true},
      {"-1.7e308", true},
      {"1e309", false},
      {"-1e400", false},
      {"1" + std::string(400, '0'), false},
      {std::string(299, '9'), true},
      {std::string(300, '9'), true},
      {"1797693134862315807" + std::string(290, '0'), true},
      {" -1797693134862315807" + std::string(290, '0') + " ", true},
      {"1797693134862315808" + std::string(290, '0'), false},
      {"1" + std::string(309, '0'), false},
      {"0." + std::string(400, '0') + "1", true},  // a tiny number is 0, still a number
  };
  for (const auto& [text, numeric] : cases) EXPECT_EQ(IsNumeric(text), numeric) << text.size() << " chars";
}

TEST(Vb, WholeNumberConversionsRefuseWhatTheTypeCannotHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CLng(2147483647.0), 2147483647);
  EXPECT_EQ(CLng(-2147483648.5), -2147483648LL);  // half to even stays inside
  EXPECT_EQ(CInt(-32768.5), -32768);
  for (double x : {2147483647.5, -2147483649.0, 9223372036854775808.0, 1e19, -1e19, 1e300, inf, -inf, nan})
    EXPECT_THROW(CLng(x), std::out_of_range) << x;
  for (double x : {32767.5, -32769.0, 1e19, -1e300, inf, nan}) EXPECT_THROW(CInt(x), std::out_of_range) << x;

  // The same ranges for a check, without the throw.
  struct Case {
    double x;
    bool fits;
    long long value;
  };
  const Case longs[] = {{2147483647.0, true, 2147483647},
                        {2147483647.49, true, 2147483647},
                        {2147483647.5, false, 0},
                        {2147483648.0, false, 0},
                        {-2147483648.0, true, -2147483648LL},
                        {-2147483648.5, true, -2147483648LL},
                        {-2147483648.51, false, 0},
                        {-2147483649.0, false, 0},
                        {1e13, false, 0},
                        {9.99e99, false, 0},
                        {inf, false, 0},
                        {nan, false, 0},
                        {2003001.5, true, 2003002}};
  for (const auto& c : longs) {
    long long v = -7;
    EXPECT_EQ(FitsCLng(c.x, v), c.fits) << c.x;
    EXPECT_EQ(v, c.fits ? c.value : -7) << c.x;
  }
  const Case ints[] = {{32767.0, true, 32767},   {32767.5, false, 0},      {32768.0, false, 0},
                       {-32768.0, true, -32768}, {-32768.5, true, -32768}, {-32769.0, false, 0},
                       {-inf, false, 0},         {nan, false, 0},          {2.5, true, 2}};
  for (const auto& c : ints) {
    int v = -7;
    EXPECT_EQ(FitsCInt(c.x, v), c.fits) << c.x;
    EXPECT_EQ(v, c.fits ? c.value : -7) << c.x;
  }
}

TEST(Vb, ParseLongHoldsTheIssueRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"2147483647", true, 2147483647},
                        {" -2147483648 ", true, -2147483647 - 1},
                        {"2147483648", false, 0},
                        {"-2147483649", false, 0},
                        {"4297970297", false, 0},
                        {"2003001", true, 2003001},
                        {"2003001.0", false, 0},
                        {"", false, 0},
                        {"999999999999999999", false, 0},
                        {"1e3", false, 0},
                        // Leading zeros and signs up to the eighteen characters a whole number may have.
                        {"000000002147483647", true, 2147483647},
                        {"-00000002147483648", true, -2147483647 - 1},
                        {"+00000000002003001", true, 2003001},
                        // 2^32 and 2^64 and their neighbours, which a 32- or 64-bit wrap would bring back
                        // onto a small issue.
                        {"4294967296", false, 0},
                        {"4294967297", false, 0},
                        {"-4294967295", false, 0},
                        {"18446744073709551615", false, 0},
                        {"18446744073709551616", false, 0},
                        {"18446744073709551617", false, 0},
                        {"-18446744073709551615", false, 0},
                        {"18446744073711554617", false, 0}};
  for (const auto& c : cases) {
    int v = -7;
    EXPECT_EQ(ParseLong(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
  }
}

// Whole-number texts of up to eighteen characters, sign and leading zeros included; longer texts are
// refused whatever their value, so no text beyond the 64-bit range is read into one.
TEST(Vb, ParseIntTakesEighteenCharacters) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  const Case cases[] = {
      {"999999999999999999", true, 999999999999999999LL},
      {"-99999999999999999", true, -99999999999999999LL},
      {"+99999999999999999", true, 99999999999999999LL},
      {"000000000000000007", true, 7},
      {" -00000000000000007 ", true, -7},
      {"0", true, 0},
      {"-0", true, 0},
      {"1000000000000000000", false, 0},  // 10^18: nineteen digits
      {"0000000000000000007", false, 0},
      {"-999999999999999999", false, 0},
      {"9223372036854775807", false, 0},
      {"9223372036854775808", false, 0},
      {"-9223372036854775808", false, 0},
      {"18446744073709551616", false, 0},  // 2^64
      {"18446744073709551617", false, 0},
      {"99999999999999999999", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {" ", false, 0},
      {"+-1", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"1e3", false, 0},
      {"1.0", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    long long v = -7;
    EXPECT_EQ(ParseInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
  }
}

TEST(Vb, SaturateCastCutsTheFractionAndHoldsTheTypesRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct IntCase {
    double x;
    int value;
  };
  const IntCase ints[] = {{0.0, 0},
                          {12.7, 12},
                          {-12.7, -12},
                          {-0.5, 0},
                          {2147483647.0, 2147483647},
                          {2147483647.9, 2147483647},
                          {2147483648.0, 2147483647},
                          {99999999999.0, 2147483647},
                          {1e30, 2147483647},
                          {inf, 2147483647},
                          {-2147483648.0, -2147483647 - 1},
                          {-2147483648.9, -2147483647 - 1},
                          {-2147483649.0, -2147483647 - 1},
                          {-1e30, -2147483647 - 1},
                          {-inf, -2147483647 - 1},
                          {nan, 0}};
  for (const auto& c : ints) EXPECT_EQ(SaturateCast<int>(c.x), c.value) << c.x;

  struct LongCase {
    double x;
    long long value;
  };
  const LongCase longs[] = {{-2.5, -2},
                            {99999999999.0, 99999999999LL},
                            {2147483648.0, 2147483648LL},
                            {9223372036854774784.0, 9223372036854774784LL},  // the last double below 2^63
                            {9223372036854775808.0, 9223372036854775807LL},  // 2^63
                            {1e30, 9223372036854775807LL},
                            {inf, 9223372036854775807LL},
                            {-9223372036854775808.0, -9223372036854775807LL - 1},
                            {-9223372036854777856.0, -9223372036854775807LL - 1},  // the next double below
                            {-1e30, -9223372036854775807LL - 1},
                            {nan, 0}};
  for (const auto& c : longs) EXPECT_EQ(SaturateCast<long long>(c.x), c.value) << c.x;

  // Typed texts: Val gives infinity beyond the double range.
  EXPECT_EQ(SaturateCast<int>(Val("99999999999")), 2147483647);
  EXPECT_EQ(SaturateCast<long long>(Val(" 1e400")), 9223372036854775807LL);
  EXPECT_EQ(SaturateCast<long long>(Val("-1e30")), -9223372036854775807LL - 1);
}

struct RoundCase {
  double x;
  int decimals;
  double rounded;
};

// Each value rounds as its row says, with the row's sign of zero, and its negative to the negative.
void ExpectRounds(std::span<const RoundCase> cases) {
  for (const auto& c : cases) {
    const double r = Round(c.x, c.decimals);
    EXPECT_EQ(r, c.rounded) << std::setprecision(17) << c.x << " at " << c.decimals << ": " << r;
    EXPECT_EQ(std::signbit(r), std::signbit(c.rounded)) << c.x << " at " << c.decimals;
    if (c.x > 0) {
      EXPECT_EQ(Round(-c.x, c.decimals), -c.rounded) << -c.x << " at " << c.decimals;
    }
  }
}

TEST(Vb, RoundKeepsValuesWithoutFractionDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double maxDouble = std::numeric_limits<double>::max();
  const RoundCase cases[] = {
      {1e305, 5, 1e305},
      {-1e305, 5, -1e305},
      {1e300, 15, 1e300},
      {maxDouble, 2, maxDouble},
      {9007199254740992.0, 2, 9007199254740992.0},  // 2^53
      {9223372036854775808.0, 0, 9223372036854775808.0},
      {4503599627370495.5, 0, 4503599627370496.0},  // 2^52 - 0.5: half to even
      {4503599627370494.5, 0, 4503599627370494.0},
      {1.5, 400, 1.5},  // more decimals than a double holds
  };
  ExpectRounds(cases);
  EXPECT_EQ(Round(inf, 2), inf);
  EXPECT_EQ(Round(-inf), -inf);
}

TEST(Vb, ExactWholeReadsTheTypedDigits) {
  struct Case {
    const char* text;
    bool whole;
    long long value;
  };
  const Case cases[] = {
      {"33", true, 33},
      {" 33 ", true, 33},
      {"+33", true, 33},
      {"33.0", true, 33},
      {"3.3e1", true, 33},
      {"3300E-2", true, 33},
      {"0.0", true, 0},
      {"-0", true, 0},
      {"0e999999999999999999", true, 0},
      {"0.000e-5", true, 0},
      {"1.25e2", true, 125},
      {"9007199254740993", true, 9007199254740993LL},
      {"999999999999999999", true, 999999999999999999LL},
      {"20000000000000001", true, 20000000000000001LL},
      {"1e18", true, 1000000000000000000LL},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
      {"00000000000000000000000012", true, 12},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"1e19", false, 0},
      {"1e999999999999999999", false, 0},
      {"2.5", false, 0},
      {"1.25e1", false, 0},
      {"1e-1", false, 0},
      {"1000000000000000000.5", false, 0},
      {"12a", false, 0},
      {"", false, 0},
      {"e5", false, 0},
      // Twenty digits and more: 2^64 and its neighbours, which a 64-bit accumulator would wrap onto a
      // small number.
      {"18446744073709551615", false, 0},
      {"18446744073709551616", false, 0},
      {"18446744073709551617", false, 0},
      {"-18446744073709551616", false, 0},
      {"99999999999999999999", false, 0},
      {"000000000000000000000018446744073709551617", false, 0},
      {"1.8446744073709551617e19", false, 0},
      {"184467440737095516170e-1", false, 0},
      // An exponent brings a long mantissa back into the range.
      {"92233720368547758070e-1", true, 9223372036854775807LL},
      {"-92233720368547758080e-1", true, -9223372036854775807LL - 1},
      {"922337203685477580.7e1", true, 9223372036854775807LL},
      {"9.223372036854775808e18", false, 0},
      {"1000000000000000000000e-3", true, 1000000000000000000LL},
      {"-0000000000000000000009223372036854775808", true, -9223372036854775807LL - 1},
      {"0.0000000000000000000000000000000000000000001e43", true, 1},
      // An exponent beyond 2^64, which a 64-bit exponent would wrap onto 18.
      {"1e-18446744073709551598", false, 0},
      {"0e-18446744073709551598", true, 0},
  };
  for (const auto& c : cases) {
    long long v = -1;
    EXPECT_EQ(ExactWhole(c.text, v), c.whole) << c.text;
    if (c.whole) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// x times 10^d in exact arithmetic, from x's binary value m·2^e in 128-bit integers: its whole part and
// whether its fraction is below (-1), at (0) or above (1) a half. For 2^-60 < x < 2^63, 0 <= d <= 15.
struct Scaled {
  unsigned __int128 whole = 0;
  int vsHalf = -1;
};
Scaled ScaleExactly(double x, int d) {
  unsigned __int128 pow10 = 1;
  for (int i = 0; i < d; ++i) pow10 *= 10;
  int e = 0;
  const auto m = static_cast<long long>(std::ldexp(std::frexp(x, &e), 53));
  e -= 53;  // x = m·2^e
  const unsigned __int128 product = static_cast<unsigned __int128>(m) * pow10;
  if (e >= 0) return {product << e, -1};
  const unsigned __int128 q = product >> -e, rem = product - (q << -e),
                          half = static_cast<unsigned __int128>(1) << (-e - 1);
  return {q, rem < half ? -1 : rem == half ? 0 : 1};
}

// The double nearest digits·10^-d, as the C library reads the decimal text.
double DecimalDouble(unsigned __int128 digits, int d) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(digits % 10)));
    digits /= 10;
  } while (digits != 0);
  return std::strtod((text + "e-" + std::to_string(d)).c_str(), nullptr);
}

// x rounded half to even at d decimals in exact arithmetic, as the double nearest that decimal.
double ExactDecimalRound(double x, int d) {
  const Scaled s = ScaleExactly(x, d);
  return DecimalDouble(s.whole + ((s.vsHalf > 0 || (s.vsHalf == 0 && (s.whole & 1))) ? 1 : 0), d);
}

// The half a user types at d decimals, q + 1/2 scaled, rounded to even: the double nearest that decimal.
double TypedHalfRound(unsigned __int128 q, int d) {
  return DecimalDouble(q + (q & 1), d);
}

TEST(Vb, RoundKeepsWholeNumbersWhereScalingWouldMoveThem) {
  const RoundCase cases[] = {
      // |x|·10^d at or past 2^53: the value has no digits at that precision.
      {4503599627370495.0, 2, 4503599627370495.0},  // 2^52 - 1
      {123456789012345.0, 3, 123456789012345.0},
      {398068779712217.0, 3, 398068779712217.0},
      {-398068779712217.0, 3, -398068779712217.0},
      {1000000007.0, 8, 1000000007.0},
      {90071992547409.92, 2, 90071992547409.92},  // x·100 rounds to 2^53
      {900719925474099.2, 1, 900719925474099.2},
      {0.1, 20, 0.1},
      // Just below 2^53, scaled values are whole and divide back exactly.
      {900719925474099.1, 1, 900719925474099.1},
      {4503599627370.495, 3, 4503599627370.495},
      {9007199254.740991, 6, 9007199254.740991},
      // Past 2^33 a scaled value has no millionths to clean: it rounds as it is.
      {12345678901.234, 2, 12345678901.23},
      {123456789.675, 2, 123456789.68},  // the product is exactly ...67.5: half to even
      {-123456789.665, 2, -123456789.66},
      // Ordinary values keep the noise step: typed halves count as halves.
      {2.675, 2, 2.68},
      {1.005, 2, 1.0},
      {0.125, 2, 0.12},
      {12345.675, 2, 12345.68},
      {1234.005, 2, 1234.0},           // 123400.50000000001 counts as a half
      {4567890.015, 2, 4567890.02},    // 456789001.49999994
      {20000003.025, 2, 20000003.02},  // 2000000302.4999998
      {33.3333333333333, 2, 33.33},
  };
  ExpectRounds(cases);
}

TEST(Vb, RoundRoundsTheDoubleItIsGiven) {
  const RoundCase cases[] = {
      // Near a half but not the double of one: rounded as the value it is.
      {1.005000001, 2, 1.01},
      {100.14999996, 1, 100.1},
      {2.0014999997, 3, 2.001},
      {12.354999999, 2, 12.35},
      {1.0050000000000001, 2, 1.01},                  // the double after 1.005
      {2.6749999999999994, 2, 2.67},                  // the double before 2.675
      {230000000000000.53125, 1, 230000000000000.5},  // x·10 is ...05.3125
      {8589934592.13, 1, 8589934592.1},
      // The doubles of typed halves round half to even, at every magnitude.
      {2.675, 2, 2.68},
      {1.005, 2, 1.0},
      {0.125, 2, 0.12},
      {399800755991.7965, 3, 399800755991.796},    // x·1000 is ...796.5088
      {107606483452.43755, 4, 107606483452.4376},  // x·10^4 is ...4375.4578
      {100644365.0535, 3, 100644365.054},
      {2497941.841815, 5, 2497941.84182},
      // Read back as a half and as a decimal at the precision asked: the shorter decimal was typed.
      {4503599627370.495, 3, 4503599627370.495},
      {2.842029599144189e-10, 25, 2.842029599144189e-10},  // ...189.254: also read as ...189.5
      {4.362465072658669e-09, 24, 4.362465072658669e-09},  // ...668.805: also read as ...668.5
      // x·10^d just past 2^53: x is the double nearest its own rounding.
      {900719925.4740993, 7, 900719925.4740993},
      {90071.99254740993, 11, 90071.99254740993},
      // A negative value that rounds to nothing gives 0; zero keeps its sign.
      {0.0, 2, 0.0},
      {-0.0, 2, -0.0},
      {-0.004, 2, 0.0},
      {-5e-324, 15, 0.0},
      // More decimals than formulas may ask for.
      {1.5e-22, 22, 2e-22},
      {0.00012345678901234565, 20, 0.00012345678901234565},  // x·10^20 is past 2^53
      {1.2345e-20, 23, 1.234e-20},
      {1.2355e-20, 23, 1.236e-20},
      {5.5e-24, 23, 1e-23},
      {1.25e-23, 24, 1.2e-23},
      {1.5e-30, 30, 2e-30},
      {2.5e-30, 30, 2e-30},
      {7.77777777777777e-9, 23, 7.77777777777777e-9},
      {1.23456789012345678e-10, 25, 1.234567890123457e-10},
      {3.1415926535897931e-8, 30, 3.1415926535897931e-8},
      {5e-324, 330, 5e-324},
  };
  ExpectRounds(cases);
}

// Values near halves at every magnitude up to 2^53 and 0..15 decimals: the double of a typed half, and
// the doubles up to 12 steps either side of it. The double of q + 1/2 (scaled) rounds to even unless it
// is also the double of q or q + 1; every other value rounds exactly as the double it is.
TEST(Vb, RoundMatchesExactRoundingNearHalves) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> magnitude(-1.0, 53.0);
  std::uniform_int_distribution<int> decimals(0, 15);
  int typedHalves = 0, roundedBetween2To33And2To53 = 0;
  for (int i = 0; i < 4000; ++i) {
    const int d = decimals(random);
    const auto q = static_cast<unsigned __int128>(std::floor(std::exp2(magnitude(random))));
    const double typed = DecimalDouble(q * 10 + 5, d + 1);
    double x = typed;
    for (int n = 0; n < 12; ++n) x = std::nextafter(x, 0.0);
    for (int n = -12; n <= 12; ++n, x = std::nextafter(x, HUGE_VAL)) {
      ASSERT_EQ(n == 0, x == typed);
      const Scaled s = ScaleExactly(x, d);
      if (s.whole >= (static_cast<unsigned __int128>(1) << 53)) continue;
      const bool readsBack = DecimalDouble(s.whole * 10 + 5, d + 1) == x && DecimalDouble(s.whole, d) != x &&
                             DecimalDouble(s.whole + 1, d) != x;
      const double expected = readsBack ? TypedHalfRound(s.whole, d) : ExactDecimalRound(x, d);
      // Below 2^50 the typed half reads back as its half, and no other double does.
      if (s.whole < (static_cast<unsigned __int128>(1) << 50) && (n == 0 || s.whole == q)) {
        ASSERT_EQ(readsBack, n == 0) << std::setprecision(17) << x << " at " << d;
      }
      typedHalves += readsBack;
      if (!readsBack && s.whole >= (static_cast<unsigned __int128>(1) << 33)) ++roundedBetween2To33And2To53;
      ASSERT_EQ(Round(x, d), expected) << std::setprecision(17) << x << " at " << d << " (" << n << " steps)";
      ASSERT_EQ(Round(-x, d), expected == 0 ? 0.0 : -expected) << std::setprecision(17) << -x << " at " << d;
    }
  }
  // Both rules were reached, exact rounding also where the old double product rounded twice.
  EXPECT_GT(typedHalves, 3000);
  EXPECT_GT(roundedBetween2To33And2To53, 10000);
}

// Over 10^9 to 10^17: whole numbers, values whose binary fraction has no more digits than asked, and any
// value once |x|·10^d reaches 2^53 all have no digits at that precision and come back as exact decimal
// rounding gives them.
TEST(Vb, RoundMatchesExactDecimalRoundingOfLargeValues) {
  std::mt19937_64 random(20240613);
  std::uniform_real_distribution<double> exponent(9.0, 17.0);
  std::uniform_int_distribution<int> decimals(1, 12), shape(0, 2), halvings(1, 12);
  int checked = 0;
  for (int i = 0; i < 300000; ++i) {
    double x = std::pow(10.0, exponent(random));
    int d = decimals(random);
    switch (shape(random)) {
      case 0:  // whole
        x = std::floor(x);
        break;
      case 1: {  // a fraction of 2^-b has b decimal digits
        const int b = halvings(random);
        x = std::ldexp(std::floor(std::ldexp(x, b)), -b);
        d = std::max(d, b);
        break;
      }
      default:  // every bit of the significand, at a precision finer than its spacing
        while (x * std::pow(10.0, d) < 9007199254740992.0) ++d;
        break;
    }
    const double expected = ExactDecimalRound(x, d);
    ASSERT_EQ(Round(x, d), expected) << std::setprecision(17) << x << " at " << d << ": " << Round(x, d);
    ASSERT_EQ(Round(-x, d), -expected) << std::setprecision(17) << -x << " at " << d;
    ++checked;
  }
  EXPECT_EQ(checked, 300000);
}

}  // namespace
}  // namespace ssq

#include "platform/desktop/desktop.h"

namespace ssq {
namespace {

TEST(BoxDisplayText, CutsLongTextsByCharacter) {
  std::string page;
  for (int i = 0; i < 1500; ++i) page += "页";
  EXPECT_EQ(BoxDisplayText(page), page.substr(0, 3000));
  EXPECT_EQ(BoxDisplayText("短"), "短");
  // Bytes that are no UTF-8 are cut too, each one a character.
  EXPECT_EQ(BoxDisplayText(std::string(5000, '\xA0')).size(), 1000u);
}

}  // namespace
}  // namespace ssq
