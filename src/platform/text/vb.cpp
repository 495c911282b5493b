#include "platform/text/vb.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "platform/text/ascii.h"
#include "platform/text/encoding.h"
#include "platform/text/number_text.h"

namespace ssq {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Half-to-even rounding to a whole number, independent of the current rounding mode.
double roundHalfEven(double x) {
  double r = std::floor(x);
  double diff = x - r;
  if (diff > 0.5) return r + 1;
  if (diff < 0.5) return r;
  return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

// From here on every double is a whole number.
constexpr double kWholeFrom = 4503599627370496.0;  // 2^52
// Every whole number below it is a double.
constexpr std::uint64_t kExactTo = std::uint64_t{1} << 53;

// Up to this many decimals, x·10^d is held exactly in 128 bits and 10^d is a double.
constexpr int kScaledDecimals = 22;
constexpr auto kPow5 = [] {
  std::array<std::uint64_t, kScaledDecimals + 1> p{1};
  for (int d = 1; d <= kScaledDecimals; ++d) p[d] = p[d - 1] * 5;
  return p;
}();
constexpr double kPow10[kScaledDecimals + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Which way a value rounds at d decimals, given its scaled value S = q + f (0 <= f < 1). A value is a
// typed half when it is the double nearest q + 1/2 at that precision and nearest neither q nor q + 1
// (then the shorter decimal is what was typed): it rounds half to even. Any other value rounds as the
// double it is. halfReads, qReads and nextReads tell which of the three read back as the value.
bool roundsUp(bool halfReads, bool qReads, bool nextReads, int aboveHalf, bool qOdd) {
  if (halfReads && !qReads && !nextReads) return qOdd;
  return aboveHalf > 0 || (aboveHalf == 0 && qOdd);
}

// Round of a positive finite a below 2^52 at 0..kScaledDecimals decimals. With a = m·2^(e-53), the
// scaled value is S = m·5^d / 2^k exactly, k = 53 - e - d.
double roundScaled(double a, int d) {
  using U128 = unsigned __int128;
  int e = 0;
  const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(a, &e), 53));
  const int k = 53 - e - d;
  if (k <= 0) return a;  // S is whole: a has no digits beyond d
  // m·5^d < 2^105, so from here on S < 1/32: far below any half, it rounds to 0.
  if (k > 110) return 0;
  const std::uint64_t five = kPow5[d];
  const U128 scaled = static_cast<U128>(m) * five, one = static_cast<U128>(1) << k;
  const U128 q = scaled >> k, f = scaled & (one - 1);  // S = q + f / 2^k
  // From 2^53 on, the step 10^-d is finer than a's spacing: a is the double nearest its own rounding.
  if (q >= kExactTo) return a;
  // The reals that read back as a lie within 10^d·2^(e-54) of it: 5^d/2 units of 2^-k of S either way.
  // At a power of two the doubles below are twice as dense, but there S's fraction is a multiple of
  // 2^(e+d-1), more than that reach while 5^d < 2^53: only exact hits read back, on either side.
  auto reads = [&](U128 distance) { return 2 * distance < five; };
  const U128 half = one >> 1;
  const bool halfReads = reads(f >= half ? f - half : half - f);
  const int aboveHalf = f > half ? 1 : f < half ? -1 : 0;
  const bool up = roundsUp(halfReads, reads(f), reads(one - f), aboveHalf, (q & 1) != 0);
  return static_cast<double>(q + (up ? 1 : 0)) / kPow10[d];
}

// Round of a positive finite a at more than kScaledDecimals decimals, read off a's exact decimal digits
// (a is below 2^53·10^-23 here, so its digits fit the buffer).
double roundByDigits(double a, int d) {
  const std::string digits = FixedText(a, 1074);  // "0." and the 1074 fraction digits of the smallest double
  const char* fraction = digits.c_str() + 2;
  const std::string tail(fraction + d);
  std::uint64_t q = 0;
  for (int i = 0; i < d; ++i) q = q * 10 + static_cast<std::uint64_t>(fraction[i] - '0');
  const int aboveHalf = tail[0] != '5' ? tail[0] - '5' : tail.find_first_not_of('0', 1) != std::string::npos;
  auto reads = [&](std::uint64_t scaled, const char* digit, int decimals) {
    return ReadDecimal(std::to_string(scaled) + digit + "e-" + std::to_string(decimals)) == a;
  };
  const bool up =
      roundsUp(reads(q, "5", d + 1), reads(q, "", d), reads(q + 1, "", d), aboveHalf, (q & 1) != 0);
  return ReadDecimal(std::to_string(q + (up ? 1 : 0)) + "e-" + std::to_string(d));
}

}  // namespace

