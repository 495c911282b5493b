#pragma once
// Layout shared by the grids that set numbers against each draw of a range.
#include "platform/grid/grid.h"

namespace ssq {

// The header row of a grid already sized: "开奖期号" and "开奖号码" as fixed columns, numbered columns
// 01, 02, ... from column 2 and a "命中" column after them; every column centred.
void SetDrawHitHeader(Grid& g, int numbered);

// An emptied chart grid of draws: one back colour throughout, black lines, the given size, and the
// issue, numbers and blue as its three fixed columns.
void StartDrawChartGrid(Grid& g, Rgb back, int rows, int cols, int fixedRows);

// A verdict cell: "√" in the mark colour, bold and large, for a pass; "×" otherwise.
void SetVerdictCell(Grid& g, int r, int c, bool pass, Rgb mark);

}  // namespace ssq
