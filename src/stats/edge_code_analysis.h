#pragma once
// The choices of the edge-code window and the analysis each combination of them runs.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

// Items of the window's lists, in order.
std::vector<std::string> EdgeDistanceItems();  // "上1期边码" … "上10期边码", "期数汇总"
std::vector<std::string> EdgeIntervalItems();  // "1" … "13", "间隔汇总"
std::vector<std::string> EdgeSideItems();      // "左右", "左", "右"
std::vector<std::string> EdgeOrderItems();     // "大小顺序", "出球顺序"

// The result frame's caption before the first analysis.
inline constexpr const char* kEdgeFirstCaption = "边码分析结果 此功能的间隔汇总和期数汇总分析胆码非常稳定";

// What the lists show: indexes are 0-based positions of the chosen items.
struct EdgeChoice {
  int startIssue = 0;
  int endIssue = 0;
  int distanceIndex = 0;  // in EdgeDistanceItems
  int intervalIndex = 0;  // in EdgeIntervalItems
  int sideIndex = 0;      // in EdgeSideItems
  int orderIndex = 0;     // in EdgeOrderItems
};

// The caption of the result frame for a choice: the three list texts joined by "--".
std::string EdgeResultCaption(const EdgeChoice& choice);

// Runs the chart or summary the choice asks for into the grid (messages through ShowTip).
void RunEdgeAnalysis(Grid& vs1, const EdgeChoice& choice);

// Whether the grid's copy menu is offered under the given result caption: not for summaries.
bool EdgeCopyMenuOffered(const std::string& resultCaption);

}  // namespace ssq
