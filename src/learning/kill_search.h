#pragma once
// The search of kill learning: every combination of m kill formulas scored over a learning window.
// A window row passes a combination when no formula of it has two or more of its numbers drawn and at
// most allowedErrors formulas have exactly one drawn.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "learning/formula_hit_table.h"

namespace ssq {

// The formula values of the learning window, one bit per row: for each formula, which rows have two or
// more of its numbers drawn and which exactly one.
class KillWindow {
 public:
  // rows[w][k]: the value of formula k in window row w (row 0 the end issue, then older draws).
  explicit KillWindow(const std::vector<std::array<int, kKillFormulas>>& rows);
  int periods() const { return periods_; }
  int words() const { return words_; }
  const std::uint64_t* twoOrMore(int k) const { return &twoOrMore_[static_cast<std::size_t>(k) * words_]; }
  const std::uint64_t* exactlyOne(int k) const { return &exactlyOne_[static_cast<std::size_t>(k) * words_]; }
  // All rows of the window.
  const std::uint64_t* rows() const { return rows_.data(); }
  // Rows passing the combination of count formulas.
  int passCount(const int* formulas, int count, int allowedErrors) const;

 private:
  int periods_ = 0;
  int words_ = 0;
  std::vector<std::uint64_t> twoOrMore_, exactlyOne_, rows_;
};

struct KillSearchResult {
  bool stopped = false;  // stopRequested answered true; nothing was found
  std::string set;       // the best combination, indexes joined by ","; empty when none reached the rate
  double rate = 0;       // its rate in percent, two decimals
  long long combinations = 0;
};

struct KillSearchHooks {
  std::function<void(const std::string&)> progress;  // the share done, a bare number, when it changes
  std::function<bool()> stopRequested;               // asked after events have run
};

// Every combination of exactly formulas (1 to 4) of candidates (rising indexes), outermost slowest. Keeps
// the first combination of the highest rate that is at least requiredRate and above 0. Lets events run
// every 2000 combinations from the first, or every 5000 counted from 1 for four formulas.
KillSearchResult SearchKillFormulas(const KillWindow& window, const std::vector<int>& candidates,
                                    int formulas, double requiredRate, int allowedErrors,
                                    const KillSearchHooks& hooks = {});

}  // namespace ssq
