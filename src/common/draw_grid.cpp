/*
 * Lays out draw grids: the header of the hit grids, an emptied single-colour chart grid, and
 * verdict cells.
 */
#include "common/draw_grid.h"

#include "platform/text/vb.h"

namespace ssq {

void SetDrawHitHeader(Grid& g, int numbered) {
  g.setFixedRows(1);
  g.setFixedCols(2);
  g.setRowHeight(0, 300);
  g.setTextMatrix(0, 0, "开奖期号");
  g.setColWidth(0, 800);
  g.setTextMatrix(0, 1, "开奖号码");
  g.setColWidth(1, 1800);
  for (int j = 0; j < numbered; ++j) {
    // Number j + 1 goes in column j + 2; with 33 numbered columns they fill columns 2 to 34 and 命中
    // lands in 35.
    g.setTextMatrix(0, j + 2, Format00(j + 1));
    g.setColWidth(j + 2, 510);
  }
  g.setTextMatrix(0, numbered + 2, "命中");
  g.setColWidth(numbered + 2, 550);
  g.setColAlignment(Grid::kAll, GridAlign::CenterCenter);
}

void StartDrawChartGrid(Grid& g, Rgb back, int rows, int cols, int fixedRows) {
  g.setBackColor(back);
  g.setBackColorFixed(back);
  g.setGridColor(rgb(0, 0, 0));
  g.setGridColorFixed(rgb(0, 0, 0));
  g.clear();
  g.setRows(rows);
  g.setCols(cols);
  g.setFixedCols(3);
  g.setFixedRows(fixedRows);
}

void SetVerdictCell(Grid& g, int r, int c, bool pass, Rgb mark) {
  // A failing cell only gets its text; colour, bold and size are set for a pass alone.
  if (!pass) {
    g.setTextMatrix(r, c, "×");
    return;
  }
  g.setTextMatrix(r, c, "√");
  g.setCellForeColor(r, c, mark);
  g.setCellFontBold(r, c, true);
  g.setCellFontSize(r, c, 16);
}

}  // namespace ssq
