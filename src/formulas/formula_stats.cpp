#include "formulas/formula_stats.h"

#include <array>

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/database.h"
#include "learning/formula_hit_table.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr int kStatsColumns = 9;
// Hit-table rows read, and numbered, at a time: a block takes a few milliseconds.
constexpr std::size_t kRowsPerRead = 1000;
constexpr std::size_t kRowsPerRenumber = 1000;

struct ColumnLayout {
  const char* header;
  int width;
};
constexpr std::array<ColumnLayout, 7> kFixedHeaders = {{{"公式编号", 1800},
                                                        {"出现次数", 800},
                                                        {"出现概率", 800},
                                                        {"最大连出", 800},
                                                        {"最大遗漏", 800},
                                                        {"当前连出", 800},
                                                        {"当前遗漏", 800}}};

std::string hitsText(const std::string& nextDraw, const std::string& predicted) {
  if (nextDraw == kNotDrawnText) return kNotDrawnText;
  int hits = 0;
  CountHitsInRange(nextDraw, predicted, 0, 0, hits);
  return std::to_string(hits);
}

// For each formula, the ordinals (qid) of the rows up to the end issue whose hit count meets the
// condition, ascending. The rows are read a block at a time, with events between the blocks; false
// with the database's message shown.
bool readMeetingOrdinals(int endIssue, const FormulaCondition& cond,
                         std::vector<std::vector<int>>& ordinals) {
  ordinals.assign(kKillFormulas, {});
  static const std::string sql = "Select kjqh,qid," + FormulaColumnList() +
                                 " from BMHZ where kjqh<=? and kjqh>? order by kjqh asc limit " +
                                 std::to_string(kRowsPerRead);
  long long after = 0;
  for (;;) {
    desktop().processEvents();
    Recordset rs;
    std::string err;
    if (OpenRecordset(sql, err, rs, {endIssue, after}) != 1) {
      ShowTip(err);
      return false;
    }
    const auto& rows = rs.rows();
    for (const auto& row : rows) {
      const int ordinal = static_cast<int>(row[1].toInt());
      for (std::size_t k = 0; k < ordinals.size(); ++k) {
        const Value& v = row[k + 2];
        if (!v.isNull() && cond.meets(v.toInt())) ordinals[k].push_back(ordinal);
      }
    }
    if (rows.size() < kRowsPerRead) return true;
    after = rows.back()[0].toInt();
  }
}

// Numbers the next block of rows above the issue after, on from the ordinal numbered, in one short
// transaction that reads the block again under the write lock. Rows are only ever added above the
// newest, so the rows below a block keep their ordinals. Moves after and numbered on; rows tells how
// many rows the block held. False with the message shown, the block's writes rolled back.
bool renumberBlock(int endIssue, long long& after, int& numbered, std::size_t& rows) {
  Recordset rs;
  Transaction t(Conn());
  if (!BeganOrTip(t) ||
      !QueryOrTip("Select kjqh,qid from bmhz where kjqh<=? and kjqh>? order by kjqh asc limit ?", rs,
                  {endIssue, after, static_cast<long long>(kRowsPerRenumber)}))
    return false;
  // The first run numbers every row: one statement prepared once keeps that short.
  Statement update;
  std::string err;
  bool written = update.prepare(Conn(), "Update bmhz set qid=?  where kjqh=?", err);
  int n = numbered;
  rows = 0;
  for (; written && !rs.eof(); rs.moveNext()) {
    ++n;
    ++rows;
    const Value& qid = rs[1];
    if (!qid.isNull() && qid.toInt() == n) continue;
    written = update.run({n, rs[0]}, err);
  }
  if (!written) {
    ShowTip(err);
    return false;
  }
  if (!CommitOrTip(t)) return false;
  if (rows > 0) after = rs.rows().back()[0].toInt();
  numbered = n;
  return true;
}

}  // namespace

bool FormulaCondition::meets(long long hits) const {
  const double h = static_cast<double>(hits);
  switch (op) {
    case FormulaOp::LessEqual:
      return h <= number;
    case FormulaOp::GreaterEqual:
      return h >= number;
    case FormulaOp::Equal:
      return h == number;
    case FormulaOp::Greater:
      return h > number;
    case FormulaOp::Less:
      return h < number;
  }
  return false;
}

bool ParseFormulaCondition(const std::string& opText, const std::string& numText, FormulaCondition& cond) {
  static const std::array<std::pair<const char*, FormulaOp>, 5> kOps = {{{"<=", FormulaOp::LessEqual},
                                                                         {">=", FormulaOp::GreaterEqual},
                                                                         {"=", FormulaOp::Equal},
                                                                         {">", FormulaOp::Greater},
                                                                         {"<", FormulaOp::Less}}};
  const std::string op = Trim(opText);
  for (const auto& [text, value] : kOps) {
    if (op != text) continue;
    if (!IsNumeric(numText)) return false;
    cond.op = value;
    cond.number = Val(Trim(numText));
    return true;
  }
  return false;
}

void FillFormulaConditionLists(ListModel& cboEdate, ListModel& cboWhere, ListModel& CboNUM) {
  FillIssueCombo(cboEdate);
  cboWhere.clear();
  for (const char* op : {"<=", ">=", "=", ">", "<"}) cboWhere.addItem(op);
  cboWhere.setText(cboWhere.item(0));
  CboNUM.clear();
  for (int n = 0; n <= 4; ++n) CboNUM.addItem(std::to_string(n));
  CboNUM.setText(CboNUM.item(1));
}

