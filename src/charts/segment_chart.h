#pragma once
// The number-segment chart: each draw's section among all red combinations, with the jump, edge and
// repeat flags of hm1107568 and a closing row of percentages.
#include <functional>
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kSegmentSectionBand = rgb(187, 223, 230);
inline constexpr Rgb kSegmentFlagBand = rgb(236, 241, 241);
inline constexpr Rgb kSegmentHit = rgb(171, 166, 239);

// Brings hm1107568 up to date, then fills the grid for startIssue <= issue <= endIssue. False (message
// shown, grid untouched) when the chart query fails or a draw of the range cannot be read (the table is
// then not updated either). False without a message, grid untouched, when stopRequested, asked after
// events have run while the table is brought up to date, said so.
bool ShowWeizhiGrid(Grid& vs1, long long startIssue, long long endIssue,
                    const std::function<bool()>& stopRequested = {});

// The text of the section table: a heading line, then one line per section with its bounds.
std::string SectionTableText();

}  // namespace ssq
