/*
 * Counts how often the formulas left in the filter result grid name each red number.
 * CountFormulaNumbers checks the grid and the end issue, then reads the recent draws and the next
 * draw. CountNamedNumbers tallies the numbers from each formula name, and the tallies are stored
 * in hsort and read back by count for FillFormulaCountGrid.
 */
#include "formulas/formula_number_count.h"

#include <algorithm>

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "learning/formula_hit_table.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/text/ascii.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// x and y of a formula name QxBy (x 1 to 10, y 1 to 13); false for anything else.
bool parseFormulaName(const std::string& name, int& x, int& y) {
  // Example: Q3B12 gives x=3, y=12. The size and digit checks refuse names such as Q3B or QxB2.
  const auto b = name.find('B');
  if (name.size() < 4 || name[0] != 'Q' || b == std::string::npos) return false;
  long long px = 0, py = 0;
  const std::string xs = name.substr(1, b - 1), ys = name.substr(b + 1);
  if (!AsciiDigits(xs) || !AsciiDigits(ys) || !ParseInt(xs, px) || !ParseInt(ys, py)) return false;
  if (px < 1 || px > kFormulaDrawsBack || py < 1 || py > kFormulaShifts) return false;
  x = static_cast<int>(px);
  y = static_cast<int>(py);
  return true;
}

bool writeCounts(const std::vector<int>& counts) {
  Transaction t(Conn());
  // The delete and all 33 inserts share one transaction; any failed statement returns false before
  // the commit. counts needs indexes 1 to 33.
  if (!BeganOrTip(t) || !ExecuteOrTip("Delete from hsort")) return false;
  for (int n = 1; n <= 33; ++n) {
    if (!ExecuteOrTip("Insert into hSort(hm,cs) values(?,?)",
                      {Format00(n), counts[static_cast<std::size_t>(n)]}))
      return false;
  }
  return CommitOrTip(t);
}

}  // namespace

std::vector<int> CountNamedNumbers(const Grid& result, const std::vector<std::string>& recentDraws) {
  std::vector<int> counts(34, 0);
  for (int r = 1; r < result.rows(); ++r) {
    int x = 0, y = 0;
    if (!parseFormulaName(result.textMatrix(r, 0), x, y) || x > static_cast<int>(recentDraws.size()))
      continue;
    for (const auto& item : Split(recentDraws[static_cast<std::size_t>(x) - 1], ",")) {
      if (Trim(item).empty()) continue;
      // Each drawn number is shifted by y, and a result outside 1 to 33 adds nothing.
      const long long m = ShiftRed(SaturateCast<int>(Int(Val(item))), y);
      if (m >= 1 && m <= 33) ++counts[static_cast<std::size_t>(m)];
    }
  }
  return counts;
}

FormulaNumberCount CountFormulaNumbers(const Grid& result, const std::string& endText) {
  FormulaNumberCount c;
  if (result.rows() < 1) {
    ShowTip("无数据！");
    return c;
  }
  // A filter run heads column 0 with 公式编号, so a grid without 公式 there is refused.
  if (result.textMatrix(0, 0).find("公式") == std::string::npos) {
    ShowTip("请先筛选数据！");
    return c;
  }
  c.frame1Caption = "截至期号：" + endText;
  // A header-only grid means the filter kept no formula.
  if (result.rows() <= 1) {
    ShowTip("没有数据！");
    return c;
  }
  int end = 0;
  if (!ParseStoredIssue(endText, end)) {
    ShowTip("无数据！");
    return c;
  }
  std::vector<std::string> recent;
  if (!ReadFormulaDraws(end, false, recent)) return c;
  // The next draw is read before hsort is rewritten, so a draw that cannot be read leaves it as it was.
  c.nextIssue = GetNextDrawNumbers(end, c.nextDraw);
  if (c.nextIssue == 0) return c;
  if (!writeCounts(CountNamedNumbers(result, recent))) return c;
  Recordset rs;
  // Rows with equal counts come back in the database's own order.
  if (!QueryOrTip("Select hm,cs from hsort order by cs desc", rs)) return c;
  for (; !rs.eof(); rs.moveNext()) c.numbers.emplace_back(rs[0].toString(), static_cast<int>(rs[1].toInt()));
  c.ok = true;
  return c;
}

void FillFormulaCountGrid(const FormulaNumberCount& count, Grid& g) {
  Grid::UpdateBatch batch(g);
  g.clear();
  g.setRows(3);
  g.setCols(35);
  g.setFixedCols(2);
  g.setFixedRows(1);
  g.setRowHeight(0, 400);
  g.setColAlignment(0, GridAlign::CenterCenter);
  g.setTextMatrix(0, 0, "开奖期号");
  g.setColWidth(0, 750);
  g.setColAlignment(1, GridAlign::CenterCenter);
  g.setTextMatrix(0, 1, "开奖号码");
  g.setColWidth(1, 1800);
  for (int n = 1; n <= 33; ++n) {
    g.setTextMatrix(0, n + 1, std::to_string(n));
    g.setColWidth(n + 1, 500);
    g.setColAlignment(n + 1, GridAlign::CenterCenter);
  }
  g.setRowHeight(1, 300);
  g.setTextMatrix(1, 0, std::to_string(count.nextIssue));
  g.setTextMatrix(1, 1, count.nextDraw);
  g.setRowHeight(2, 300);
  g.setTextMatrix(2, 1, "次数");
  // Row 1 lists the numbers by falling count and row 2 their counts, from column 2. The header
  // labels 1 to 33 are positions, not the numbers below them.
  int c = 2;
  for (const auto& [hm, cs] : count.numbers) {
    if (c >= g.cols()) break;
    g.setTextMatrix(1, c, hm);
    g.setTextMatrix(2, c, std::to_string(cs));
    // A number is shaded when its text is found anywhere in the next draw's text.
    if (!hm.empty() && count.nextDraw.find(hm) != std::string::npos)
      g.setCellBackColor(1, c, kNumberDrawnColor);
    ++c;
  }
}

}  // namespace ssq
