#pragma once
// The blue surround: for every draw of an issue range and for the draw after it, candidate blue balls
// from the blue balls of the four draws before it, each draw judged by whether its blue is shown.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kBlueSurroundHit = rgb(171, 166, 239);
inline constexpr Rgb kBlueSurroundMark = rgb(215, 133, 110);
inline constexpr int kBlueSurroundShown = 9;  // candidates shown and judged

// The candidates from the four previous blue balls (b1 the newest) as two-digit texts joined by ",":
// the near list when b1 lies near b2 or repeats b3 or b4, else every other blue ball in ascending order.
std::string CalcBlueSurround(int b1, int b2, int b3, int b4);

struct BlueSurroundRow {
  int issue = 0;
  std::string blue;                     // two digits
  std::vector<std::string> candidates;  // the first nine at most
  bool hit = false;                     // the blue is among them
};

struct BlueSurround {
  bool ok = false;  // false: a check stopped it with its message shown; leave the grid as it is
  std::vector<BlueSurroundRow> rows;  // the range, ascending by issue
  long long nextIssue = 0;
  std::vector<std::string> nextCandidates;
};

// The run over startText..endText (the numbers in the texts). The end must be a stored issue, and four
// draws must come before the start. Every refusal is shown with ShowTip.
BlueSurround RunBlueSurround(const std::string& startText, const std::string& endText);

// Lays the result out: header row, a row per draw with its verdict, and the next-issue row.
void FillBlueSurroundGrid(const BlueSurround& result, Grid& vs1);

}  // namespace ssq
