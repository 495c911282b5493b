#pragma once
// The stored sales ranking of an issue range in a grid, closed by the row of the issue not yet drawn.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kSaleWarmBand = rgb(208, 234, 232);
inline constexpr Rgb kSaleDrawn = rgb(230, 153, 153);

// Columns, fixed rows and headers of the sales grid; the number of rows stays.
void InitSaleGrid(Grid& vs1);

// Clears the grid and shows the drawn rows of o_sale between the leading numbers of the two texts (0
// for a text without one), then the current row. A failing query shows its message; false then.
bool ShowSaleTable(const std::string& startText, const std::string& endText, Grid& vs1);

}  // namespace ssq
