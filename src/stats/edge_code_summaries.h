#pragma once
// Edge-code hit counts of every draw of a range over ten distances or thirteen intervals, and the
// repeat of hits at the same code position in consecutive draws. The summaries always read kjhm.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kEdgeNoHit = rgb(236, 241, 241);
inline constexpr Rgb kEdgeOneHit = rgb(187, 223, 230);

// Makes (row, col) the current cell and colours it: kind 0 kEdgeNoHit, kind 1 kEdgeOneHit, other
// kinds only move the current cell.
void ColorCell(Grid& vs1, int row, int col, int kind);

// The positions i at which item i of codesA occurs in drawA and item i of codesB occurs in drawB.
int CountPairedHits(const std::string& codesA, const std::string& codesB, const std::string& drawA,
                    const std::string& drawB);

// Hits per distance 1..10 at one interval ("期数汇总").
void EdgeSummaryByIssue(Grid& vs1, int startIssue, int endIssue, int interval, int side);
// Hits per interval 1..13 at one distance ("间隔汇总").
void EdgeSummaryByInterval(Grid& vs1, int startIssue, int endIssue, int distance, int side);
// Repeated hits per interval 1..13 at one distance.
void EdgeRepeatSummaryByInterval(Grid& vs1, int startIssue, int endIssue, int distance, int side);

}  // namespace ssq
