#pragma once
// The number-rank chart: for the number under the mouse in the cold/hot grid, its rank in every draw
// row and in the next-issue row, the draws that held it marked.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

struct RankChartBar {
  std::string label;  // "●" for a draw that held the number, else the category's index
  int value = -1;     // the rank 1..33, or -1 when the row does not rank the number
};

struct RankChart {
  std::string number;
  std::string caption;
  std::vector<RankChartBar> bars;
};

inline constexpr const char* kRankChartCaption = "号码排名情况[说明：1-33为名次,最下面一排为期数]";
inline constexpr const char* kRankChartHitLabel = "●";

// The first column 2..35 of the row whose text equals the number, or 0. When found, hit tells whether
// the row's draw text (column 1) holds the number; otherwise hit is left as it was.
int FindRankOfNumber(const Grid& lengre, const std::string& number, int row, bool& hit);

// The chart of the number in the cell under the mouse. False when the grid does not hold a complete
// run (a draw row, the next-issue row and the rate row) or the mouse is on no cell with a text.
bool BuildRankChart(const Grid& lengre, RankChart& chart);

}  // namespace ssq
