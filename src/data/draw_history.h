#pragma once
// The stored draws with their prize data for a range of issues, optionally filtered, into a grid.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

struct DrawHistoryFilter {
  std::string startIssue;
  std::string endIssue;
  bool byJackpot = false;
  std::string jackpotFrom, jackpotTo;
  bool byFirstPrize = false;
  std::string firstPrizeFrom, firstPrizeTo;
};

// Cell colour of a jackpot of 200 million or more and of a payout ratio of 50 % or more.
inline constexpr Rgb kHistoryMarkColor = rgb(187, 223, 230);

// Checks the filter (its typed ranges read through TypedDecimal), runs the query and fills the grid; false
// (grid untouched, message shown) when a check or the query fails. caption receives the window's new
// caption.
bool QueryDrawHistory(const DrawHistoryFilter& filter, Grid& vs1, std::string& caption);

}  // namespace ssq
