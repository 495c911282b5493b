#pragma once
// Number and text conversions that behave like the classic Basic runtime the program's
// formats and rules come from. One module, used everywhere.
#include <cstdint>
#include <string>
#include <vector>

namespace ssq {

// Val: the leading number of a text; blanks are skipped, parsing stops at the first other character.
double Val(const std::string& text);

// IsNumeric: the whole text (blanks around it allowed) is one decimal number within the double range.
bool IsNumeric(const std::string& text);

// Int: the whole part, rounding down (Int(-1.5) = -2).
double Int(double x);

// Round at the given number of decimals, exactly as the double's own value, except the double of a
// typed half (the double nearest q + 1/2 at that precision, and nearest neither q nor q + 1), which rounds
// half to even: Round(2.675, 2) = 2.68, Round(2.6749999999999994, 2) = 2.67. A value with no fraction
// digits at that precision (however large), zero and a non-finite value come back unchanged; a negative
// value that rounds to nothing gives 0.
double Round(double x, int decimals = 0);

// CInt / CLng: round half to even; throws std::out_of_range outside the type's range.
int CInt(double x);
long long CLng(double x);
// CInt / CLng for a check: false outside the 16-bit / 32-bit range, value set only when true.
bool FitsCInt(double x, int& value);
bool FitsCLng(double x, long long& value);

// The whole part of x toward zero, as a cast gives it, for every x: a number beyond T's range gives the
// nearest end of the range (1e30 gives T's largest value), NaN gives 0. Defined for int and long long.
template <class T>
T SaturateCast(double x);
extern template int SaturateCast<int>(double x);
extern template long long SaturateCast<long long>(double x);

// Format(x, "00") of a number: at least two digits, "-" before a negative.
std::string Format00(long long n);
// Format(x, "00") of a whole-valued double: every digit however large (1e19 gives 10000000000000000000).
std::string Format00Whole(double whole);
// Format(text, "00"): a numeric text is rounded half to even and written with all its digits, at least
// two (1e19 gives 10000000000000000000); any other text comes back unchanged.
std::string Format00(const std::string& text);

// The text of a number as the runtime writes it: up to 15 significant digits, no trailing zeros.
std::string NumText(double x);

// Trim blanks at both ends.
std::string Trim(const std::string& text);

// Split on a delimiter; an empty text gives one empty item.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter);
std::string Join(const std::vector<std::string>& items, const std::string& delimiter);

// Replace every occurrence.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// Parse a whole-number text (blanks around it allowed); false when it is anything else.
bool ParseInt(const std::string& text, long long& value);
// ParseInt within the 32-bit range, as an issue number is held.
bool ParseLong(const std::string& text, int& value);

// A numeric text (as IsNumeric takes it) read exactly: true when its decimal value is a whole number
// within long long's range, so 33.0, 3.3e1 and 9007199254740993 give 33, 33 and 9007199254740993;
// false for any other text, a fraction (2.5, 1e-1) or a number beyond the range.
bool ExactWhole(const std::string& text, long long& value);

// Left(text, n) counted in characters of UTF-8; a broken sequence counts as one character and is never
// split.
std::string LeftChars(const std::string& text, std::size_t n);
// Number of UTF-8 characters, counted as LeftChars counts them.
std::size_t CharCount(const std::string& text);

}  // namespace ssq
