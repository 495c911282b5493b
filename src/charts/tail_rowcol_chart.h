#pragma once
// The tail row/column chart: the ten tail digits laid out in five rows of two; per draw the row of
// each red's tail, the reds per row, the empty rows and the repeats against the draw before.
#include <array>
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kRowColBack = rgb(51, 153, 102);
inline constexpr Rgb kRowColBand = rgb(153, 51, 102);

using TailLayout = std::array<std::string, 5>;
// The four layouts A to D, by the item index of the layout list.
const std::array<TailLayout, 4>& TailLayouts();
// The items of the layout list and the help text.
const std::array<std::string, 4>& TailLayoutNames();
std::string TailLayoutHelpText();

// Where the reds come from: in size order from cphm, or in ball-out order from vcphm.
enum class BallOrder { Size = 0, Drawn = 1 };

// Rows 1..rowCount whose decimal text the row list does not hold.
int CountMissingRows(const std::string& rowList, int rowCount);
// Columns first..last of the row whose text equals the text above it.
int CountSameAsAbove(const Grid& g, int row, int firstCol, int lastCol);
// For k = 1..rows of the layout, how many items of the row list equal k, into column k + 15.
void FillRowCounts(const TailLayout& layout, Grid& g, const std::string& rowList, int row);

// Builds the chart for startIssue <= issue <= endIssue. False (message shown, grid and caption
// untouched) when the layout index is unknown, the query fails or finds no draw, or a draw's reds, its
// blue or its ball-out order cannot be read; caption receives the result frame's caption.
bool FillRowColChart(int layoutIndex, BallOrder order, long long startIssue, long long endIssue, Grid& vs1,
                     std::string& caption);

}  // namespace ssq
