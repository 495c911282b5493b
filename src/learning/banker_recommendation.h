#pragma once
// The banker recommendation: the three best learned sets applied to every draw of an issue range and to
// the draw after it. The main window draws the result into its grid.
#include <array>
#include <string>
#include <vector>

namespace ssq {

// The number at one position of a set in a draw's pool; drawn when the draw holds it.
struct BankerCell {
  std::string number;  // two-digit text
  bool drawn = false;
};

// One set applied to one draw: its bankers in set order and the drawn cells counted (a number standing at
// two positions counts twice).
struct BankerGroupCells {
  std::vector<BankerCell> bankers;
  int hits = 0;
};

struct RecommendedDraw {
  int issue = 0;
  std::string issueText;    // the issue from its third character on: 2003001 -> 03001
  std::string drawText;     // kjhm
  bool bigJackpot = false;  // xqjc > 300,000,000: numbers shown in blue
  std::array<BankerGroupCells, 3> groups;
};

struct BankerRecommendation {
  std::string statusText;  // the learning mode for status panel 2; set even when a check stops the run
  bool ok = false;         // false: a check stopped it with its message shown; leave the grid as it is
  int bankerCount = 0;     // k: bankers per group
  std::array<std::string, 3> sets;     // G1, G2, G3, best first
  std::string caption;                 // the frame caption
  std::vector<RecommendedDraw> draws;  // the range, ascending by issue
  long long nextIssue = 0;
  std::string nextLabel;                                // NextIssue(E) & "期推荐胆码"
  std::array<std::vector<std::string>, 3> nextBankers;  // unmarked
  std::array<int, 3> hitDraws{};                        // draws in which each set hit
  std::array<std::string, 3> rates;                     // hitDraws / n as percent text ("66.67")
};

// "当前模式: 学习的期数是…" with the given settings, and with the stored ones.
std::string LearningModeText(int periods, int bankerCount);
std::string LearningModeText();

// The recommendation for the typed start and end issues (both stored issues, read through TypedNumbers).
// Every refusal is shown with ShowTip in the order of the checks.
BankerRecommendation RecommendBankers(const std::string& startTyped, const std::string& endTyped);

}  // namespace ssq