double Val(const std::string& text) {
  std::string digits;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
  bool seenDot = false, seenDigit = false;
  for (;; ++i) {
    skip();
    if (i >= text.size()) break;
    char c = text[i];
    if (AsciiDigit(c)) {
      digits += c;
      seenDigit = true;
    } else if (c == '.' && !seenDot) {
      digits += c;
      seenDot = true;
    } else {
      break;
    }
  }
  if (seenDigit && i < text.size() &&
      (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exp = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    std::size_t start = exp.size();
    while (j < text.size() && AsciiDigit(text[j])) exp += text[j++];
    if (exp.size() > start) digits += exp;
  }
  if (!seenDigit) return 0;
  return ReadDecimal(digits);
}

bool IsNumeric(const std::string& text) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  bool digit = false, dot = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (AsciiDigit(c)) {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (!digit) return false;
  const bool exponent = i < t.size() && (t[i] == 'e' || t[i] == 'E');
  if (exponent) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t start = i;
    while (i < t.size() && AsciiDigit(t[i])) ++i;
    if (i == start) return false;
  }
  // A number beyond the double range does not convert: not numeric. Only an exponent or some 309 digits
  // reach it, so plain numbers skip the conversion.
  if (i != t.size()) return false;
  return (!exponent && t.size() < 300) || std::isfinite(Val(t));
}

double Int(double x) {
  return std::floor(x);
}

double Round(double x, int decimals) {
  // A value that has no fraction digits at this precision is already rounded.
  if (!std::isfinite(x) || x == 0 || std::fabs(x) >= kWholeFrom) return x;
  if (decimals < 0) return roundHalfEven(x);
  const double a = std::fabs(x);
  double r = a;
  if (decimals <= kScaledDecimals) {
    r = roundScaled(a, decimals);
  } else if (a * std::pow(10.0L, decimals) < static_cast<long double>(kExactTo)) {
    r = roundByDigits(a, decimals);
  }
  if (r == 0) return 0;  // a negative value that rounds to nothing gives 0, not -0
  return x < 0 ? -r : r;
}

bool FitsCLng(double x, long long& value) {
  const double r = roundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  value = static_cast<long long>(r);
  return true;
}

bool FitsCInt(double x, int& value) {
  const double r = roundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) return false;
  value = static_cast<int>(r);
  return true;
}

long long CLng(double x) {
  long long v = 0;
  if (!FitsCLng(x, v)) throw std::out_of_range("溢出");
  return v;
}

int CInt(double x) {
  int v = 0;
  if (!FitsCInt(x, v)) throw std::out_of_range("溢出");
  return v;
}

template <class T>
T SaturateCast(double x) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  if (std::isnan(x)) return 0;
  // The range's lower end is a power of two, so both ends compare exactly as doubles.
  const double end = -static_cast<double>(std::numeric_limits<T>::min());
  if (x >= end) return std::numeric_limits<T>::max();
  if (x <= -end) return std::numeric_limits<T>::min();
  return static_cast<T>(x);
}
template int SaturateCast<int>(double x);
template long long SaturateCast<long long>(double x);

