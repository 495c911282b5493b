/*
 * Fills a grid with the stored sales ranking: ShowSaleTable queries the drawn issues of a range,
 * sizes the grid, lets InitSaleGrid lay out the headers, writes one row per issue with its drawn
 * numbers coloured, then adds a last row for the current issue.
 */
#include "stats/sales_table.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

std::string selectColumns() {
  std::string s = "Select  kjqh,";
  for (int k = 1; k <= 33; ++k) s += "a" + std::to_string(k) + ",";
  return s + "q3b,kjhm,hmpos from o_sale ";
}

void fillNumbers(Grid& g, int r, const Recordset& rs) {
  for (int k = 1; k <= 33; ++k) g.setTextMatrix(r, k, Format00(rs["a" + std::to_string(k)].toInt()));
}

}  // namespace

void InitSaleGrid(Grid& g) {
  g.setCols(36);
  g.setFixedCols(1);
  g.setFixedRows(2);
  g.setRowHeight(0, 300);
  g.setRowHeight(1, 300);
  g.setMergeCells(MergeMode::FixedOnly);
  g.setMergeRow(0, true);
  g.setTextMatrix(1, 0, "开奖期号");
  for (int k = 1; k <= 33; ++k) {
    // Columns 1-11, 12-22 and 23-33 are headed hot, warm and cold; with fixed-cell merging, the
    // equal top headers of each band join into one cell.
    g.setTextMatrix(0, k, k <= 11 ? "热号" : k <= 22 ? "温号" : "冷号");
    g.setTextMatrix(1, k, Format00(k));
    g.setColWidth(k, 460);
    g.setMergeCol(k, true);
  }
  g.setTextMatrix(1, 34, "三区比");
  g.setTextMatrix(1, 35, "开奖号码");
  g.setColWidth(35, 1760);
  g.setColAlignment(Grid::kAll, GridAlign::CenterCenter);
}

bool ShowSaleTable(const std::string& startText, const std::string& endText, Grid& vs1) {
  Grid::UpdateBatch batch(vs1);
  vs1.clear();
  // Val reads only the leading number of the text, so "123abc" gives 123.
  const long long start = SaturateCast<long long>(Val(Trim(startText)));
  const long long end = SaturateCast<long long>(Val(Trim(endText)));
  Recordset rs;
  // The current row is the issue not yet drawn when the sales were fetched: it is shown at the bottom,
  // even after that issue has been drawn, never among the drawn issues.
  if (!QueryOrTip(
          selectColumns() + "where  kjqh>=? and kjqh<=? and coalesce(iscurrent,0)<>1   order by kjqh asc", rs,
          {start, end}))
    return false;
  // Two fixed header rows sit above the records; InitSaleGrid keeps this row count.
  vs1.setRows(rs.recordCount() + 2);
  InitSaleGrid(vs1);
  int r = 2;
  for (; !rs.eof(); rs.moveNext(), ++r) {
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, rs["kjqh"].toString());
    // Columns 12..22 carry the warm band; a drawn number's own colour is set over it below.
    vs1.setCellBackColor(r, 12, r, 22, kSaleWarmBand);
    fillNumbers(vs1, r, rs);
    const std::string kjhm = rs["kjhm"].toString();
    // Each cell's text is looked up inside kjhm to tell whether that number was drawn.
    for (int k = 1; k <= 33; ++k)
      if (kjhm.find(vs1.textMatrix(r, k)) != std::string::npos) vs1.setCellBackColor(r, k, kSaleDrawn);
    // Without drawn numbers there is no zone ratio to show.
    vs1.setTextMatrix(r, 34, Trim(kjhm).empty() ? std::string() : rs["q3b"].toString());
    vs1.setTextMatrix(r, 35, kjhm);
  }
  // One extra row is added for the current issue even when none is stored; it then stays empty
  // apart from its height.
  vs1.setRows(vs1.rows() + 1);
  Recordset cur;
  // A failure here leaves the drawn rows already shown in the grid.
  if (!QueryOrTip(selectColumns() + "where iscurrent=1 order by kjqh asc", cur)) return false;
  const int last = vs1.rows() - 1;
  vs1.setRowHeight(last, 300);
  if (!cur.eof()) {
    vs1.setTextMatrix(last, 0, cur["kjqh"].toString());
    fillNumbers(vs1, last, cur);
  }
  return true;
}

}  // namespace ssq
