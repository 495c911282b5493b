#include "learning/formula_hit_table.h"

#include <algorithm>

#include "common/number_lists.h"
#include "data/database.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"

namespace ssq {

namespace {

constexpr int kFirstIssueWithoutRow = 2003011;
constexpr const char* kNotEnoughData = "数据不足！";
// Rows added per transaction by the update.
constexpr int kRowsPerCommit = 250;

const std::string& insertSql() {
  static const std::string sql = [] {
    std::string s = "Insert into BMHZ(kjqh,kjhm," + FormulaColumnList() + ") values(?,?";
    for (int k = 0; k < kKillFormulas; ++k) s += ",?";
    return s + ")";
  }();
  return sql;
}

bool insertRow(int issue, const std::string& drawText, const std::vector<std::string>& previousTen) {
  auto values = FormulaValues(drawText, previousTen);
  Params params;
  params.reserve(kKillFormulas + 2);
  params.emplace_back(issue);
  params.emplace_back(drawText);
  for (int v : values) params.emplace_back(v);
  if (!ExecuteOrTip(insertSql(), params)) return false;
  return true;
}

struct StoredDraw {
  int issue;
  std::string text;
};

}  // namespace

std::string FormulaColumnName(int k) {
  return "Q" + std::to_string(k / kFormulaShifts + 1) + "B" + std::to_string(k % kFormulaShifts + 1);
}

std::string FormulaColumnList(const std::string& sep) {
  std::string s;
  for (int k = 0; k < kKillFormulas; ++k) {
    if (k) s += sep;
    s += FormulaColumnName(k);
  }
  return s;
}

std::array<int, kKillFormulas> FormulaValues(const std::string& drawText,
                                             const std::vector<std::string>& previousTen) {
  std::array<int, kKillFormulas> values{};
  for (int k = 0; k < kKillFormulas; ++k) {
    int hits = 0;
    ShiftNumbers(drawText, previousTen.at(k / kFormulaShifts), k % kFormulaShifts + 1, hits, 1);
    values[k] = hits;
  }
  return values;
}

bool CreateBMHZTable() {
  std::string columns;
  for (int k = 0; k < kKillFormulas; ++k) {
    if (k) columns += ",";
    columns += FormulaColumnName(k) + " integer ";
  }
  std::string err;
  if (ExecuteSql("CREATE TABLE BMHZ(kjqh integer PRIMARY KEY ,kjhm char(50)," + columns + ",qid integer)",
                 err) != 1) {
    ShowTip(err);
    return false;
  }
  return true;
}

bool InsertBMHZRow(int issue, const std::string& drawText) {
  Recordset rs;
  if (!QueryOrTip("Select kjhm,kjqh from cphm where kjqh<? order by kjqh desc limit 10", rs, {issue}))
    return false;
  if (rs.recordCount() < kFormulaDrawsBack) {
    ShowTip(kNotEnoughData);
    return false;
  }
  // A row is computed once and kept: every text it is scored from must be a whole draw.
  if (!CheckDrawText(issue, drawText)) return false;
  std::vector<std::string> previous;
  for (; !rs.eof(); rs.moveNext()) {
    if (!CheckDrawText(static_cast<int>(rs[1].toInt()), rs[0].toString())) return false;
    previous.push_back(rs[0].toString());
  }
  return insertRow(issue, drawText, previous);
}

bool UpdateBMHZ() {
  if (!TableExists("BMHZ") && !CreateBMHZTable()) return false;
  Recordset rs;
  std::string err;
  if (!QueryOrTip("Select max(kjqh) from bmhz", rs)) return false;
  const long long highest = rs.eof() ? 0 : rs[0].toInt();
  // Every stored draw, oldest first: each new row takes the ten stored draws before it from here, as
  // InsertBMHZRow would read them, without a query per row.
  if (!QueryOrTip("Select kjqh,kjhm from cphm order by kjqh asc", rs)) return false;
  std::vector<StoredDraw> draws;
  draws.reserve(rs.recordCount());
  for (; !rs.eof(); rs.moveNext()) draws.push_back({static_cast<int>(rs[0].toInt()), rs[1].toString()});

  // The new rows are gathered first, letting events run once per draw; they are then written in
  // batches with no events running while a transaction is open. A failure keeps the rows before it.
  // A row is never recomputed, so a draw text that is not six reds stops the update at the first row
  // scored from it (checked once per text).
  bool complete = true;
  std::vector<std::size_t> pending;
  std::size_t checked = 0;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const StoredDraw& d = draws[i];
    if (d.issue <= highest || d.issue <= kFirstIssueWithoutRow) continue;
    desktop().processEvents();
    if (i < static_cast<std::size_t>(kFormulaDrawsBack)) {
      ShowTip(kNotEnoughData);
      complete = false;
      break;
    }
    for (checked = std::max(checked, i - kFormulaDrawsBack); complete && checked <= i; ++checked)
      complete = CheckDrawText(draws[checked].issue, draws[checked].text);
    if (!complete) break;
    pending.push_back(i);
  }
  bool ok = complete;
  for (std::size_t b = 0; b < pending.size(); b += kRowsPerCommit) {
    Transaction t(Conn());
    bool written = true;
    for (std::size_t k = b; written && k < std::min(pending.size(), b + kRowsPerCommit); ++k) {
      const std::size_t i = pending[k];
      std::vector<std::string> previous;
      for (std::size_t j = 1; j <= static_cast<std::size_t>(kFormulaDrawsBack); ++j)
        previous.push_back(draws[i - j].text);
      written = insertRow(draws[i].issue, draws[i].text, previous);
    }
    if (!t.commit(err)) {
      ShowTip(err);
      return false;
    }
    if (!written) return false;
  }
  return ok;
}

}  // namespace ssq