std::string Format00(long long n) {
  // The magnitude as unsigned, so the most negative value has one too. Written by hand: grids format
  // every cell through here.
  unsigned long long m = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
  char buf[24];
  char* const end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (end - p < 2) *--p = '0';
  if (n < 0) *--p = '-';
  return std::string(p, end);
}

std::string Format00Whole(double whole) {
  std::string digits = FixedText(std::fabs(whole), 0);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return whole < 0 ? "-" + digits : digits;
}

std::string Format00(const std::string& text) {
  if (!IsNumeric(text)) return text;
  const double r = roundHalfEven(Val(text));
  // Within the 64-bit range the integer form is exact and much cheaper than printing the double.
  return std::fabs(r) < 9223372036854775808.0 ? Format00(static_cast<long long>(r)) : Format00Whole(r);
}

std::string NumText(double x) {
  if (x == 0) return "0";
  std::string s = GeneralText(x, 15);
  std::string exp;
  auto e = s.find('E');
  if (e != std::string::npos) {
    exp = s.substr(e);
    s = s.substr(0, e);
    // E+016 style exponents lose their leading zeros: E+16.
    std::string sign = exp.substr(1, 1);
    std::string num = exp.substr(2);
    while (num.size() > 1 && num[0] == '0') num.erase(0, 1);
    exp = "E" + sign + num;
  }
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s + exp;
}

std::string Trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> items;
  if (delimiter.empty()) {
    items.push_back(text);
    return items;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = text.find(delimiter, start);
    if (pos == std::string::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, pos - start));
    start = pos + delimiter.size();
  }
}

std::string Join(const std::vector<std::string>& items, const std::string& delimiter) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += delimiter;
    out += items[i];
  }
  return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

bool ParseInt(const std::string& text, long long& value) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > 18) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (std::size_t j = i; j < t.size(); ++j)
    if (!AsciiDigit(t[j])) return false;
  value = std::strtoll(t.c_str(), nullptr, 10);
  return true;
}

bool ExactWhole(const std::string& text, long long& value) {
  if (!IsNumeric(text)) return false;
  const std::string t = Trim(text);
  std::size_t i = 0;
  const bool negative = t[i] == '-';
  if (t[i] == '+' || t[i] == '-') ++i;
  // The digits without the point, and the power of ten their last digit stands for.
  std::string digits;
  long long scale = 0;
  bool point = false;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    if (t[i] == '.') {
      point = true;
    } else {
      digits += t[i];
      if (point) --scale;
    }
  }
  if (i < t.size()) {
    // The exponent, held where it cannot overflow: a value needs fewer than 20 digits.
    long long e = 0;
    const bool down = t[i + 1] == '-';
    for (std::size_t j = i + 1; j < t.size(); ++j)
      if (t[j] >= '0' && t[j] <= '9') e = std::min(e * 10 + (t[j] - '0'), 1000000000LL);
    scale += down ? -e : e;
  }
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) {
    value = 0;
    return true;
  }
  // Digits below the units must be zeros.
  for (; scale < 0; ++scale) {
    if (digits.back() != '0') return false;
    digits.pop_back();
  }
  if (scale > 19) return false;
  digits.append(static_cast<std::size_t>(scale), '0');
  if (digits.size() > 19) return false;
  // The magnitude, then the range: the negative end is one larger.
  const unsigned long long m = std::stoull(digits);
  const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  if (m > limit + (negative ? 1 : 0)) return false;
  value = negative ? static_cast<long long>(0ULL - m) : static_cast<long long>(m);
  return true;
}

bool ParseLong(const std::string& text, int& value) {
  long long v = 0;
  if (!ParseInt(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(v);
  return true;
}

std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8StepAt(text, i).size) ++n;
  return n;
}

std::string LeftChars(const std::string& text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count) i += Utf8StepAt(text, i).size;
  return text.substr(0, i);
}

}  // namespace ssq
