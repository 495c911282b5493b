#pragma once
// The edge codes of earlier draws against the draws of a range: an earlier draw's red numbers moved
// down (left), up (right) or both by an interval, with wrap-around in 1..33.
#include <string>
#include <vector>

#include "common/issue_lists.h"
#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kEdgeShade = rgb(236, 241, 241);
inline constexpr Rgb kEdgeHit = rgb(171, 166, 239);

// Sides of the codes, passed to ShiftNumbers as its mode.
enum EdgeSide { kEdgeBoth = 0, kEdgeLeft = 1, kEdgeRight = 2 };

struct EdgeDraw {
  std::string issue;  // kjqh as text
  std::string text;   // the chosen number text
};

// The draws an edge analysis reads: `earlier` newest first (entry 0 just before the start issue),
// `range` oldest first.
struct EdgeDraws {
  std::vector<std::string> earlier;
  std::vector<EdgeDraw> range;
  // The source text of range row r (1-based) at distance k: row r - k, else earlier entry k - r.
  const std::string& source(int r, int k) const;
};

// Reads exactly earlierCount draws before startIssue and the draws of the range from the column
// "kjhm" or "cqsx". False with a message: a failing query, too few earlier draws or an empty range
// ("数据不足！"), or a draw whose ball-out order is not stored yet.
bool LoadEdgeDraws(int startIssue, int endIssue, int earlierCount, const std::string& column,
                   EdgeDraws& draws);

// The single edge chart: one row per draw with its codes at the given distance, interval and side, hit
// counts and repeats, the next draw's codes and a probability row. column is "kjhm" or "cqsx".
// Empties the grid and lays out an edge table: one header row, the issue and draw columns first, every
// other column 550 twips wide, everything centred.
void LayOutEdgeGrid(Grid& vs1, int rows, int cols, int fixedCols);

void ShowEdgeChart(Grid& vs1, int distance, int interval, int startIssue, int endIssue, int side,
                   int earlierCount, const std::string& column);

}  // namespace ssq
