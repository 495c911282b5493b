#pragma once
// The number count of the formula filter window: for the formulas a filter kept, how many of them name
// each red number for the issue after the end issue; and the export of the result grid.
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kNumberDrawnColor = rgb(215, 133, 110);

struct FormulaNumberCount {
  bool ok = false;            // false: stopped with its message shown; the result grid stays as it was
  std::string frame1Caption;  // set once the checks of the grid passed (also when a later step stops)
  long long nextIssue = 0;
  std::string nextDraw;  // the next draw's text, or "未开奖"
  // The 33 numbers with their counts as hsort gives them back, by falling count.
  std::vector<std::pair<std::string, int>> numbers;
};

// How many listed formulas name each number: a formula QxBy names the six numbers of the x-th newest
// draw up to the end issue, each moved down by y. Rows that name no formula, or whose draw is not stored,
// name nothing. The counts replace the 33 rows of hsort in one transaction and are read back from it.
FormulaNumberCount CountFormulaNumbers(const Grid& result, const std::string& endText);

// The count table: issue, draw and the 33 numbers by falling count; drawn numbers shaded.
void FillFormulaCountGrid(const FormulaNumberCount& count, Grid& grid);

// Counts of the red numbers 1 to 33 (index 0 unused) named by the listed formulas, from the ten newest
// draws up to the end issue (newest first).
std::vector<int> CountNamedNumbers(const Grid& result, const std::vector<std::string>& recentDraws);

}  // namespace ssq
