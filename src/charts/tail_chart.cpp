/*
 * Computes, for each draw in an issue range, the units digits (tails) of its six reds and a row of
 * figures drawn from them, then writes those rows and three hit-rate rows into a grid.
 * ShowTailTrend reads the draws and builds every TailRow first. Meanwhile a Tallies instance
 * counts, per column, how often each rate condition was tested and met. Only after that does it
 * lay out the header from columns(), copy the row texts, shade digit counts and swing repeats, and
 * write the rates. Each row reads the finished row above it for swings and repeats, so rows are
 * computed in issue order.
 */
#include "charts/tail_chart.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "charts/shape_counters.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Number of grid columns; columns() yields exactly this many entries (2 + 10 + 4 + 6 + 3 + 1 + 6 +
// 14), and TailRow, Tallies and the grid loops all index by it.
constexpr int kCols = 46;

// Header and width of every column.
struct Column {
  std::string head;
  int width;
};
// The order fixes the indices ShowTailTrend writes to: 0 issue, 1 tails, 2..11 count of tail 0..9,
// 12 same-tail groups, 13..15 zones, 16 tail sum, 17..20 ratios, 21 type pattern, 22..24 gap
// figures, 25 sorted tails, 26..31 swings, 32..36 neighbour distances, 37..41 neighbour sums,
// 42..44 type counts, 45 type repeats.
std::vector<Column> columns() {
  std::vector<Column> c = {{"期号", 500}, {"开奖号码", 1800}};
  for (int k = 0; k <= 9; ++k) c.push_back({std::to_string(k) + "尾", 550});
  for (const char* h : {"同尾", "一区", "二区", "三区"}) c.push_back({h, 570});
  c.push_back({"尾和", 500});
  c.push_back({"奇偶", 550});
  c.push_back({"大小", 550});
  c.push_back({"质合", 550});
  c.push_back({"3区比", 570});
  c.push_back({"ABC形态", 900});
  for (const char* h : {"横跳", "等距", "连号"}) c.push_back({h, 550});
  c.push_back({"排序", 1800});
  for (int j = 1; j <= 6; ++j) c.push_back({std::to_string(j) + "振", 550});
  for (const char* h : {"12距", "23距", "34距", "45距", "56距", "12和", "23和", "34和", "45和", "56和", "A型",
                        "B型", "C型", "上重"})
    c.push_back({h, 550});
  return c;
}

// Tails 1, 4 and 7 are type A and 0, 2, 5 and 8 are type B; every other value, 3, 6 and 9
// included, falls to C.
int typeOf(int tail) {  // 0 = A, 1 = B, 2 = C
  switch (tail) {
    case 1:
    case 4:
    case 7:
      return 0;
    case 0:
    case 2:
    case 5:
    case 8:
      return 1;
    default:
      return 2;
  }
}

// Tails 0..2 give zone 0 and 3..5 give zone 1; anything above 5 gives zone 2, so tail 6 is zone 2.
int zoneOf(int tail) {  // 0..2
  return tail <= 2 ? 0 : tail <= 5 ? 1 : 2;
}

// One draw's row as computed before the grid is filled: its cells' texts (empty where nothing is
// written), the digit counts that shade their cells, and the swings that repeat the row above.
struct TailRow {
  std::array<std::string, kCols> cells;
  std::array<int, 10> digitCounts{};
  std::array<bool, 6> swingRepeat{};
};

// One tally per column and rate row, with the number of draws it was tested on: a share is taken
// over those draws only, and a cell never tested has no rate.
struct Tallies {
  // Index 0, 1 and 2 are the three rate rows at the foot of the grid; which condition a column
  // tests in each of them is chosen where add is called.
  std::array<std::array<long long, kCols>, 3> hits{}, tested{};
  // Every call counts one test, so a rate's denominator is the number of draws on which that
  // column's condition was checked, not the draw count.
  void add(int row, int col, bool cond) {
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    ++tested[r][c];
    if (cond) ++hits[r][c];
  }
  std::string rate(int row, int col) const {
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    return RateText(hits[r][c], tested[r][c]);
  }
};

}  // namespace

// Counts 0 and 4 or more get no colour, so such cells keep the grid's background.
void ShadeCountCell(Grid& g, int row, int col, int count) {
  g.setRow(row);
  g.setCol(col);
  if (count == 1) g.setCellBackColor(row, col, kTailShade1);
  if (count == 2) g.setCellBackColor(row, col, kTailShade2);
  if (count == 3) g.setCellBackColor(row, col, kTailShade3);
}

