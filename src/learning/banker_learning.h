#pragma once
// Banker learning: scores every candidate set over the learning periods up to an end issue, keeps the
// sets that reach the threshold of the banker count in trate, and appends a learning record to xxjl.
#include <functional>
#include <string>
#include <vector>

namespace ssq {

// Receives the share done before each set, as a bare number ("0", "4.35").
using LearnProgress = std::function<void(const std::string&)>;

struct LearnOutcome {
  bool ok = false;      // trate was replaced by this run's sets
  int periods = 0;      // the learning periods of the run
  int bankerCount = 0;  // k
  int candidates = 0;   // sets scored
  int kept = 0;         // sets stored in trate
};

// One learning run up to the stored issue endIssueText (read through TypedNumbers). Reads the settings
// once; refuses a bad end issue, periods below 1 or a window with fewer than periods + 4 draws ("数据不足")
// and then leaves trate as it was. trate is replaced in one transaction, so a failed write keeps the
// previous result.
LearnOutcome LearnBankerFormulas(const std::string& endIssueText, const LearnProgress& progress = {});

// The hit rate (percent, two decimals) of a set over the periods newest draws of drawTexts (newest first).
// Throws std::invalid_argument for a set that is not positions 0 to 23 or a window shorter than
// periods + 4; periods below 1 give 0.
double EvaluateFormulaSet(const std::vector<std::string>& drawTexts, const std::string& set, int periods);

// hits = how many non-blank items of numberList the draw text holds; true when minimum <= hits <= maximum.
bool CountHitsInRangeFX(const std::string& drawText, const std::string& numberList, int minimum, int maximum,
                        int& hits);

// Trims xxjl to the records xxjlmin keeps, then appends the three best sets of trate with the periods of
// the run. Shows "数据不足，请重新学习！" and writes no record when trate holds fewer than three sets.
// True when a record was written.
bool SaveLearnRecord(int periods);

// The learning sequence of the main window: learn, then record. True when learning succeeded and the
// recommendation should run.
bool RunBankerLearning(const std::string& endIssueText, const LearnProgress& progress = {});

}  // namespace ssq
