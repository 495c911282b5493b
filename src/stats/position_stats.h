#pragma once
// Interval and sum statistics of the red positions: their derived tables (jiangeTongji, hezitj), kept up
// to date from cphm, and the repeat-statistics grid that both windows show.
#include <array>
#include <functional>
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

// The fifteen gaps of a draw's red positions in pair order (1,2), (1,3) ... (5,6): |ri - rj| - 1.
std::array<int, 15> JiangeGaps(const std::array<int, 6>& reds);
// The fifty sums of every pair, triple and quadruple of red positions, each size in lexicographic order.
std::array<int, 50> HeziSums(const std::array<int, 6>& reds);

// How many positions of two comma lists hold equal numeric values.
int CountPosMatches(const std::string& list1, const std::string& list2);

// Rebuilds jiangeTongji whole from cphm; all or nothing. The rows are computed first, letting events run
// before each draw, then written in one transaction. False with the message shown, or without one when
// stopRequested, asked after events have run, said so (the table then stays as it was).
bool UpdateJiangeTable(const std::function<bool()>& stopRequested = {});
// Appends to hezitj every draw newer than its newest row; all or nothing. The rows are computed first,
// letting events run before each draw, then written in one transaction. False with the message shown, or
// without one when stopRequested said so (the table then stays as it was).
bool UpdateHeziTable(const std::function<bool()>& stopRequested = {});

// Brings the table up to date when it lacks the newest draw, then fills the grid with the draws of
// [startIssue, endIssue]. False with the message shown when the grid query fails; the grid is then
// left as it was, as it is when the refresh was stopped (stopRequested said so).
bool ShowJiangeGrid(Grid& grid, long long startIssue, long long endIssue,
                    const std::function<bool()>& stopRequested = {});
bool ShowHeziGrid(Grid& grid, long long startIssue, long long endIssue,
                  const std::function<bool()>& stopRequested = {});

// The colours of the repeat-statistics grid.
inline constexpr Rgb kRepeatBand = rgb(236, 241, 241);
inline constexpr Rgb kRepeatMark = rgb(171, 166, 239);

}  // namespace ssq
