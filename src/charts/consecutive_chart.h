#pragma once
// The consecutive-number chart: per draw, the reds that start a pair n, n+1, the pair count, the
// pair-less draws before it, and the zones of the pairs.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kConsecutiveBack = rgb(51, 153, 102);
inline constexpr Rgb kConsecutiveBand = rgb(153, 51, 102);

// Zone 1..5 of a red number text (1-7, 8-14, 15-21, 22-28, 29-33); 0 outside 1..33.
int GetZone(const std::string& numberText);
// The whole part of a cell's text when it is numeric, else 0.
int GetCellInt(const Grid& g, int row, int col);

// Builds the chart for startIssue <= issue <= endIssue. False (message shown, grid and caption
// untouched) when the query fails, finds no draw, or a draw's reds or blue cannot be read; caption
// receives the result frame's caption.
bool ShowConsecutiveChart(long long startIssue, long long endIssue, Grid& vs1, std::string& caption);

}  // namespace ssq
