#include "charts/tail_chart.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "charts/shape_counters.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr int kCols = 46;

// Header and width of every column.
struct Column {
  std::string head;
  int width;
};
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

int zoneOf(int tail) {  // 0..2
  return tail <= 2 ? 0 : tail <= 5 ? 1 : 2;
}

// The number at the start of a cell's text; an empty cell reads 0.
int cellNumber(const Grid& g, int r, int c) {
  return SaturateCast<int>(Val(g.textMatrix(r, c)));
}

// One tally per column and rate row, with the number of draws it was tested on: a share is taken
// over those draws only, and a cell never tested has no rate.
struct Tallies {
  std::array<std::array<long long, kCols>, 3> hits{}, tested{};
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

void ShadeCountCell(Grid& g, int row, int col, int count) {
  g.setRow(row);
  g.setCol(col);
  if (count == 1) g.setCellBackColor(row, col, kTailShade1);
  if (count == 2) g.setCellBackColor(row, col, kTailShade2);
  if (count == 3) g.setCellBackColor(row, col, kTailShade3);
}

bool ShowTailTrend(long long startIssue, long long endIssue, Grid& vs1) {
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
  Grid::UpdateBatch batch(vs1);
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

  Tallies tl;
  for (int i = 0; i < n; ++i) {
    const StoredDraw& draw = draws[static_cast<std::size_t>(i)];
    const int r = i + 1;
    std::array<int, 6> tail{};
    std::vector<std::string> tailTexts;
    int sum = 0, even = 0, big = 0;
    std::array<int, 3> zone{}, type{};
    std::string pattern;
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
    vs1.setRowHeight(r, 300);
    const std::string issue = std::to_string(draw.issue);
    vs1.setTextMatrix(r, 0, issue.size() > 3 ? issue.substr(3) : std::string());
    vs1.setTextMatrix(r, 1, tailList);

    int groups = 0;
    for (int k = 0; k <= 9; ++k) {
      int hits = 0;
      CountHitsInRange(Format00(k), tailList, 0, 0, hits);
      vs1.setTextMatrix(r, k + 2, std::to_string(hits));
      ShadeCountCell(vs1, r, k + 2, hits);
      groups += hits >= 2;
      tl.add(0, k + 2, hits >= 1);
      tl.add(1, k + 2, hits == 2);
      tl.add(2, k + 2, hits == 0);
    }
    int primes = 0;
    CountHitsInRange("01,02,03,05,07", tailList, 0, 0, primes);
    vs1.setTextMatrix(r, 12, std::to_string(groups));
    for (int z = 0; z < 3; ++z) {
      vs1.setTextMatrix(r, 13 + z, std::to_string(zone[static_cast<std::size_t>(z)]));
      tl.add(0, 13 + z, zone[static_cast<std::size_t>(z)] >= 1);
    }
    vs1.setTextMatrix(r, 16, std::to_string(sum));
    vs1.setTextMatrix(r, 17, std::to_string(even) + ":" + std::to_string(6 - even));
    vs1.setTextMatrix(r, 18, std::to_string(big) + ":" + std::to_string(6 - big));
    vs1.setTextMatrix(r, 19, std::to_string(primes) + ":" + std::to_string(6 - primes));
    vs1.setTextMatrix(
        r, 20, std::to_string(zone[0]) + ":" + std::to_string(zone[1]) + ":" + std::to_string(zone[2]));
    vs1.setTextMatrix(r, 21, pattern);
    tl.add(0, 12, groups >= 1);
    tl.add(1, 12, groups >= 2);
    tl.add(2, 12, groups == 0);

    const std::string sorted = SortNumList(tailList);
    const int gap2 = CountGap2Pairs(sorted), equal = CountEqualGaps(sorted),
              consecutive = CountConsecutivePairs(sorted);
    vs1.setTextMatrix(r, 22, std::to_string(gap2));
    vs1.setTextMatrix(r, 23, std::to_string(equal));
    vs1.setTextMatrix(r, 24, std::to_string(consecutive));
    vs1.setTextMatrix(r, 25, sorted);
    tl.add(0, 22, gap2 >= 1);
    tl.add(1, 22, gap2 == 2);
    tl.add(0, 23, equal >= 1);
    tl.add(0, 24, consecutive >= 1);
    tl.add(1, 24, consecutive == 2);

    if (i > 0) {
      const auto prev = ListNumbers(vs1.textMatrix(r - 1, 1));
      for (int j = 1; j <= 6; ++j) {
        const int before = j <= static_cast<int>(prev.size()) ? prev[static_cast<std::size_t>(j - 1)] : 0;
        const long long swing =
            std::llabs(static_cast<long long>(before) - tail[static_cast<std::size_t>(j - 1)]);
        const int c = 25 + j;
        vs1.setTextMatrix(r, c, std::to_string(swing));
        const bool repeated = cellNumber(vs1, r - 1, c) == swing;
        if (i > 2 && repeated) vs1.setCellBackColor(r, c, kTailSwingRepeat);
        tl.add(0, c, swing >= 1);
        tl.add(1, c, swing == 2);
        tl.add(2, c, repeated);
      }
    }
    for (int j = 1; j <= 5; ++j) {
      const int a = tail[static_cast<std::size_t>(j - 1)], b = tail[static_cast<std::size_t>(j)];
      const int dist = std::abs(a - b), pairSum = a + b;
      vs1.setTextMatrix(r, 31 + j, std::to_string(dist));
      vs1.setTextMatrix(r, 36 + j, std::to_string(pairSum));
      tl.add(0, 31 + j, dist % 2 == 1);
      tl.add(1, 31 + j, dist >= 5);
      tl.add(0, 36 + j, pairSum % 2 == 1);
      tl.add(1, 36 + j, pairSum >= 9);
      if (i > 0) {
        tl.add(2, 31 + j, cellNumber(vs1, r - 1, 31 + j) == dist);
        tl.add(2, 36 + j, cellNumber(vs1, r - 1, 36 + j) == pairSum);
      }
    }
    int repeats = 0;
    for (int t = 1; t <= 3; ++t) {
      const int count = type[static_cast<std::size_t>(t - 1)];
      vs1.setTextMatrix(r, 41 + t, std::to_string(count));
      tl.add(0, 41 + t, count >= 1);
      tl.add(1, 41 + t, count == 2);
      if (i > 0) {
        const bool same = cellNumber(vs1, r - 1, 41 + t) == count;
        tl.add(2, 41 + t, same);
        repeats += same;
      }
    }
    if (i > 0) {
      vs1.setTextMatrix(r, 45, std::to_string(repeats));
      tl.add(0, 45, repeats >= 1);
      tl.add(1, 45, repeats == 2);
      tl.add(2, 45, repeats == 3);
    }
  }

  const char* labels[] = {"期>=1命中率", "期=2命中率", "期=0命中率"};
  for (int k = 0; k < 3; ++k) {
    const int r = n + 1 + k;
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 1, "共" + std::to_string(n) + labels[k]);
    for (int c = 2; c < kCols; ++c) vs1.setTextMatrix(r, c, tl.rate(k, c));
  }
  for (int r = 1; r < vs1.rows(); ++r) {
    vs1.setCellBackColor(r, 32, r, 36, kTailBand);
    vs1.setCellBackColor(r, 42, r, 45, kTailBand);
  }
  return true;
}

}  // namespace ssq
