/*
 * Builds the rank chart of the number under the mouse in the cold/hot grid: BuildRankChart checks
 * the grid's shape, then asks FindRankOfNumber for that number's column in each row.
 */
#include "stats/rank_chart.h"

namespace ssq {

namespace {
constexpr int kColdHotCols = 42;
}  // namespace

int FindRankOfNumber(const Grid& lengre, const std::string& number, int row, bool& hit) {
  for (int c = 2; c <= 35; ++c)
    if (lengre.textMatrix(row, c) == number) {
      hit = lengre.textMatrix(row, 1).find(number) != std::string::npos;
      return c;
    }
  return 0;
}

bool BuildRankChart(const Grid& lengre, RankChart& chart) {
  const int R = lengre.rows();
  if (R < 4 || lengre.cols() != kColdHotCols || lengre.textMatrix(R - 1, 1) != "概率") return false;
  if (!lengre.contains(lengre.mouseRow(), lengre.mouseCol())) return false;
  chart = RankChart{};
  chart.number = lengre.textMatrix(lengre.mouseRow(), lengre.mouseCol());
  if (chart.number.empty()) return false;
  // Row R−1 is the rate row, so rows 1..m are the draws followed by the next-issue row; with R =
  // 5, m = 3.
  const int m = R - 2;
  chart.caption = lengre.textMatrix(1, 0) + "--" + lengre.textMatrix(m - 1, 0) + "期,号码【" + chart.number +
                  "】的" + kRankChartCaption;
  for (int i = 1; i <= m; ++i) {
    bool hit = false;
    const int c = FindRankOfNumber(lengre, chart.number, i, hit);
    RankChartBar bar;
    bar.label = hit && i < m ? kRankChartHitLabel : std::to_string(i);
    // Column 2 is rank 1: column 10 gives 9, and 0 (not found) gives -1.
    bar.value = c - 1;
    chart.bars.push_back(std::move(bar));
  }
  return true;
}

}  // namespace ssq
