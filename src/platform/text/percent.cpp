/*
 * Computes percentages from integer counts through one helper that returns hundredths of a percent
 * rounded half to even. PercentValue divides that by 100, PercentText writes it with at most two
 * decimals, and RateText gives empty text unless whole is positive.
 */
#include "platform/text/percent.h"

#include "platform/text/vb.h"

namespace ssq {

namespace {

// Hundredths of a percent, rounded half to even.
long long percentHundredths(long long part, long long whole) {
  if (whole == 0) return 0;
  bool negative = (part < 0) != (whole < 0);
  unsigned long long p = part < 0 ? -part : part, w = whole < 0 ? -whole : whole;
  unsigned long long num = p * 10000ULL;
  unsigned long long q = num / w, r = num % w;
  // Half-to-even on the remainder: part 3 of whole 20000 gives q = 1 and r = 10000, so 2r equals w
  // and odd q goes up to 2 hundredths.
  if (2 * r > w || (2 * r == w && (q % 2 == 1))) ++q;
  long long v = static_cast<long long>(q);
  return negative ? -v : v;
}

}  // namespace

double PercentValue(long long part, long long whole) {
  return static_cast<double>(percentHundredths(part, whole)) / 100.0;
}

std::string PercentText(long long part, long long whole) {
  long long h = percentHundredths(part, whole);
  std::string sign = h < 0 ? "-" : "";
  if (h < 0) h = -h;
  std::string text = sign + std::to_string(h / 100);
  long long frac = h % 100;
  if (frac != 0) {
    text += "." + Format00(frac);
    // Format00 pads to two digits, so 5 reads ".05", and 50 reads ".5" after the pop.
    if (text.back() == '0') text.pop_back();
  }
  return text;
}

std::string RateText(long long part, long long whole) {
  return whole > 0 ? PercentText(part, whole) : std::string();
}

}  // namespace ssq
