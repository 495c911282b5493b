/*
 * Turns the edge-code window's list positions into texts, a caption and the analysis to run.
 * RunEdgeAnalysis compares the chosen item texts with the summary names to pick a summary.
 * Otherwise it falls back to the chart, passing the 0-based indexes as 1-based distances and
 * intervals.
 */
#include "stats/edge_code_analysis.h"

#include "platform/grid/grid.h"
#include "stats/edge_code_chart.h"
#include "stats/edge_code_summaries.h"

namespace ssq {

namespace {
const char* const kIssueSummary = "期数汇总";
const char* const kIntervalSummary = "间隔汇总";
const char* const kIssueRepeatSummary = "期数重号汇总";
const char* const kIntervalRepeatSummary = "间隔重号汇总";

// A negative or too-large index gives an empty text, so a caption simply lacks that part.
std::string itemAt(const std::vector<std::string>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                              : std::string();
}
}  // namespace

std::vector<std::string> EdgeDistanceItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= 10; ++i) items.push_back("上" + std::to_string(i) + "期边码");
  items.push_back(kIssueSummary);
  return items;
}

std::vector<std::string> EdgeIntervalItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= 13; ++i) items.push_back(std::to_string(i));
  items.push_back(kIntervalSummary);
  return items;
}

std::vector<std::string> EdgeSideItems() {
  return {"左右", "左", "右"};
}

std::vector<std::string> EdgeOrderItems() {
  return {"大小顺序", "出球顺序"};
}

std::string EdgeResultCaption(const EdgeChoice& c) {
  return itemAt(EdgeDistanceItems(), c.distanceIndex) + "--" + itemAt(EdgeIntervalItems(), c.intervalIndex) +
         "--" + itemAt(EdgeSideItems(), c.sideIndex);
}

void RunEdgeAnalysis(Grid& vs1, const EdgeChoice& c) {
  const auto distanceItems = EdgeDistanceItems();
  const std::string ztype = itemAt(distanceItems, c.distanceIndex);
  const std::string bn = itemAt(EdgeIntervalItems(), c.intervalIndex);
  const int distance = c.distanceIndex + 1, interval = c.intervalIndex + 1, side = c.sideIndex;
  // Order item 0 ("大小顺序") reads kjhm; any other index reads cqsx, which LoadEdgeDraws turns into
  // each draw's ball-out order.
  const std::string column = c.orderIndex == 0 ? "kjhm" : "cqsx";
  // The issue summary wins when both summaries are chosen. The chart is told to load 11 draws
  // before the start, the length of the distance list, one more than the largest distance of 10.
  if (ztype == kIssueSummary)
    EdgeSummaryByIssue(vs1, c.startIssue, c.endIssue, interval, side);
  else if (bn == kIntervalSummary)
    EdgeSummaryByInterval(vs1, c.startIssue, c.endIssue, distance, side);
  else if (bn == kIntervalRepeatSummary && ztype != kIssueRepeatSummary && ztype != kIssueSummary)
    EdgeRepeatSummaryByInterval(vs1, c.startIssue, c.endIssue, distance, side);
  else
    ShowEdgeChart(vs1, distance, interval, c.startIssue, c.endIssue, side,
                  static_cast<int>(distanceItems.size()), column);
}

// Every summary item holds "汇总", and the caption carries the distance and interval texts, so
// naming a summary hides the menu.
bool EdgeCopyMenuOffered(const std::string& resultCaption) {
  return resultCaption.find("汇总") == std::string::npos;
}

}  // namespace ssq
