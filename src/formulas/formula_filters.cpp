/*
 * Filters the formula statistics grid. The Run functions turn a kind and a threshold text into a
 * row test. FilterFormulaRows reads each source row's six statistics as numbers and keeps the
 * passing rows, adding the excess and the next draw's hit count. FillFormulaFilterGrid writes the
 * kept rows out. The end issue must be a stored draw with a readable next issue before any row is
 * read, and captions are set only on success.
 */
#include "formulas/formula_filters.h"

#include <cmath>

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "formulas/formula_stats.h"
#include "platform/desktop/desktop.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

FormulaStatValues ReadStatValues(const Grid& vs1, int r) {
  auto v = [&](int c) { return Val(vs1.textMatrix(r, c)); };
  // Cells 1 to 6 map in order onto count, probability, longest run, longest omission, current run
  // and current omission.
  return {v(1), v(2), v(3), v(4), v(5), v(6)};
}

FormulaFilterResult FilterFormulaRows(const Grid& vs1, const std::string& endText, const FormulaRowTest& test,
                                      FormulaExcess excess, const std::string& emptyMessage) {
  FormulaFilterResult res;
  res.excess = excess;
  res.endText = endText;
  // A grid holding only its header row passes this check and yields an ok result with no rows.
  if (vs1.rows() < 1) {
    ShowTip(emptyMessage);
    return res;
  }
  int end = 0;
  if (!ParseStoredIssue(endText, end)) {
    ShowTip("无数据！");
    return res;
  }
  res.nextIssue = GetNextDrawNumbers(end, res.nextDraw);
  // 0 means the next draw could not be read; ok stays false.
  if (res.nextIssue == 0) return res;
  for (int i = 1; i < vs1.rows(); ++i) {
    const FormulaStatValues v = ReadStatValues(vs1, i);
    if (!test(v)) continue;
    FormulaFilterRow row;
    for (int c = 0; c < 7; ++c) row.cells[static_cast<std::size_t>(c)] = vs1.textMatrix(i, c);
    // Example: current omission 12 against longest 9 gives 3. The excess is negative when the
    // current value is below the longest.
    row.excess = NumText(excess == FormulaExcess::Omission ? v.currentOmission - v.longestOmission
                                                           : v.currentRun - v.longestRun);
    row.predicted = vs1.textMatrix(i, 7);
    // An undrawn next issue has no numbers to compare, so the hit column takes the not-drawn text
    // instead of a count.
    if (res.nextDraw == kNotDrawnText) {
      row.hits = kNotDrawnText;
    } else {
      int hits = 0;
      CountHitsInRange(res.nextDraw, row.predicted, 0, 0, hits);
      row.hits = std::to_string(hits);
    }
    res.rows.push_back(std::move(row));
  }
  res.ok = true;
  return res;
}

void FillFormulaFilterGrid(const FormulaFilterResult& res, const std::string& numbersHeader, Grid& g) {
  Grid::UpdateBatch batch(g);
  g.clear();
  g.setRows(1);
  g.setCols(10);
  g.setFixedCols(0);
  g.setFixedRows(1);
  g.setRowHeight(0, 400);
  // Columns 0 to 6 get the statistics headers. Column 7 here is the excess, and the source's
  // column 7, the predicted numbers, moves to column 8.
  SetFormulaStatColumns(g);
  g.setColAlignment(7, GridAlign::CenterCenter);
  g.setTextMatrix(0, 7, res.excess == FormulaExcess::Omission ? "遗漏超出" : "连出超出");
  g.setColWidth(7, 800);
  g.setColAlignment(8, GridAlign::CenterCenter);
  g.setTextMatrix(0, 8, numbersHeader);
  g.setColWidth(8, 2800);
  g.setColAlignment(9, GridAlign::CenterCenter);
  g.setTextMatrix(0, 9, ShortIssue(res.nextIssue) + "期命中");
  g.setColWidth(9, 1100);
  g.setRows(static_cast<int>(res.rows.size()) + 1);
  int r = 1;
  for (const auto& row : res.rows) {
    for (int c = 0; c < 7; ++c) g.setTextMatrix(r, c, row.cells[static_cast<std::size_t>(c)]);
    g.setTextMatrix(r, 7, row.excess);
    g.setTextMatrix(r, 8, row.predicted);
    g.setTextMatrix(r, 9, row.hits);
    g.setRowHeight(r, 300);
    ++r;
  }
}

namespace {
// A threshold box's value: the leading number of its text (read through TypedDecimal), 0 when it has none.
double typedValue(const std::string& text) {
  return Val(Trim(TypedDecimal(text)));
}
}  // namespace

