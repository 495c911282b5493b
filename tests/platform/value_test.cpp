/*
 * Checks Value::toInt on null, integer, real and text values. Reals round half away from zero,
 * texts are cut toward zero, and anything past the long long range saturates at kMax or kMin.
 */
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <limits>

namespace ssq {
namespace {

TEST(Value, ToIntRoundsARealAndCutsATextWithinTheLongLongRange) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Value v;
    long long n;
  };
  // 2^63 as a double is one past kMax, so it saturates. A text such as "1e400" past the double
  // range saturates in the same way, and "abc" gives 0, as null does.
  const Case cases[] = {{Value(), 0},
                        {Value(7LL), 7},
                        {Value(2.5), 3},  // half away from zero
                        {Value(-2.5), -3},
                        {Value(2.4), 2},
                        {Value(9223372036854774784.0), 9223372036854774784LL},  // the last double below 2^63
                        {Value(9223372036854775808.0), kMax},
                        {Value(1e30), kMax},
                        {Value(inf), kMax},
                        {Value(-1e30), kMin},
                        {Value("2.7"), 2},
                        {Value("-2.7"), -2},
                        {Value("99999999999"), 99999999999LL},
                        {Value("1e30"), kMax},
                        {Value("1e400"), kMax},
                        {Value("-1e30"), kMin},
                        {Value("abc"), 0}};
  for (const auto& c : cases) EXPECT_EQ(c.v.toInt(), c.n) << c.v.toString();
}

}  // namespace
}  // namespace ssq
