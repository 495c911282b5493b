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
constexpr std::size_t kRowsPerCommit = 250;

const std::string& insertSql() {
  static const std::string sql = [] {
    std::string s = "Insert into BMHZ(kjqh,kjhm," + FormulaColumnList() + ") values(?,?";
    for (int k = 0; k < kKillFormulas; ++k) s += ",?";
    return s + ")";
  }();
  return sql;
}

Params rowParams(int issue, const std::string& drawText, const std::array<int, kKillFormulas>& values) {
  Params params;
  params.reserve(kKillFormulas + 2);
  params.emplace_back(issue);
  params.emplace_back(drawText);
  for (int v : values) params.emplace_back(v);
  return params;
}

struct ComputedRow {
  const StoredDraw* draw;
  std::array<int, kKillFormulas> values;
};

// One short transaction: the rows above the newest stored one, read again under the write lock, so rows
// another copy of the program added meanwhile (with the same values) stay as they are. A failed insert
// keeps the rows before it.
bool writeRows(const std::vector<ComputedRow>& rows) {
  Transaction t(Conn());
  Recordset rs;
  if (!BeganOrTip(t) || !QueryOrTip("Select max(kjqh) from bmhz", rs)) return false;
  const long long stored = rs.eof() ? 0 : rs[0].toInt();
  Statement insert;
  std::string err;
  bool written = insert.prepare(Conn(), insertSql(), err);
  for (std::size_t i = 0; written && i < rows.size(); ++i)
    if (rows[i].draw->issue > stored)
      written = insert.run(rowParams(rows[i].draw->issue, rows[i].draw->text, rows[i].values), err);
  if (!written) ShowTip(err);
  return CommitOrTip(t) && written;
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
  return ExecuteOrTip(insertSql(), rowParams(issue, drawText, FormulaValues(drawText, previous)));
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
  // read them, without a query per row.
  std::reverse(texts.begin(), texts.end());
  for (const StoredDraw& d : fresh) texts.push_back(d.text);
  // Each row is computed outside any transaction with events run before it, so other windows stay
  // usable; the computed rows are written in short transactions, never letting events run inside one.
  std::vector<ComputedRow> batch;
  batch.reserve(kRowsPerCommit);
  std::vector<std::string> previous(kFormulaDrawsBack);
  for (std::size_t k = 0; k < fresh.size(); ++k) {
    desktop().processEvents();
    const std::size_t i = static_cast<std::size_t>(kFormulaDrawsBack) + k;
    for (std::size_t j = 1; j <= previous.size(); ++j) previous[j - 1] = texts[i - j];
    batch.push_back({&fresh[k], FormulaValues(fresh[k].text, previous)});
    if (batch.size() == kRowsPerCommit || k + 1 == fresh.size()) {
      if (!writeRows(batch)) return false;
      batch.clear();
    }
  }
  return true;
}

}  // namespace ssq
