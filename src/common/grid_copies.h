#pragma once
// Copies from a result grid to the clipboard: plain number lists and filter-condition lines.
#include "platform/grid/grid.h"

namespace ssq {

// The selected block with a "," between the cells of a row and a carriage return between rows.
void CopyGridSelection(Grid& grid);

// One condition line per selected row: the row's cells joined by ",", then "/0~1"; lines end in "\r\n",
// except the last.
void CopyGridSelectionAsConditions(Grid& grid);

// Condition lines from the kill numbers of the selected row: (mode + 1) lines of the six numbers in
// columns 2 onwards; mode 3 adds seven lines of number pairs. Every line ends in "/0~1\r\n".
void CopyGridRowsAsConditions(Grid& grid, int mode);

}  // namespace ssq
