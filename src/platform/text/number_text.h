#pragma once
// Decimal numbers read and written as the "C" locale reads and writes them, whatever the process locale:
// the point is always '.', so stored values, grid texts and typed numbers mean the same everywhere.
#include <cstddef>
#include <string>
#include <string_view>

namespace ssq {

// The plain decimal at the start of text: an optional sign, digits with at most one point (".5" and "5."
// included), then an optional exponent ("e", a sign, digits). The nearest double, as strtod gives it:
// beyond the double range +-infinity, below it +-0. No blanks, "inf", "nan" or hexadecimal. used, when
// given, gets the number of characters read: 0 when text does not start with such a number (value 0).
double ReadDecimal(std::string_view text, std::size_t* used = nullptr);

// printf's "%.*f": every digit of x up to the given number of decimals, rounded to nearest.
std::string FixedText(double x, int decimals);

// printf's "%.*G": x at the given number of significant digits, "E+16" style exponents.
std::string GeneralText(double x, int digits);

}  // namespace ssq
