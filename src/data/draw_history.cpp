/*
 * Builds the history query from an issue range plus optional jackpot and first-prize ranges, then
 * fills the grid with every column of the matching rows. Placeholders and params grow in the same
 * order: the two issue marks come first, and each enabled range appends two more.
 */
#include "data/draw_history.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/number_range.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Appends a checked numeric range on one column, its texts read through TypedDecimal; false when the
// check refuses it.
bool addRange(bool enabled, const std::string& fromText, const std::string& toText, const char* fromLabel,
              const char* toLabel, const char* column, std::string& sql, Params& params) {
  if (!enabled) return true;
  const std::string from = TypedDecimal(fromText), to = TypedDecimal(toText);
  if (!CheckRangeWithLabels(from, to, fromLabel, toLabel)) return false;
  // Both bounds are inclusive. The params receive Val of the trimmed texts, in the same order as
  // the two marks.
  sql += std::string(" and ") + column + ">=? and " + column + "<=?";
  params.emplace_back(Val(Trim(from)));
  params.emplace_back(Val(Trim(to)));
  return true;
}

}  // namespace

bool QueryDrawHistory(const DrawHistoryFilter& f, Grid& vs1, std::string& caption) {
  std::string sql = "Select * from cpInfo where 开奖期号>=? and 开奖期号<=?";
  // The two issue placeholders hold indices 0 and 1. They are filled only after the range filters
  // are appended and their texts pass ParseInt.
  Params params{0, 0};
  if (!addRange(f.byJackpot, f.jackpotFrom, f.jackpotTo, "起始奖池额", "结束奖池额", "下期奖池", sql,
                params) ||
      !addRange(f.byFirstPrize, f.firstPrizeFrom, f.firstPrizeTo, "起始一等注数", "结束一等注数", "一等注数",
                sql, params))
    return false;
  // The issue texts are checked where the query would fail on them: after the filters.
  long long start = 0, end = 0;
  if (!ParseInt(f.startIssue, start) || !ParseInt(f.endIssue, end)) {
    ShowTip("开始期号或结束期号必须为数字！");
    return false;
  }
  params[0] = start;
  params[1] = end;
  Recordset rs;
  if (!QueryOrTip(sql, rs, params)) return false;

  // The grid is reset only after the query succeeded, so a failed check or query leaves it as it
  // was.
  Grid::UpdateBatch batch(vs1);
  vs1.setRows(1);
  vs1.clear();
  vs1.setCols(rs.fieldCount());
  vs1.setFixedCols(3);
  vs1.setFixedRows(1);
  vs1.setRowHeight(0, 300);
  for (int i = 0; i < rs.fieldCount(); ++i) {
    vs1.setColAlignment(i, GridAlign::CenterCenter);
    vs1.setTextMatrix(0, i, rs.fieldName(i));
    vs1.setColWidth(i, 1500);
  }
  // The first four columns get their own widths instead of the 1500 default. A result with fewer
  // fields only takes as many of them as it has.
  const int widths[] = {900, 1800, 550, 1800};
  for (int i = 0; i < 4 && i < rs.fieldCount(); ++i) vs1.setColWidth(i, widths[i]);
  vs1.setRows(rs.recordCount() + 1);
  int r = 0;
  for (; !rs.eof(); rs.moveNext()) {
    ++r;
    vs1.setRowHeight(r, 300);
    for (int j = 0; j < rs.fieldCount(); ++j) {
      const Value& v = rs[j];
      std::string text = v.toString();
      // Column 2's text goes through Format00. Null cells keep their plain text and never get the
      // mark colour.
      if (j == 2 && !v.isNull()) text = Format00(text);
      vs1.setTextMatrix(r, j, text);
      if (v.isNull()) continue;
      // Column 6 is marked at 200000000 or more, so 200000000 is marked and 199999999 is not.
      // Column 8 is marked at 50 or more.
      if ((j == 6 && Int(v.toDouble()) >= 200000000) || (j == 8 && v.toDouble() >= 50))
        vs1.setCellBackColor(r, j, kHistoryMarkColor);
    }
  }
  // r counts the rows actually read, not recordCount.
  caption = " 开奖历史数据__共" + std::to_string(r) + "期" + "开奖数据";
  return true;
}

}  // namespace ssq
