#pragma once
// Saving a grid as an Excel 97-2003 workbook (.xls): one worksheet holding every cell, fixed ones included,
// as text, with the grid's column widths, hidden columns and row heights.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

// The largest grid an .xls worksheet holds.
inline constexpr int kXlsMaxRows = 65536;
inline constexpr int kXlsMaxCols = 256;

// Writes the workbook to path, replacing any file there only once it is written whole. On failure returns
// false with the path and the reason in errMsg, leaving what the path held before.
bool SaveGrid(const Grid& grid, const std::string& path, std::string& errMsg);

}  // namespace ssq
