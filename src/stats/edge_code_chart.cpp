/*
 * Draws the edge-code chart. LoadEdgeDraws reads the range plus a fixed number of draws just
 * before it. ShowEdgeChart asks ShiftNumbers for each row's codes from the draw a distance back,
 * and EdgeDraws::source picks that draw across the two lists. It then marks the codes each draw
 * holds and sums hit, side and repeat rows into a rate row.
 */
#include "stats/edge_code_chart.h"

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

// Row r (1-based) looks k draws back: into range when r - k ≥ 1, else into earlier, which is
// newest first. For r = 2, k = 3 that is earlier[1]; for r = 5, k = 2 it is range[2].
const std::string& EdgeDraws::source(int r, int k) const {
  if (r - k >= 1) return range[static_cast<std::size_t>(r - k - 1)].text;
  return earlier.at(static_cast<std::size_t>(k - r));
}

bool LoadEdgeDraws(int startIssue, int endIssue, int earlierCount, const std::string& column,
                   EdgeDraws& draws) {
  const bool order = column == "cqsx";
  // The codes are read from six numbers per text: the draw's own, or its ball-out order.
  auto textOf = [order](const StoredDraw& d) { return order ? DrawText(d.order) : d.text; };
  std::vector<StoredDraw> before, range;
  if (!ReadDrawsOrTip({.where = "kjqh<?",
                       .params = {startIssue},
                       .newestFirst = true,
                       .limit = earlierCount,
                       .order = order},
                      before))
    return false;
  // With fewer stored draws before the start than asked, early rows would have no source draw, so
  // the chart is refused.
  if (static_cast<int>(before.size()) != earlierCount) {
    ShowTip("数据不足！");
    return false;
  }
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {startIssue, endIssue}, .order = order},
                      range))
    return false;
  if (range.empty()) {
    ShowTip("数据不足！");
    return false;
  }
  // The result is built apart and moved in only on success, so draws is unchanged on each refusal.
  EdgeDraws d;
  for (const StoredDraw& b : before) d.earlier.push_back(textOf(b));
  for (const StoredDraw& r : range) d.range.push_back({std::to_string(r.issue), textOf(r)});
  draws = std::move(d);
  return true;
}

namespace {
// An empty code never counts as held, so blank cells add no hit or repeat.
bool holds(const std::string& text, const std::string& code) {
  return !code.empty() && text.find(code) != std::string::npos;
}
}  // namespace

void LayOutEdgeGrid(Grid& vs1, int rows, int cols, int fixedCols) {
  vs1.clear();
  vs1.setRows(rows);
  vs1.setCols(cols);
  vs1.setFixedRows(1);
  vs1.setFixedCols(fixedCols);
  vs1.setColAlignment(Grid::kAll, GridAlign::CenterCenter);
  vs1.setColWidth(Grid::kAll, 550);
  vs1.setColWidth(0, 700);
  vs1.setColWidth(1, 1800);
  vs1.setRowHeight(Grid::kAll, 300);
  vs1.setTextMatrix(0, 0, "期号");
  vs1.setTextMatrix(0, 1, "开奖号码");
}