FilterThreshold ParseFilterThreshold(const std::string& text, const std::string& keyword) {
  FilterThreshold t;
  const std::string s = Trim(TypedDecimal(text));
  // A number wins over the keyword, and an empty keyword never matches. Text that is neither
  // leaves value 0, so the at-least test then passes every row whose current value is 0 or more.
  if (IsNumeric(s))
    t.value = Round(std::fabs(Val(s)));
  else if (!keyword.empty() && s == keyword)
    t.longest = true;
  return t;
}

bool RunStatsFilter(StatsFilter kind, const std::string& conditionText, const Grid& vs1,
                    const std::string& endText, Grid& vs2, std::string& frame2Caption) {
  // The caption names the condition as it was read.
  const std::string condition = TypedDecimal(conditionText);
  FormulaRowTest test;
  FormulaExcess excess = FormulaExcess::Streak;
  std::string prefix;
  switch (kind) {
    case StatsFilter::Omission: {
      const FilterThreshold t = ParseFilterThreshold(condition, "最大遗漏");
      test = [t](const FormulaStatValues& v) {
        // With the keyword, the test is strictly above the longest value; otherwise it is at least
        // the rounded threshold.
        return t.longest ? v.currentOmission > v.longestOmission : v.currentOmission >= t.value;
      };
      excess = FormulaExcess::Omission;
      prefix = "筛选当前遗漏次数大于等于";
      break;
    }
    case StatsFilter::Streak: {
      const FilterThreshold t = ParseFilterThreshold(condition, "最大连出");
      test = [t](const FormulaStatValues& v) {
        return t.longest ? v.currentRun > v.longestRun : v.currentRun >= t.value;
      };
      prefix = "筛选当前连出次数大于等于";
      break;
    }
    case StatsFilter::Probability: {
      const double t = typedValue(condition);
      // Probability takes the threshold as typed, without rounding or sign removal, and leaves the
      // excess column on the streak difference.
      test = [t](const FormulaStatValues& v) { return v.probability >= t; };
      prefix = "筛选当现概率大于等于";
      break;
    }
  }
  // On failure, vs2 and the caption stay as they were.
  FormulaFilterResult res = FilterFormulaRows(vs1, endText, test, excess, "没有统计数据！");
  if (!res.ok) return false;
  FillFormulaFilterGrid(res, std::to_string(res.nextIssue) + "期公式预测号码", vs2);
  frame2Caption = prefix + condition + " 的公式,共" + std::to_string(res.rows.size()) + "条数据";
  return true;
}

bool RunWindowFilter(WindowFilter kind, const std::string& thresholdText, const Grid& source,
                     const std::string& endText, const std::string& cboWhere, const std::string& CboNUM,
                     Grid& result, std::string& frame1Caption, std::string& frame2Caption) {
  // The threshold is read anew for every row in the window's own procedure; the text does not change
  // during a run, so once is the same.
  const double t = typedValue(thresholdText);
  FormulaRowTest test;
  FormulaExcess excess = FormulaExcess::Streak;
  switch (kind) {
    // The two above-longest kinds ignore t; only the at-least and probability kinds use it.
    case WindowFilter::OmissionAboveLongest:
      test = [](const FormulaStatValues& v) { return v.currentOmission > v.longestOmission; };
      excess = FormulaExcess::Omission;
      break;
    case WindowFilter::OmissionAtLeast:
      test = [t](const FormulaStatValues& v) { return t <= v.currentOmission; };
      excess = FormulaExcess::Omission;
      break;
    case WindowFilter::StreakAboveLongest:
      test = [](const FormulaStatValues& v) { return v.currentRun > v.longestRun; };
      break;
    case WindowFilter::StreakAtLeast:
      test = [t](const FormulaStatValues& v) { return t <= v.currentRun; };
      break;
    case WindowFilter::Probability:
      test = [t](const FormulaStatValues& v) { return t <= v.probability; };
      break;
  }
  FormulaFilterResult res = FilterFormulaRows(source, endText, test, excess, "没有数据！");
  if (!res.ok) return false;
  // The next draw shown here may be the not-drawn text.
  frame1Caption =
      "截至期号：" + endText + "   下期期号：" + std::to_string(res.nextIssue) + " 开奖号码：" + res.nextDraw;
  FillFormulaFilterGrid(res, "该公式的号码", result);
  frame2Caption = "截至：" + endText + "期," + cboWhere + CboNUM + "的公式筛选结果,共" +
                  std::to_string(res.rows.size()) + "条数据";
  return true;
}

}  // namespace ssq
