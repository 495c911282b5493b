/*
 * Lays a tail row/column chart into a grid. Each of four layouts puts the ten tail digits into
 * five rows of two, and each red is mapped to the row that holds its units digit. FillRowColChart
 * reads the draws and lays out two header rows with layOut. Per draw it writes the six row
 * numbers, the repeat count against the draw above, the empty-row count and the reds per row,
 * using CountSameAsAbove, CountMissingRows and FillRowCounts on the row just written. A final row
 * appended after the draws holds the repeat and empty-row shares.
 */
#include "charts/tail_rowcol_chart.h"

#include "common/draw_grid.h"
#include "common/issue_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Columns are 0 issue, 1 reds, 2 blue, 3..8 row of red 1..6, 9..15 statistics, 16..20 reds per
// layout row 1..5, and 21 and 22 repeat figures. Row 0 carries the group label and row 1 the head.
void layOut(Grid& g, int draws) {
  StartDrawChartGrid(g, kRowColBack, draws + 2, 23, 2);
  g.setRowHeight(0, 250);
  g.setRowHeight(1, 300);
  g.setMergeCells(MergeMode::FixedOnly);
  g.setCellFontBold(1, 0, 1, 22, true);
  g.setMergeRow(0, true);
  const char* row1[] = {"期号", "红球号码", "蓝"};
  for (int c = 0; c < 23; ++c) {
    std::string group, head;
    if (c < 3) {
      head = row1[c];
    } else if (c <= 8) {
      group = "红球每位行位置";
      head = std::to_string(c - 2) + "位";
    } else if (c <= 15) {
      const char* heads[] = {"重号", "连号", "和值", "极距", "同行", "连重", "断行"};
      group = "行列图统计";
      head = heads[c - 9];
    } else if (c <= 20) {
      group = "断行走势图";
      head = std::to_string(c - 15) + "行";
    } else {
      head = c == 21 ? "重号" : "同号";
    }
    g.setTextMatrix(0, c, group);
    g.setTextMatrix(1, c, head);
    g.setColWidth(c, c == 0 ? 550 : c == 1 ? 1700 : 500);
    g.setColAlignment(c, GridAlign::CenterCenter);
    if (c >= 3 && c <= 20) g.setMergeCol(c, true);
  }
}

}  // namespace

const std::array<TailLayout, 4>& TailLayouts() {
  // Each layout holds each digit 0..9 exactly once, so every red finds one row: tail 5 is row 3 in
  // A, row 2 in B, and row 5 in C and D.
  static const std::array<TailLayout, 4> layouts{{{"1,2", "3,4", "5,6", "7,8", "9,0"},
                                                  {"1,3", "5,7", "9,0", "2,4", "6,8"},
                                                  {"1,9", "2,8", "3,7", "4,6", "5,0"},
                                                  {"1,8", "4,3", "7,6", "2,9", "5,0"}}};
  return layouts;
}

const std::array<std::string, 4>& TailLayoutNames() {
  static const std::array<std::string, 4> names{"五行二列A型排序", "五行二列B型排序", "五行二列C型排序",
                                                "五行二列D型排序"};
  return names;
}

std::string TailLayoutHelpText() {
  std::string text;
  const char* heads[] = {"A型排列", "B型排列", "C型排列", "D型排列"};
  for (std::size_t i = 0; i < 4; ++i) {
    text += std::string(heads[i]) + "\r\n";
    for (const auto& row : TailLayouts()[i]) text += row + "\r\n";
  }
  return text;
}

int CountMissingRows(const std::string& rowList, int rowCount) {
  int present = 0;
  // Presence is a substring test on the decimal text; with five rows, "1,3,3,5,1,2," misses only 4
  // and gives 1.
  for (int k = 1; k <= rowCount; ++k) present += rowList.find(std::to_string(k)) != std::string::npos;
  return rowCount - present;
}

int CountSameAsAbove(const Grid& g, int row, int firstCol, int lastCol) {
  int n = 0;
  // Compares with row - 1, so row must be at least 1.
  for (int c = firstCol; c <= lastCol; ++c) n += g.textMatrix(row, c) == g.textMatrix(row - 1, c);
  return n;
}

