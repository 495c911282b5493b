/*
 * Builds the consecutive-pair chart: layOut sets a header row over 49 columns, then
 * ShowConsecutiveChart fills one row per draw read and marks each red n whose n+1 was drawn too.
 * Columns 3..35 hold the numbers 1..33, 36..41 a one-hot mark of the pair count, 42 the count, 43
 * the run of pair-less draws and 44..48 the pairs per zone. The gap and zone cells read back what
 * is already in the grid, so rows must be filled top to bottom.
 */
#include "charts/consecutive_chart.h"

#include "common/draw_grid.h"
#include "common/issue_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

void bandRow(Grid& g, int r) {
  // Bands the columns of numbers 1-7, 15-21 and 29-33 (column = number + 2), and the count and gap
  // columns 42-43.
  g.setCellBackColor(r, 3, r, 9, kConsecutiveBand);
  g.setCellBackColor(r, 17, r, 23, kConsecutiveBand);
  g.setCellBackColor(r, 31, r, 35, kConsecutiveBand);
  g.setCellBackColor(r, 42, r, 43, kConsecutiveBand);
}

void layOut(Grid& g, int draws) {
  // draws + 2 rows: the header, one row per draw, and a last row that nothing here fills.
  StartDrawChartGrid(g, kConsecutiveBack, draws + 2, 49, 1);
  g.setRowHeight(0, 300);
  const char* fixedHeads[] = {"期号", "红球号码", "蓝"};
  const int fixedWidths[] = {550, 1700, 500};
  for (int c = 0; c < 49; ++c) {
    std::string head;
    int width = 450;
    if (c < 3) {
      head = fixedHeads[c];
      width = fixedWidths[c];
    } else if (c <= 35) {
      head = Format00(c - 2);
    } else if (c <= 41) {
      head = std::to_string(c - 35) + "连";
    } else if (c == 42) {
      head = "个数";
    } else if (c == 43) {
      head = "遗漏";
    } else {
      head = std::to_string(c - 43) + "区";
    }
    g.setTextMatrix(0, c, head);
    g.setColWidth(c, width);
    g.setColAlignment(c, GridAlign::CenterCenter);
  }
  g.setCellFontBold(0, 0, 0, 48, true);
}

}  // namespace

int GetZone(const std::string& numberText) {
  const double n = Int(Val(numberText));
  if (n >= 1 && n <= 7) return 1;
  if (n >= 8 && n <= 14) return 2;
  if (n >= 15 && n <= 21) return 3;
  if (n >= 22 && n <= 28) return 4;
  if (n >= 29 && n <= 33) return 5;
  return 0;
}

int GetCellInt(const Grid& g, int row, int col) {
  const std::string& t = g.textMatrix(row, col);
  return IsNumeric(t) ? SaturateCast<int>(Int(Val(t))) : 0;
}

bool ShowConsecutiveChart(long long startIssue, long long endIssue, Grid& vs1, std::string& caption) {
  // The marks read the draw text and the reds, and the grid shows the blue: a draw that cannot be read
  // stops the run before anything is drawn.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {startIssue, endIssue}, .blue = true},
                      draws))
    return false;
  if (draws.empty()) {
    ShowTip("无数据！");
    return false;
  }
  const int n = static_cast<int>(draws.size());
  caption = "走势图结果  [共" + std::to_string(n) + "期]";
  Grid::UpdateBatch batch(vs1);
  layOut(vs1, n);
  int r = 0;
  for (const StoredDraw& d : draws) {
    ++r;
    int pairs = 0;
    bandRow(vs1, r);
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, ShortIssue(d.issue));
    vs1.setTextMatrix(r, 2, Format00(d.blue));
    vs1.setTextMatrix(r, 1, d.text);
    for (int a : d.reds) {
      // 33 has no successor. The text search works because the draw text holds two-digit items, so
      // reds 04,05,09 mark only 04.
      if (a > 32 || d.text.find(Format00(a + 1)) == std::string::npos) continue;
      vs1.setTextMatrix(r, a + 2, Format00(a));
      vs1.setCellFontBold(r, a + 2, true);
      ++pairs;
      const int zoneCol = 43 + GetZone(std::to_string(a));
      vs1.setTextMatrix(r, zoneCol, std::to_string(GetCellInt(vs1, r, zoneCol) + 1));
    }
    for (int k = 1; k <= 6; ++k) vs1.setTextMatrix(r, 35 + k, k == pairs ? "1" : "0");
    vs1.setTextMatrix(r, 42, std::to_string(pairs));
    int gap = 0;
    if (r > 1) {
      bool previousHadPair = false;
      for (int c = 36; c <= 41; ++c) previousHadPair = previousHadPair || GetCellInt(vs1, r - 1, c) > 0;
      // Columns 36..41 are all 0 only when the row above had no pair. Pair counts 0,0,2 on rows
      // 1..3 give gaps 0,1,2, and row 1 always gets 0.
      gap = previousHadPair ? 0 : GetCellInt(vs1, r - 1, 43) + 1;
    }
    vs1.setTextMatrix(r, 43, std::to_string(gap));
  }
  return true;
}

}  // namespace ssq