bool ShowTailTrend(long long startIssue, long long endIssue, Grid& vs1,
                   const std::function<bool()>& stopRequested) {
  // The figures read the reds a1..a6: a draw that cannot be read stops the run before anything is drawn.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {startIssue, endIssue}}, draws))
    return false;
  const int n = static_cast<int>(draws.size());
  // Without draws there is no chart.
  if (n <= 0) {
    ShowTip("无数据！");
    return false;
  }

  // Every row is computed first, letting events run before each draw; the grid is filled afterwards.
  std::vector<TailRow> rows(static_cast<std::size_t>(n));
  Tallies tl;
  // A stop request returns before the grid is touched, so a cancelled run leaves the previous
  // chart in place.
  for (int i = 0; i < n; ++i) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    const StoredDraw& draw = draws[static_cast<std::size_t>(i)];
    TailRow& row = rows[static_cast<std::size_t>(i)];
    // The first draw has no row above, so every figure that compares with the previous draw is
    // skipped for it: the swings, the same-as-above tallies and column 45.
    const TailRow* above = i > 0 ? &rows[static_cast<std::size_t>(i - 1)] : nullptr;
    // The number a cell of the row above shows; an empty cell reads 0.
    auto aboveNumber = [&](int c) {
      return above ? SaturateCast<int>(Val(above->cells[static_cast<std::size_t>(c)])) : 0;
    };
    auto put = [&](int c, std::string text) { row.cells[static_cast<std::size_t>(c)] = std::move(text); };
    std::array<int, 6> tail{};
    std::vector<std::string> tailTexts;
    int sum = 0, even = 0, big = 0;
    std::array<int, 3> zone{}, type{};
    std::string pattern;
    // Example: tails 3,8,0,5,2,7 give sum 25, three even, three big (8, 5, 7), zones 2:2:2 and
    // pattern CBBBBA.
    for (int p = 0; p < 6; ++p) {
      const int d = draw.reds[static_cast<std::size_t>(p)] % 10;
      tail[static_cast<std::size_t>(p)] = d;
      tailTexts.push_back(Format00(d));
      sum += d;
      even += d % 2 == 0;
      big += d >= 5;
      ++zone[static_cast<std::size_t>(zoneOf(d))];
      const int t = typeOf(d);
      pattern += static_cast<char>('A' + t);
      ++type[static_cast<std::size_t>(t)];
    }
    const std::string tailList = Join(tailTexts, ",");
    const std::string issue = std::to_string(draw.issue);
    // Drops the first three characters of the issue number, so 1234567 shows as 4567; an issue of
    // three characters or fewer leaves the cell empty.
    put(0, issue.size() > 3 ? issue.substr(3) : std::string());
    put(1, tailList);

    int groups = 0;
    // hits is what CountHitsInRange reports for the digit's two-digit text in the tail list.
    // groups counts the digits with two or more hits and is written as column 12.
    for (int k = 0; k <= 9; ++k) {
      int hits = 0;
      CountHitsInRange(Format00(k), tailList, 0, 0, hits);
      put(k + 2, std::to_string(hits));
      row.digitCounts[static_cast<std::size_t>(k)] = hits;
      groups += hits >= 2;
      tl.add(0, k + 2, hits >= 1);
      tl.add(1, k + 2, hits == 2);
      tl.add(2, k + 2, hits == 0);
    }
    int primes = 0;
    // The tails counted here are those in this list, 1 included; column 19 shows their count
    // against the rest of six.
    CountHitsInRange("01,02,03,05,07", tailList, 0, 0, primes);
    put(12, std::to_string(groups));
    for (int z = 0; z < 3; ++z) {
      put(13 + z, std::to_string(zone[static_cast<std::size_t>(z)]));
      tl.add(0, 13 + z, zone[static_cast<std::size_t>(z)] >= 1);
    }
    put(16, std::to_string(sum));
    put(17, std::to_string(even) + ":" + std::to_string(6 - even));
    put(18, std::to_string(big) + ":" + std::to_string(6 - big));
    put(19, std::to_string(primes) + ":" + std::to_string(6 - primes));
    put(20, std::to_string(zone[0]) + ":" + std::to_string(zone[1]) + ":" + std::to_string(zone[2]));
    put(21, pattern);
    tl.add(0, 12, groups >= 1);
    tl.add(1, 12, groups >= 2);
    tl.add(2, 12, groups == 0);

    // The gap, equal-gap and consecutive counts are taken on the sorted tails, while the distances
    // and sums below use the order of draw.reds.
    const std::string sorted = SortNumList(tailList);
    const int gap2 = CountGap2Pairs(sorted), equal = CountEqualGaps(sorted),
              consecutive = CountConsecutivePairs(sorted);
    put(22, std::to_string(gap2));
    put(23, std::to_string(equal));
    put(24, std::to_string(consecutive));
    put(25, sorted);
    tl.add(0, 22, gap2 >= 1);
    tl.add(1, 22, gap2 == 2);
    tl.add(0, 23, equal >= 1);
    tl.add(0, 24, consecutive >= 1);
    tl.add(1, 24, consecutive == 2);

    // Swing j is the distance between tail j and tail j of the draw above, read back from that
    // row's tail list; a missing entry counts as 0. Above tails 3,8 against current 5,8 give
    // swings 2 and 0.
    if (above) {
      const auto prev = ListNumbers(above->cells[1]);
      for (int j = 1; j <= 6; ++j) {
        const int before = j <= static_cast<int>(prev.size()) ? prev[static_cast<std::size_t>(j - 1)] : 0;
        const long long swing =
            std::llabs(static_cast<long long>(before) - tail[static_cast<std::size_t>(j - 1)]);
        const int c = 25 + j;
        put(c, std::to_string(swing));
        // The second draw's row above has no swing cells, which read 0, so there a swing of 0
        // counts as repeated. Shading starts at the fourth draw (i > 2), while the tally counts
        // from the second.
        const bool repeated = aboveNumber(c) == swing;
        row.swingRepeat[static_cast<std::size_t>(j - 1)] = i > 2 && repeated;
        tl.add(0, c, swing >= 1);
        tl.add(1, c, swing == 2);
        tl.add(2, c, repeated);
      }
    }
    for (int j = 1; j <= 5; ++j) {
      const int a = tail[static_cast<std::size_t>(j - 1)], b = tail[static_cast<std::size_t>(j)];
      // Tails 3 and 8 give distance 5, which is odd and at least 5, and sum 11, which is odd and
      // at least 9.
      const int dist = std::abs(a - b), pairSum = a + b;
      put(31 + j, std::to_string(dist));
      put(36 + j, std::to_string(pairSum));
      tl.add(0, 31 + j, dist % 2 == 1);
      tl.add(1, 31 + j, dist >= 5);
      tl.add(0, 36 + j, pairSum % 2 == 1);
      tl.add(1, 36 + j, pairSum >= 9);
      if (above) {
        tl.add(2, 31 + j, aboveNumber(31 + j) == dist);
        tl.add(2, 36 + j, aboveNumber(36 + j) == pairSum);
      }
    }
    // repeats counts how many of the three type counts equal the row above's; counts 2,3,1 against
    // 2,1,1 give 2.
    int repeats = 0;
    for (int t = 1; t <= 3; ++t) {
      const int count = type[static_cast<std::size_t>(t - 1)];
      put(41 + t, std::to_string(count));
      tl.add(0, 41 + t, count >= 1);
      tl.add(1, 41 + t, count == 2);
      if (above) {
        const bool same = aboveNumber(41 + t) == count;
        tl.add(2, 41 + t, same);
        repeats += same;
      }
    }
    if (above) {
      put(45, std::to_string(repeats));
      tl.add(0, 45, repeats >= 1);
      tl.add(1, 45, repeats == 2);
      tl.add(2, 45, repeats == 3);
    }
  }

  Grid::UpdateBatch batch(vs1);
  // Grid rows are the header at 0, draws at 1..n and rate rows at n+1..n+3.
  vs1.setRows(n + 4);
  vs1.clear();
  vs1.setCols(kCols);
  vs1.setFixedCols(2);
  vs1.setFixedRows(1);
  vs1.setRowHeight(0, 300);
  const auto cols = columns();
  for (int c = 0; c < kCols; ++c) {
    vs1.setTextMatrix(0, c, cols[static_cast<std::size_t>(c)].head);
    vs1.setColWidth(c, cols[static_cast<std::size_t>(c)].width);
    vs1.setColAlignment(c, GridAlign::CenterCenter);
  }
  vs1.setMergeRow(0, true);
  for (int i = 0; i < n; ++i) {
    TailRow& row = rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    vs1.setRowHeight(r, 300);
    // Texts are moved out of the computed rows, which are not read again; empty texts are skipped,
    // so those cells stay blank after clear().
    for (int c = 0; c < kCols; ++c)
      if (!row.cells[static_cast<std::size_t>(c)].empty())
        vs1.setTextMatrix(r, c, std::move(row.cells[static_cast<std::size_t>(c)]));
    for (int k = 0; k <= 9; ++k) ShadeCountCell(vs1, r, k + 2, row.digitCounts[static_cast<std::size_t>(k)]);
    for (int j = 1; j <= 6; ++j)
      if (row.swingRepeat[static_cast<std::size_t>(j - 1)]) vs1.setCellBackColor(r, 25 + j, kTailSwingRepeat);
  }

  const char* labels[] = {"期>=1命中率", "期=2命中率", "期=0命中率"};
  for (int k = 0; k < 3; ++k) {
    const int r = n + 1 + k;
    vs1.setRowHeight(r, 300);
    // The label carries the draw count n; rates start at column 2, so the issue and tail columns
    // get none.
    vs1.setTextMatrix(r, 1, "共" + std::to_string(n) + labels[k]);
    for (int c = 2; c < kCols; ++c) vs1.setTextMatrix(r, c, tl.rate(k, c));
  }
  // The bands cover the distance columns 32..36 and the type columns 42..45 on every row below the
  // header, rate rows included.
  for (int r = 1; r < vs1.rows(); ++r) {
    vs1.setCellBackColor(r, 32, r, 36, kTailBand);
    vs1.setCellBackColor(r, 42, r, 45, kTailBand);
  }
  return true;
}

}  // namespace ssq