FormulaRuns MeasureRuns(const std::vector<int>& ordinals, int n) {
  FormulaRuns r;
  int prev = 0, run = 0;
  for (int q : ordinals) {
    const int d = q - prev;
    if (d == 1) {
      ++run;
    } else {
      if (d - 1 > r.longestOmission) r.longestOmission = d - 1;
      run = 1;
    }
    if (run > r.longestRun) r.longestRun = run;
    prev = q;
  }
  if (n - prev >= 1) run = 0;
  r.currentRun = run;
  r.currentOmission = n - prev;
  return r;
}

bool RenumberBMHZ(int endIssue, int& periods) {
  periods = 0;
  long long after = 0;
  int numbered = 0;
  for (;;) {
    desktop().processEvents();
    std::size_t rows = 0;
    if (!renumberBlock(endIssue, after, numbered, rows)) return false;
    if (rows < kRowsPerRenumber) break;
  }
  periods = numbered;
  return true;
}

int RenumberBMHZ(int endIssue) {
  int periods = 0;
  return RenumberBMHZ(endIssue, periods) ? periods : 0;
}

FormulaStats RunFormulaStats(const std::string& endText, const std::string& opText,
                             const std::string& numText, const FormulaStatsProgress& progress) {
  FormulaStats s;
  s.opText = TypedComparison(opText);
  s.numText = TypedDecimal(numText);
  desktop().processEvents();
  if (!Conn().isOpen()) {
    ShowTip("数据库错误！");
    return s;
  }
  // The inputs are checked before anything runs: the end issue must be a stored draw, the condition one
  // of the offered operators with a number.
  if (!ParseStoredIssue(TypedNumbers(endText), s.endIssue)) {
    ShowTip("无数据！");
    return s;
  }
  FormulaCondition cond;
  if (!ParseFormulaCondition(s.opText, s.numText, cond)) {
    ShowTip("条件错误！");
    return s;
  }
  if (!UpdateBMHZ()) {
    ShowTip("汇总数据出错！");
    return s;
  }
  s.nextIssue = GetNextDrawNumbers(s.endIssue, s.nextDraw);
  if (s.nextIssue == 0) return s;
  s.nextLabel = " 下期期号：" + std::to_string(s.nextIssue) + "  下期开奖号码：" + s.nextDraw;

  std::vector<std::string> recent;
  if (!ReadFormulaDraws(s.endIssue, false, recent)) return s;

  // Without a period count there is nothing to count (and every rate would divide by zero).
  if (!RenumberBMHZ(s.endIssue, s.periods)) return s;
  std::vector<std::vector<int>> ordinals;
  if (!readMeetingOrdinals(s.endIssue, cond, ordinals)) return s;
  for (int k = 0; k < kKillFormulas; ++k) {
    if (progress) progress(PercentText(static_cast<long long>(s.rows.size()) + 1, kKillFormulas));
    desktop().processEvents();
    const std::vector<int>& met = ordinals[static_cast<std::size_t>(k)];
    if (met.empty()) continue;
    FormulaStatRow r;
    r.name = FormulaColumnName(k);
    r.count = static_cast<int>(met.size());
    r.probability = PercentText(r.count, s.periods);
    const int x = k / kFormulaShifts + 1, y = k % kFormulaShifts + 1;
    if (x <= static_cast<int>(recent.size())) {
      int unused = 0;
      r.predicted = ShiftNumbers("99,99,99,99,99,99", recent[static_cast<std::size_t>(x) - 1], y, unused, 1);
    }
    r.runs = MeasureRuns(met, s.periods);
    r.hits = hitsText(s.nextDraw, r.predicted);
    s.rows.push_back(std::move(r));
  }
  s.ok = true;
  return s;
}

void SetFormulaStatColumns(Grid& g) {
  for (int c = 0; c < static_cast<int>(kFixedHeaders.size()); ++c) {
    g.setColAlignment(c, c == 0 ? GridAlign::LeftCenter : GridAlign::CenterCenter);
    g.setTextMatrix(0, c, kFixedHeaders[static_cast<std::size_t>(c)].header);
    g.setColWidth(c, kFixedHeaders[static_cast<std::size_t>(c)].width);
  }
}

void FillFormulaStatsGrid(const FormulaStats& s, Grid& vs1) {
  Grid::UpdateBatch batch(vs1);
  vs1.clear();
  vs1.setRows(kKillFormulas + 1);
  vs1.setCols(kStatsColumns);
  vs1.setFixedCols(0);
  vs1.setFixedRows(1);
  vs1.setRowHeight(0, 400);
  SetFormulaStatColumns(vs1);
  vs1.setColAlignment(7, GridAlign::CenterCenter);
  vs1.setTextMatrix(0, 7, std::to_string(s.nextIssue) + "期公式预测号码");
  vs1.setColWidth(7, 2800);
  vs1.setColAlignment(8, GridAlign::CenterCenter);
  vs1.setTextMatrix(0, 8, ShortIssue(s.nextIssue) + "期命中");
  vs1.setColWidth(8, 1100);

  int r = 1;
  for (const auto& row : s.rows) {
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, row.name);
    vs1.setTextMatrix(r, 1, std::to_string(row.count));
    vs1.setTextMatrix(r, 2, row.probability);
    vs1.setTextMatrix(r, 3, std::to_string(row.runs.longestRun));
    vs1.setTextMatrix(r, 4, std::to_string(row.runs.longestOmission));
    vs1.setTextMatrix(r, 5, std::to_string(row.runs.currentRun));
    vs1.setTextMatrix(r, 6, std::to_string(row.runs.currentOmission));
    vs1.setTextMatrix(r, 7, row.predicted);
    vs1.setTextMatrix(r, 8, row.hits);
    ++r;
  }
  // The row the last formula tried would fill is set high too, as the run reaches it.
  if (r <= kKillFormulas) vs1.setRowHeight(r, 300);
}

}  // namespace ssq
