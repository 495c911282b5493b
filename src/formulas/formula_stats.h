#pragma once
// Statistics of the 130 kill formulas over the hit table BMHZ: for every formula, the issues up to an
// end issue whose hit count meets a condition, how often and how regularly that happened, and the
// formula's six numbers for the issue after the end issue.
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid.h"
#include "platform/grid/list_model.h"

namespace ssq {

// The operators of cboWhere, in list order.
enum class FormulaOp { LessEqual, GreaterEqual, Equal, Greater, Less };

// "hit count <op> number".
struct FormulaCondition {
  FormulaOp op = FormulaOp::LessEqual;
  double number = 1;
  bool meets(long long hits) const;
};

// The condition of the two lists' texts: one of the offered operators and a number. False otherwise.
bool ParseFormulaCondition(const std::string& opText, const std::string& numText, FormulaCondition& cond);

// Fills the window's lists as the window loads: the end issues, the operators, the hit counts.
void FillFormulaConditionLists(ListModel& cboEdate, ListModel& cboWhere, ListModel& CboNUM);

// Runs and omissions of one formula, from the ordinals (ascending) of the issues that met the condition
// among n issues.
struct FormulaRuns {
  int longestRun = 0;
  int longestOmission = 0;  // gaps before and between meeting issues; the gap after the last is current
  int currentRun = 0;       // 0 unless the last issue met the condition
  int currentOmission = 0;  // n - ordinal of the last meeting issue
};
FormulaRuns MeasureRuns(const std::vector<int>& ordinals, int n);

// Renumbers BMHZ.qid 1, 2, ... in issue order for the rows up to endIssue, writing only the rows whose
// qid differs. Returns the number of those rows, or 0 after a failure (its message shown). The rows are
// numbered a block at a time, each in its own short transaction, with events before each block; a
// failure keeps the blocks before it, whose numbers are already right.
int RenumberBMHZ(int endIssue);
// The same, telling a failure (false) from an empty table (true with periods 0).
bool RenumberBMHZ(int endIssue, int& periods);

struct FormulaStatRow {
  std::string name;  // QxBy
  int count = 0;
  std::string probability;  // count / periods as percent text
  FormulaRuns runs;
  std::string predicted;  // six two-digit numbers for the next issue, joined by ","
  std::string hits;       // how many of them the next draw holds, or "未开奖"
};

struct FormulaStats {
  bool ok = false;        // false: stopped with its message shown; the grid stays empty
  std::string nextLabel;  // LBLXQ, written once the next issue is known (also when a later step stops)
  int endIssue = 0;
  std::string opText, numText;  // the condition as read
  long long nextIssue = 0;
  std::string nextDraw;              // the next issue's draw text, or "未开奖"
  int periods = 0;                   // N: hit-table rows up to the end issue
  std::vector<FormulaStatRow> rows;  // formulas with a count of at least 1, in formula order
};

// Called before each formula with the progress value for LBLmsg (rows filled so far / 130 in percent).
using FormulaStatsProgress = std::function<void(const std::string& value)>;

// "统计公式": brings BMHZ up to date, renumbers it up to the end issue and counts the 130 formulas. The
// end issue is read through TypedNumbers, the operator through TypedComparison, the number through
// TypedDecimal.
FormulaStats RunFormulaStats(const std::string& endText, const std::string& opText,
                             const std::string& numText, const FormulaStatsProgress& progress = {});

// The results grid: a header row and 130 formula rows, filled from the top for the formulas listed.
void FillFormulaStatsGrid(const FormulaStats& stats, Grid& vs1);

// Columns 0 to 6 of a statistics grid: the header texts "公式编号" to "当前遗漏", widths and alignment.
void SetFormulaStatColumns(Grid& g);

}  // namespace ssq
