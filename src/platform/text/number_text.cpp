#include "platform/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/text/ascii.h"

namespace ssq {

namespace {

// Whether a plain unsigned decimal that lies beyond the double range is too large rather than too small:
// the power of ten of its first significant digit is positive.
bool aboveRange(const char* p, const char* end) {
  long long wholeDigits = 0, zerosAfterPoint = 0;  // counted from the first significant digit on
  bool point = false, significant = false;
  for (; p != end && (AsciiDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      point = true;
    } else if (!point) {
      significant = significant || *p != '0';
      if (significant) ++wholeDigits;
    } else if (!significant) {
      significant = *p != '0';
      if (!significant) ++zerosAfterPoint;
    }
  }
  const long long lead = wholeDigits > 0 ? wholeDigits - 1 : -(zerosAfterPoint + 1);
  long long exponent = 0;
  if (p != end) {  // at the 'e' of the exponent
    const bool down = p + 1 != end && p[1] == '-';
    p += p + 1 != end && (p[1] == '+' || p[1] == '-') ? 2 : 1;
    for (; p != end && AsciiDigit(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
    if (down) exponent = -exponent;
  }
  return lead + exponent > 0;
}

std::string charsText(double x, std::chars_format format, int precision) {
  // The longest text: "-", the 309 whole digits of the largest double, the point and the decimals.
  constexpr std::size_t kBeyondDecimals = 320;
  char small[kBeyondDecimals + 64];
  std::string large;
  char* first = small;
  std::size_t size = sizeof small;
  if (precision > 64) {
    large.resize(static_cast<std::size_t>(precision) + kBeyondDecimals);
    first = large.data();
    size = large.size();
  }
  return std::string(first, std::to_chars(first, first + size, x, format, precision).ptr);
}

}  // namespace

double ReadDecimal(std::string_view text, std::size_t* used) {
  const char* const first = text.data();
  const char* const end = first + text.size();
  const char* p = first;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const bool digitFirst = p != end && (AsciiDigit(*p) || *p == '.');
  double value = 0;
  const auto r =
      digitFirst ? std::from_chars(p, end, value) : std::from_chars_result{p, std::errc::invalid_argument};
  if (r.ec == std::errc::invalid_argument) {
    if (used) *used = 0;
    return 0;
  }
  if (r.ec == std::errc::result_out_of_range) value = aboveRange(p, r.ptr) ? HUGE_VAL : 0;
  if (used) *used = static_cast<std::size_t>(r.ptr - first);
  return negative ? -value : value;
}

std::string FixedText(double x, int decimals) {
  return charsText(x, std::chars_format::fixed, decimals);
}

std::string GeneralText(double x, int digits) {
  std::string out = charsText(x, std::chars_format::general, digits);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return out;
}

}  // namespace ssq
