/*
 * Fills an edge grid with hit or repeat summaries for the draws of a range. The two hit summaries
 * share hitSummary and differ only in their header text and in the (distance, interval) pair that
 * each count column passes to ShiftNumbers. The repeat summary walks the rows itself and compares
 * each row's codes with the previous row's. Each summary loads its draws before it opens an update
 * batch, so a failed load leaves the grid untouched. Each one ends with a probability row at n +
 * 1.
 */
#include "stats/edge_code_summaries.h"

#include <functional>
#include <utility>
#include <vector>

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "stats/edge_code_chart.h"

namespace ssq {

void ColorCell(Grid& vs1, int row, int col, int kind) {
  vs1.setRow(row);
  vs1.setCol(col);
  if (kind == 0) vs1.setCellBackColor(row, col, kEdgeNoHit);
  if (kind == 1) vs1.setCellBackColor(row, col, kEdgeOneHit);
}

// The lists are paired item by item and pairing stops at the shorter list. For example, "03,07"
// against "05" can count at most one, and only when "03" is in drawA and "05" is in drawB.
int CountPairedHits(const std::string& codesA, const std::string& codesB, const std::string& drawA,
                    const std::string& drawB) {
  if (codesA.empty() || codesB.empty()) return 0;
  const auto a = Split(codesA, ","), b = Split(codesB, ",");
  int count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (drawA.find(a[i]) != std::string::npos && drawB.find(b[i]) != std::string::npos) ++count;
  return count;
}

namespace {

// Clears the grid and lays out the draw columns, count columns headed by header(i) and tally columns.
template <typename Header>
void layout(Grid& vs1, int n, int counts, Header header, int tallies) {
  // The rows are the header, the n draws and the probability row. The count columns start at
  // column 2, and the tally columns follow them, headed 中0, 中1 and so on.
  LayOutEdgeGrid(vs1, n + 2, 2 + counts + tallies, 2);
  for (int i = 1; i <= counts; ++i) vs1.setTextMatrix(0, i + 1, header(i));
  for (int t = 0; t < tallies; ++t) vs1.setTextMatrix(0, 2 + counts + t, "中" + std::to_string(t));
}

// The hit summaries: per row, hits of `counts` columns, each a (distance, interval) pair of column i.
template <typename Pair>
void hitSummary(Grid& vs1, int startIssue, int endIssue, int side, int counts,
                const std::function<std::string(int)>& header, Pair pairOf) {
  EdgeDraws d;
  // Ten earlier draws reach distance 10 from the first row, since source(1, 10) is earlier entry
  // 9.
  if (!LoadEdgeDraws(startIssue, endIssue, 10, "kjhm", d)) return;
  const int n = static_cast<int>(d.range.size());
  Grid::UpdateBatch batch(vs1);
  layout(vs1, n, counts, header, 2);
  const int zeroCol = 2 + counts, oneCol = zeroCol + 1;
  // This is indexed by column 1..counts, with entry 0 unused, and counts the rows with any hit in
  // that column. zeroRows and oneRows count the rows that hold any column with no hit or with
  // exactly one hit.
  std::vector<long long> columnRows(counts + 1, 0);
  long long zeroRows = 0, oneRows = 0;
  for (int r = 1; r <= n; ++r) {
    const std::string& text = d.range[static_cast<std::size_t>(r - 1)].text;
    vs1.setTextMatrix(r, 0, ShortIssue(d.range[static_cast<std::size_t>(r - 1)].issue));
    vs1.setTextMatrix(r, 1, text);
    int zero = 0, one = 0;
    for (int i = 1; i <= counts; ++i) {
      const auto [distance, interval] = pairOf(i);
      int hits = 0;
      // For example, at row 2 and distance 5 the source is earlier entry 3, the draw five before
      // the range's second draw.
      ShiftNumbers(text, d.source(r, distance), interval, hits, side);
      vs1.setTextMatrix(r, i + 1, std::to_string(hits));
      if (hits > 0) ++columnRows[i];
      if (hits == 0) {
        ++zero;
        ColorCell(vs1, r, i + 1, 0);
      } else if (hits == 1) {
        ++one;
        ColorCell(vs1, r, i + 1, 1);
      }
    }
    if (zero > 0) ++zeroRows;
    if (one > 0) ++oneRows;
    vs1.setCellBackColor(r, zeroCol, kEdgeShade);
    vs1.setCellBackColor(r, oneCol, kEdgeShade);
    vs1.setTextMatrix(r, zeroCol, std::to_string(zero));
    vs1.setTextMatrix(r, oneCol, std::to_string(one));
  }
  const int last = n + 1;
  vs1.setTextMatrix(last, 1, "概率");
  for (int i = 1; i <= counts; ++i) vs1.setTextMatrix(last, i + 1, PercentText(columnRows[i], n));
  vs1.setTextMatrix(last, zeroCol, PercentText(zeroRows, n));
  vs1.setTextMatrix(last, oneCol, PercentText(oneRows, n));
}

}  // namespace

void EdgeSummaryByIssue(Grid& vs1, int startIssue, int endIssue, int interval, int side) {
  hitSummary(
      vs1, startIssue, endIssue, side, 10, [](int k) { return std::to_string(k) + "期"; },
      [interval](int k) {
        return std::pair{k, interval};
      });
}

void EdgeSummaryByInterval(Grid& vs1, int startIssue, int endIssue, int distance, int side) {
  hitSummary(
      vs1, startIssue, endIssue, side, 13, [](int i) { return "边" + std::to_string(i); },
      [distance](int i) {
        return std::pair{distance, i};
      });
}

void EdgeRepeatSummaryByInterval(Grid& vs1, int startIssue, int endIssue, int distance, int side) {
  EdgeDraws d;
  // Twelve earlier draws are loaded, because previous looks one draw further back than current.
  if (!LoadEdgeDraws(startIssue, endIssue, 12, "kjhm", d)) return;
  const int n = static_cast<int>(d.range.size());
  Grid::UpdateBatch batch(vs1);
  layout(
      vs1, n, 13, [](int i) { return "边" + std::to_string(i); }, 4);
  std::vector<long long> columnRows(14, 0), tallyRows(4, 0);
  for (int r = 1; r <= n; ++r) {
    const std::string& text = d.range[static_cast<std::size_t>(r - 1)].text;
    vs1.setTextMatrix(r, 0, ShortIssue(d.range[static_cast<std::size_t>(r - 1)].issue));
    vs1.setTextMatrix(r, 1, text);
    const std::string& current = d.source(r, distance);
    // previousDraw is the previous row's draw, and previous is that draw's own source at the same
    // distance, since row r - 1 at distance d is row r - (d + 1). For row 1 they are earlier entry
    // 0 and earlier entry d.
    const std::string& previousDraw = r > 1 ? d.range[static_cast<std::size_t>(r - 2)].text : d.earlier[0];
    const std::string& previous = d.source(r, distance + 1);
    int tally[4] = {0, 0, 0, 0};
    for (int i = 1; i <= 13; ++i) {
      int hits = 0;
      const std::string codes = ShiftNumbers(text, current, i, hits, side);
      int repeats = 0;
      // The previous row's codes are rebuilt at the same interval and side, and their hit count is
      // dropped.
      if (hits > 0) {
        int unused = 0;
        repeats =
            CountPairedHits(codes, ShiftNumbers(previousDraw, previous, i, unused, side), text, previousDraw);
      }
      vs1.setTextMatrix(r, i + 1, std::to_string(repeats));
      if (repeats > 0) ++columnRows[i];
      // A count above 3 gets no colour and no tally, and counts 1 to 3 all share the one-hit
      // colour.
      if (repeats <= 3) {
        ColorCell(vs1, r, i + 1, repeats == 0 ? 0 : 1);
        ++tally[repeats];
      }
    }
    for (int t = 0; t < 4; ++t) vs1.setTextMatrix(r, 15 + t, std::to_string(tally[t]));
    // 中0 counts a row only when more than ten of the thirteen intervals have no repeat. The other
    // tallies count a row when any interval has that count.
    if (tally[0] > 10) ++tallyRows[0];
    for (int t = 1; t < 4; ++t)
      if (tally[t] > 0) ++tallyRows[t];
  }
  const int last = n + 1;
  for (int i = 1; i <= 13; ++i) vs1.setTextMatrix(last, i + 1, PercentText(columnRows[i], n));
  for (int t = 0; t < 4; ++t) vs1.setTextMatrix(last, 15 + t, PercentText(tallyRows[t], n));
}

}  // namespace ssq
