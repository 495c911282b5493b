#pragma once
// The tail-digit chart: per draw the six tails (units digits) of the reds with their counts, zones,
// ratios, types, swings and neighbour figures, then three hit-rate rows.
#include <functional>
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kTailShade1 = rgb(236, 241, 241);
inline constexpr Rgb kTailShade2 = rgb(236, 241, 200);
inline constexpr Rgb kTailShade3 = rgb(236, 241, 150);
inline constexpr Rgb kTailSwingRepeat = rgb(236, 241, 247);
inline constexpr Rgb kTailBand = rgb(236, 241, 241);

// Shades a digit-count cell by its count 1, 2 or 3; other counts leave it as it is.
void ShadeCountCell(Grid& g, int row, int col, int count);

// Builds the chart for startIssue <= issue <= endIssue. False (message shown, grid untouched) when the
// query fails, finds no draw, or a draw's reds cannot be read; false without a message, grid untouched,
// when stopRequested, asked after events have run before each draw, said so. The grid is filled once
// every row is computed.
bool ShowTailTrend(long long startIssue, long long endIssue, Grid& vs1,
                   const std::function<bool()>& stopRequested = {});

}  // namespace ssq