void FillRowCounts(const TailLayout& layout, Grid& g, const std::string& rowList, int row) {
  // The row list ends with a comma, so Split yields a trailing empty item that the i + 1 bound
  // skips. "1,3,3," gives 1 in column 16 and 2 in column 18, with 0 elsewhere.
  const auto parts = Split(rowList, ",");
  for (int k = 1; k <= static_cast<int>(layout.size()); ++k) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) count += SaturateCast<int>(Int(Val(parts[i]))) == k;
    g.setTextMatrix(row, k + 15, std::to_string(count));
  }
}

bool FillRowColChart(int layoutIndex, BallOrder order, long long startIssue, long long endIssue, Grid& vs1,
                     std::string& caption) {
  if (layoutIndex < 0 || layoutIndex >= static_cast<int>(TailLayouts().size())) {
    ShowTip("请选择走势图类型！");
    return false;
  }
  const TailLayout& layout = TailLayouts()[static_cast<std::size_t>(layoutIndex)];
  // The rows are read from the reds in size order (a1..a6) or in drawing order, and the grid shows the
  // blue: a draw that cannot be read stops the run before anything is drawn.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.from = order == BallOrder::Size ? DrawSource::Draws : DrawSource::BallOrder,
                       .where = "kjqh>=? and kjqh<=?",
                       .params = {startIssue, endIssue},
                       .blue = true},
                      draws))
    return false;
  const int n = static_cast<int>(draws.size());
  if (n <= 0) {
    ShowTip("无数据！");
    return false;
  }
  caption = "走势图结果  [共" + std::to_string(n) + "期]";
  Grid::UpdateBatch batch(vs1);
  layOut(vs1, n);
  long long repeatDraws = 0, missingDraws = 0;
  int r = 1;
  // r starts at 1 and is raised first, so draws fill grid rows 2 onward, below the two header
  // rows.
  for (const StoredDraw& d : draws) {
    ++r;
    std::string rowList;
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, ShortIssue(d.issue));
    vs1.setTextMatrix(r, 2, Format00(d.blue));
    vs1.setTextMatrix(r, 1, d.text);
    for (int i = 1; i <= 6; ++i) {
      // The tail digit's character is searched in each layout row; the comma in a row text never
      // matches a digit, and the first row found wins.
      const char digit = static_cast<char>('0' + d.reds[static_cast<std::size_t>(i - 1)] % 10);
      for (int k = 1; k <= 5; ++k) {
        if (layout[static_cast<std::size_t>(k - 1)].find(digit) == std::string::npos) continue;
        vs1.setTextMatrix(r, i + 2, std::to_string(k));
        rowList += std::to_string(k) + ",";
        break;
      }
    }
    // For the first draw, row 1 above is the header, so the count is computed but neither shown
    // nor tallied.
    const int same = CountSameAsAbove(vs1, r, 3, 8);
    if (r > 2) {
      vs1.setTextMatrix(r, 9, std::to_string(same));
      repeatDraws += same > 0;
    }
    // Column 15 counts layout rows with no red; repeatDraws and missingDraws count draws with at
    // least one repeat or empty row.
    const int missing = CountMissingRows(rowList, 5);
    vs1.setTextMatrix(r, 15, std::to_string(missing));
    missingDraws += missing > 0;
    FillRowCounts(layout, vs1, rowList, r);
    vs1.setCellBackColor(r, 3, r, 8, kRowColBand);
    vs1.setCellBackColor(r, 16, r, 20, kRowColBand);
    // Counts how many per-row red counts in columns 16..20 equal the draw above's.
    if (r > 2) vs1.setTextMatrix(r, 21, std::to_string(CountSameAsAbove(vs1, r, 16, 20)));
  }
  vs1.setCellBackColor(1, 3, 1, 8, kRowColBand);
  // One row is appended after the laid-out rows for the shares; columns 10..14 have no tally and
  // get the rate of 0 over n.
  vs1.setRows(vs1.rows() + 1);
  const int last = vs1.rows() - 1;
  vs1.setRowHeight(last, Grid::kDefaultRowHeight);
  for (int c = 9; c <= 15; ++c) {
    const long long count = c == 9 ? repeatDraws : c == 15 ? missingDraws : 0;
    // Repeats are counted from the second draw on: one draw has no repeat share.
    vs1.setTextMatrix(last, c, RateText(count, c == 9 ? n - 1 : n));
    vs1.setCellFontSize(last, c, 8);
    vs1.setCellFontName(last, c, "Arial Narrow");
  }
  return true;
}

}  // namespace ssq