void ShowEdgeChart(Grid& vs1, int distance, int interval, int startIssue, int endIssue, int side,
                   int earlierCount, const std::string& column) {
  EdgeDraws d;
  if (!LoadEdgeDraws(startIssue, endIssue, earlierCount, column, d)) return;
  const int n = static_cast<int>(d.range.size());
  const bool both = side == kEdgeBoth;
  // Both sides: 12 codes in columns 3–14, 左中 15, 右中 16, 重号 17. One side: 6 codes in 3–8 and 重号 9.
  const int codes = both ? 12 : 6;
  const int firstExtra = 3 + codes;
  const int leftCol = both ? firstExtra : -1, rightCol = both ? firstExtra + 1 : -1;
  const int repeatCol = both ? firstExtra + 2 : firstExtra;
  const int cols = repeatCol + 1;

  Grid::UpdateBatch batch(vs1);
  LayOutEdgeGrid(vs1, n + 3, cols, 3);
  vs1.setTextMatrix(0, 2, "全码");
  for (int j = 0; j < codes; ++j) vs1.setTextMatrix(0, j + 3, Format00(j + 1));
  if (both) {
    vs1.setTextMatrix(0, leftCol, "左中");
    vs1.setTextMatrix(0, rightCol, "右中");
  }
  vs1.setTextMatrix(0, repeatCol, "重号");
  vs1.setMergeRow(0, true);

  std::vector<long long> hitRows(codes + 1, 0);  // "全码" then one per code
  long long leftRows = 0, rightRows = 0, repeatRows = 0;
  for (int r = 1; r <= n; ++r) {
    const std::string& text = d.range[static_cast<std::size_t>(r - 1)].text;
    vs1.setTextMatrix(r, 0, ShortIssue(d.range[static_cast<std::size_t>(r - 1)].issue));
    vs1.setTextMatrix(r, 1, text);
    vs1.setCellBackColor(r, 2, kEdgeShade);
    const std::string& src = d.source(r, distance);
    int hits = 0;
    const auto list = Split(ShiftNumbers(text, src, interval, hits, side), ",");
    int repeats = 0;
    for (int j = 0; j < codes && j < static_cast<int>(list.size()); ++j) {
      vs1.setTextMatrix(r, j + 3, list[j]);
      if (!holds(text, list[j])) continue;
      vs1.setCellBackColor(r, j + 3, kEdgeHit);
      ++hitRows[j + 1];
      // A repeat is a hit whose column also held a hit in the row above. That row is read back
      // from the grid, so rows must be written in order.
      if (r > 1 && holds(vs1.textMatrix(r - 1, 1), Trim(vs1.textMatrix(r - 1, j + 3)))) ++repeats;
    }
    vs1.setTextMatrix(r, 2, std::to_string(hits));
    if (hits > 0) ++hitRows[0];
    if (repeats > 0) ++repeatRows;
    if (both) {
      int left = 0, right = 0;
      // The separate left and right counts come from two more calls whose code lists are dropped.
      ShiftNumbers(text, src, interval, left, kEdgeLeft);
      ShiftNumbers(text, src, interval, right, kEdgeRight);
      vs1.setTextMatrix(r, leftCol, std::to_string(left));
      vs1.setTextMatrix(r, rightCol, std::to_string(right));
      vs1.setCellBackColor(r, leftCol, kEdgeShade);
      vs1.setCellBackColor(r, rightCol, kEdgeShade);
      if (left > 0) ++leftRows;
      if (right > 0) ++rightRows;
    }
    vs1.setTextMatrix(r, repeatCol, std::to_string(repeats));
    vs1.setCellBackColor(r, repeatCol, kEdgeShade);
  }

  // The next draw: the codes it will be measured against.
  const int next = n + 1;
  vs1.setTextMatrix(next, 1, "下一期");
  vs1.setCellBackColor(next, 2, kEdgeShade);
  int unused = 0;
  // The next draw is not known yet, so the text is empty and the count it yields is dropped.
  const auto nextCodes = Split(ShiftNumbers("", d.source(next, distance), interval, unused, side), ",");
  for (int j = 0; j < codes && j < static_cast<int>(nextCodes.size()); ++j)
    vs1.setTextMatrix(next, j + 3, nextCodes[j]);

  const int last = n + 2;
  vs1.setTextMatrix(last, 1, "概率");
  vs1.setCellBackColor(last, 2, kEdgeShade);
  // Column c takes hitRows[c - 2]: 全码 at 2 from index 0, code j at j + 3 from index j + 1. n is at
  // least 1 because an empty range stops the load.
  for (int c = 2; c < 3 + codes; ++c) vs1.setTextMatrix(last, c, PercentText(hitRows[c - 2], n));
  if (both) {
    vs1.setTextMatrix(last, leftCol, PercentText(leftRows, n));
    vs1.setTextMatrix(last, rightCol, PercentText(rightRows, n));
    vs1.setCellBackColor(last, leftCol, kEdgeShade);
    vs1.setCellBackColor(last, rightCol, kEdgeShade);
  }
  // Repeats are counted from the second row on: a single row has no rate.
  vs1.setTextMatrix(last, repeatCol, RateText(repeatRows, n - 1));
  vs1.setCellBackColor(last, repeatCol, kEdgeShade);
}

}  // namespace ssq
