/*
 * Reads one kill formula's hit counts from bmhz for the trend chart and maps the chart pane's
 * period list. FillTrendPeriods writes the entries of kPeriods in the same order PeriodsFromIndex
 * reads them, so a list index gives its period count. LoadFormulaTrend admits only a formula
 * column name, takes the start issue from the end-issue list, reads the rows ascending and tallies
 * the hit counts. FormulaOfTrendCaption gets the name back from the tab caption.
 */
#include "formulas/formula_trend.h"

#include <algorithm>

#include "common/issue_lists.h"
#include "data/database.h"
#include "formulas/formula_stats.h"
#include "learning/formula_hit_table.h"
#include "platform/desktop/desktop.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {
constexpr std::array<int, 7> kPeriods = {10, 50, 100, 150, 200, 300, 500};

bool isFormulaName(const std::string& name) {
  for (int k = 0; k < kKillFormulas; ++k)
    if (FormulaColumnName(k) == name) return true;
  return false;
}
}  // namespace

void FillTrendPeriods(ListModel& cboZst) {
  cboZst.clear();
  for (int n : kPeriods) cboZst.addItem("最近" + std::to_string(n) + "期走势图");
  // The first entry, the 10-issue chart, starts selected.
  cboZst.setText(cboZst.item(0));
}

int PeriodsFromIndex(int index) {
  return index >= 0 && index < static_cast<int>(kPeriods.size()) ? kPeriods[static_cast<std::size_t>(index)]
                                                                 : 0;
}

FormulaTrend LoadFormulaTrend(const std::string& name, int periods, const ListModel& cboEdate,
                              const std::string& endText) {
  FormulaTrend t;
  // Only a formula column reaches the SQL text.
  if (!isFormulaName(name)) return t;
  long long end = 0;
  const std::string endIssue = TypedNumbers(endText);
  const std::string start = StartIssueFor(cboEdate, endIssue, periods);
  if (start.empty() || !ParseInt(endIssue, end)) {
    ShowTip("无数据！");
    return t;
  }
  Recordset rs;
  std::string err;
  if (OpenRecordset("Select " + name + ",kjqh from bmhz where kjqh>=? and  kjqh<=? order by kjqh asc limit ?",
                    err, rs, {SaturateCast<long long>(Val(start)), end, std::max(periods, 0)}) != 1) {
    ShowTip(err);
    return t;
  }
  for (; !rs.eof(); rs.moveNext()) {
    const int v = static_cast<int>(rs[0].toInt());
    t.labels.push_back(ShortIssue(static_cast<int>(rs[1].toInt())));
    t.values.push_back(v);
    // A value outside 0..6 still gets a label and a point, but no tally.
    if (v >= 0 && v <= 6) ++t.tally[static_cast<std::size_t>(v)];
  }
  for (int i = 0; i <= 4; ++i)
    t.title += "中" + std::to_string(i) + "=" + std::to_string(t.tally[static_cast<std::size_t>(i)]) + "次，";
  // The loop always adds five parts, so exactly one trailing "，" is cut; only the tallies 0 to 4
  // reach the title.
  t.title.erase(t.title.size() - std::string("，").size());
  t.ok = true;
  return t;
}

std::string FormulaOfTrendCaption(const std::string& caption) {
  const std::string head = "公式", tail = "的走势图";
  // The caption must be longer than its head and tail together, so "公式的走势图" gives an empty name
  // instead of matching.
  if (caption.size() <= head.size() + tail.size() || caption.rfind(head, 0) != 0 ||
      caption.compare(caption.size() - tail.size(), tail.size(), tail) != 0)
    return {};
  return caption.substr(head.size(), caption.size() - head.size() - tail.size());
}

}  // namespace ssq
