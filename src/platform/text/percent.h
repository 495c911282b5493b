#pragma once
#include <string>

namespace ssq {

// part / whole × 100, rounded half to even at two decimals, computed from the exact integers.
// A whole of 0 gives 0.
double PercentValue(long long part, long long whole);

// The same value as the shortest decimal text: 3.12, 70, 56.67, 0.
std::string PercentText(long long part, long long whole);

// A share of the rows a figure was counted on: PercentText, or the empty text when there were none
// (whole <= 0), so that a share of nothing never reads as 0 %.
std::string RateText(long long part, long long whole);

}  // namespace ssq
