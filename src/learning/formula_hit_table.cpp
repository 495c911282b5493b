#include "learning/formula_hit_table.h"

#include <algorithm>

#include "common/number_lists.h"
#include "data/database.h"
#include "data/stored_draws.h"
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

// Checked again under the write lock, so two copies never both create the table.
bool ensureTable() {
  if (TableExists("BMHZ")) return true;
  Transaction t(Conn());
  if (!BeganOrTip(t)) return false;
  if (!TableExists("BMHZ") && !CreateBMHZTable()) return false;
  return CommitOrTip(t);
}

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

bool ReadFormulaDraws(int issue, bool before, std::vector<std::string>& texts) {
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = before ? "kjqh<?" : "kjqh<=?",
                       .params = {issue},
                       .newestFirst = true,
                       .limit = kFormulaDrawsBack},
                      draws))
    return false;
  texts.clear();
  for (const StoredDraw& d : draws) texts.push_back(d.text);
  return true;
}

bool InsertBMHZRow(int issue, const std::string& drawText) {
  std::vector<std::string> previous;
  if (!ReadFormulaDraws(issue, true, previous)) return false;
  if (previous.size() < static_cast<std::size_t>(kFormulaDrawsBack)) {
    ShowTip(kNotEnoughData);
    return false;
  }
  // A row is computed once and kept: the draw it scores must be a whole draw too.
  std::array<int, 6> reds{};
  if (!ParseDrawText(drawText, reds)) {
    ShowTip(DrawReadError{.fault = DrawFault::Text, .issue = issue}.message());
    return false;
  }
  return insertRow(issue, drawText, previous);
}

bool UpdateBMHZ() {
  if (!ensureTable()) return false;
  Recordset rs;
  if (!QueryOrTip("Select max(kjqh) from bmhz", rs)) return false;
  const long long after = std::max<long long>(rs.eof() ? 0 : rs[0].toInt(), kFirstIssueWithoutRow);
  // The draws that get a row, then the ten draws before the first of them. Rows are never recomputed,
  // so a draw that cannot be read stops the update before any row is written.
  std::vector<StoredDraw> fresh;
  if (!ReadDrawsOrTip({.where = "kjqh>?", .params = {after}}, fresh)) return false;
  if (fresh.empty()) return true;
  std::vector<std::string> texts;
  if (!ReadFormulaDraws(static_cast<int>(after), false, texts)) return false;
  if (texts.size() < static_cast<std::size_t>(kFormulaDrawsBack)) {
    ShowTip(kNotEnoughData);
    return false;
  }
  // Every text oldest first: each new row takes the ten before it from here, as InsertBMHZRow would
  // read them, without a query per row. Events run once per draw while the rows are gathered, never
  // while a transaction is open.
  std::reverse(texts.begin(), texts.end());
  for (const StoredDraw& d : fresh) {
    desktop().processEvents();
    texts.push_back(d.text);
  }
  // Written in batches; a failed write keeps the rows before it. Rows another copy of the program
  // added meanwhile hold the same values and are left as they are.
  for (std::size_t b = 0; b < fresh.size(); b += kRowsPerCommit) {
    Transaction t(Conn());
    if (!BeganOrTip(t) || !QueryOrTip("Select max(kjqh) from bmhz", rs)) return false;
    const long long stored = rs.eof() ? 0 : rs[0].toInt();
    bool written = true;
    for (std::size_t k = b; written && k < std::min(fresh.size(), b + kRowsPerCommit); ++k) {
      if (fresh[k].issue <= stored) continue;
      const std::size_t i = static_cast<std::size_t>(kFormulaDrawsBack) + k;
      std::vector<std::string> previous;
      for (std::size_t j = 1; j <= static_cast<std::size_t>(kFormulaDrawsBack); ++j)
        previous.push_back(texts[i - j]);
      written = insertRow(fresh[k].issue, fresh[k].text, previous);
    }
    if (!CommitOrTip(t) || !written) return false;
  }
  return true;
}

}  // namespace ssq
