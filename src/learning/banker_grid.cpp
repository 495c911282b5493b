/*
 * Lays a BankerRecommendation out in a Grid. FillBankerGrid clears and sizes the grid, then uses
 * MergeHeader for the merged captions of row 0. It then writes one row per draw, the next-issue
 * row and the hit-rate row. Every group column comes from the same first(g) formula, so headers,
 * shading, bankers and hit counts of a group line up.
 */
#include "learning/banker_grid.h"

namespace ssq {

void MergeHeader(Grid& vs1, int first, int last, const std::string& caption) {
  for (int c = first; c <= last; ++c) {
    vs1.setTextMatrix(0, c, caption);
    vs1.setMergeCol(c, true);
  }
}

void FillBankerGrid(const BankerRecommendation& rec, Grid& vs1) {
  const int k = rec.bankerCount;
  const int n = static_cast<int>(rec.draws.size());
  // Group g takes k banker columns and one hit column after the two fixed columns. With k = 3, the
  // groups start at columns 2, 6 and 10, and their hit columns are 5, 9 and 13.
  auto first = [k](int g) { return 2 + g * (k + 1); };
  Grid::UpdateBatch batch(vs1);
  vs1.setRows(0);
  vs1.clear();
  // The two fixed columns plus three groups of k + 1 give 3k + 5 columns. The rows are two header
  // rows, n draws, the next-issue row and the rate row.
  vs1.setCols(3 * k + 5);
  vs1.setRows(n + 4);
  vs1.setFixedRows(2);
  vs1.setFixedCols(2);
  vs1.setRowHeight(Grid::kAll, 300);
  vs1.setMergeCells(MergeMode::FixedOnly);
  vs1.setMergeRow(0, true);
  vs1.setColWidth(0, 700);
  vs1.setColWidth(1, 1880);
  for (int c = 0; c < vs1.cols(); ++c) {
    vs1.setColAlignment(c, GridAlign::CenterCenter);
    if (c >= 2) vs1.setColWidth(c, 550);
  }

  MergeHeader(vs1, 0, 1, "开奖号码区");
  const char* groupNames[] = {"第一组胆码", "第二组胆码", "第三组胆码"};
  vs1.setTextMatrix(1, 0, "期号");
  vs1.setTextMatrix(1, 1, "开奖号码");
  for (int g = 0; g < 3; ++g) {
    MergeHeader(vs1, first(g), first(g) + k, groupNames[g]);
    for (int q = 0; q < k; ++q) vs1.setTextMatrix(1, first(g) + q, std::to_string(q + 1));
    vs1.setTextMatrix(1, first(g) + k, "命中");
  }

  auto shade = [&](int r) {
    // Only the k banker columns of each group are shaded; the hit column stays plain.
    for (int g = 0; g < 3; ++g) vs1.setCellBackColor(r, first(g), r, first(g) + k - 1, kBankerShade);
  };
  for (int i = 0; i < n; ++i) {
    const RecommendedDraw& d = rec.draws[i];
    int r = 2 + i;
    shade(r);
    vs1.setTextMatrix(r, 0, d.issueText);
    vs1.setTextMatrix(r, 1, d.drawText);
    if (d.bigJackpot) vs1.setCellForeColor(r, 1, kBigJackpotText);
    for (int g = 0; g < 3; ++g) {
      const auto& cells = d.groups[g];
      for (std::size_t q = 0; q < cells.bankers.size(); ++q) {
        int c = first(g) + static_cast<int>(q);
        vs1.setTextMatrix(r, c, cells.bankers[q].number);
        // This is set after shade(r), so a drawn banker's colour replaces the shading of its cell.
        if (cells.bankers[q].drawn) vs1.setCellBackColor(r, c, kBankerHit);
      }
      vs1.setTextMatrix(r, first(g) + k, std::to_string(cells.hits));
    }
  }
  // The next issue has no draw yet, so its row gets only the label and bankers, with no hit marks
  // or counts.
  int next = n + 2;
  shade(next);
  vs1.setTextMatrix(next, 1, rec.nextLabel);
  for (int g = 0; g < 3; ++g)
    for (std::size_t q = 0; q < rec.nextBankers[g].size(); ++q)
      vs1.setTextMatrix(next, first(g) + static_cast<int>(q), rec.nextBankers[g][q]);
  vs1.setTextMatrix(n + 3, 1, "每组命中概率");
  // Each rate goes into its group's hit column, below that group's per-draw hit counts.
  for (int g = 0; g < 3; ++g) vs1.setTextMatrix(n + 3, first(g) + k, rec.rates[g]);
}

}  // namespace ssq
