#pragma once
// Filters over the formula statistics grid: the rows whose current omission, current streak or
// probability passes a test, each with the excess of the current value over the longest one, the
// formula's numbers for the next issue and how many of them the next draw holds.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

// A statistics row read as numbers (leading numeric value of each cell, 0 for an empty one).
struct FormulaStatValues {
  double count = 0;
  double probability = 0;
  double longestRun = 0;
  double longestOmission = 0;
  double currentRun = 0;
  double currentOmission = 0;
};
FormulaStatValues ReadStatValues(const Grid& vs1, int r);

// Which difference column 7 shows: current - longest omission, or current - longest streak.
enum class FormulaExcess { Omission, Streak };

using FormulaRowTest = std::function<bool(const FormulaStatValues&)>;

struct FormulaFilterRow {
  std::array<std::string, 7> cells;  // source columns 0 to 6
  std::string excess;
  std::string predicted;  // source column 7
  std::string hits;       // drawn count, or "未开奖"
};

struct FormulaFilterResult {
  bool ok = false;  // false: stopped with its message shown; leave the result grid as it is
  std::string endText;
  long long nextIssue = 0;
  std::string nextDraw;
  FormulaExcess excess = FormulaExcess::Omission;
  std::vector<FormulaFilterRow> rows;
};

// Every source row 1 to Rows - 1 (the empty ones too) that passes, in order. A source grid without rows
// shows emptyMessage; an end issue that is not a stored draw shows "无数据！".
FormulaFilterResult FilterFormulaRows(const Grid& vs1, const std::string& endText, const FormulaRowTest& test,
                                      FormulaExcess excess, const std::string& emptyMessage);

// Lays the result out: header row, one row per passing formula. numbersHeader heads column 8.
void FillFormulaFilterGrid(const FormulaFilterResult& result, const std::string& numbersHeader, Grid& grid);

// The three filters of the statistics window's filter pane.
enum class StatsFilter { Omission, Streak, Probability };

// The threshold of a list's text, read through TypedDecimal: the keyword means "current above longest"; a
// numeric text its absolute value rounded half to even; anything else 0.
struct FilterThreshold {
  bool longest = false;
  double value = 0;
};
FilterThreshold ParseFilterThreshold(const std::string& text, const std::string& keyword);

// A filter of the statistics window over its grid vs1 into vs2; the caption of Frame2 on success, naming
// the condition as read through TypedDecimal.
bool RunStatsFilter(StatsFilter kind, const std::string& conditionText, const Grid& vs1,
                    const std::string& endText, Grid& vs2, std::string& frame2Caption);

// The five filters of the formula filter window.
enum class WindowFilter {
  OmissionAboveLongest,
  OmissionAtLeast,
  StreakAboveLongest,
  StreakAtLeast,
  Probability
};

// A filter of the formula filter window into its result grid. On success the captions of both frames;
// cboWhere and CboNUM are the statistics window's condition texts as read. The threshold is read through
// TypedDecimal.
bool RunWindowFilter(WindowFilter kind, const std::string& thresholdText, const Grid& source,
                     const std::string& endText, const std::string& cboWhere, const std::string& CboNUM,
                     Grid& result, std::string& frame1Caption, std::string& frame2Caption);

}  // namespace ssq
