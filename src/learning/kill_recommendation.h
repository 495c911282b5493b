#pragma once
// The kill recommendation: the current kill formula set applied to every draw of an issue range, each
// draw judged by the number of distinct drawn kill numbers, and the kill numbers of the draw after it.
#include <functional>
#include <string>
#include <vector>

#include "common/issue_lists.h"
#include "learning/kill_learning.h"
#include "learning/kill_settings.h"
#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kKillShade = rgb(236, 241, 241);
inline constexpr Rgb kKillHit = rgb(215, 133, 110);

// The formulas of a set as "x,y" pairs joined by "|": 0,14 gives 1,1|2,2. Empty for an empty set.
std::string FormulaList(const std::string& killSet);

// The kill numbers of a formula list from ten draw texts, newest first: for each pair the draw text
// x - 1 shifted down by y, all joined by ",".
std::string KillNumbersFrom(const std::string& formulaList, const std::vector<std::string>& tenDraws);

struct KillDrawRow {
  int issue = 0;
  std::string drawText;
  std::vector<std::string> kills;  // empty when fewer than ten draws came before
  std::vector<bool> drawn;         // per kill number
  int hits = 0;                    // distinct drawn kill numbers
  bool pass = false;               // hits <= allowed wrong kills
  // A row without kill numbers is not judged: no verdict, and left out of every rate.
  bool judged() const { return !kills.empty(); }
};

struct KillBacktest {
  bool ok = false;  // false: a check stopped it with its message shown; leave the grid as it is
  std::string killSet;
  int formulas = 0;            // F; K = 6 F kill columns
  KillLearnSettings settings;  // the kill index follows the set
  std::string caption;         // Frame2's caption
  std::vector<KillDrawRow> rows;
  std::string nextLabel;  // NextIssue(end) & "期杀号推荐"
  std::vector<std::string> nextKills;
  std::vector<int> columnHits;  // per kill column
  int judged = 0;               // rows with kill numbers
  int passes = 0;
  // (judged - hits) / judged and passes / judged as percent text; empty when no row was judged.
  std::vector<std::string> columnRates;
  std::string passRate;
  int killCount() const { return 6 * formulas; }
};

// The back-test over the stored issues startText..endText. Every refusal is shown with ShowTip.
KillBacktest RunKillBacktest(const std::string& startText, const std::string& endText);

// Lays the back-test out: a header row, a row per draw, the next-issue row and the rate row.
void FillKillGrid(const KillBacktest& test, Grid& vs1);

// What a kill-learning run reports to the window: how it ended (no back-test after Stopped; the range
// becomes the learning window after Stored).
struct KillLearnResult {
  KillLearnEnd outcome = KillLearnEnd::Stopped;
  int periods = 0;  // the learning window of the run
};
// Progress text for LBLmsg; answers false when the window has gone, and the run then ends unwritten.
using KillLearnProgress = std::function<bool(const std::string& text)>;
// One kill-learning run ending at the given issue text (the end list's text).
using KillLearnRun =
    std::function<KillLearnResult(const std::string& endText, const KillLearnProgress& progress)>;

}  // namespace ssq
