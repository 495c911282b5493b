#include "stats/position_stats.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "common/combinations.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/database.h"
#include "data/derived_rows.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Column names "a" + positions of every k-subset of the six positions, in lexicographic order.
std::vector<std::string> subsetNames(int k) {
  std::vector<std::string> names;
  ForEachCombination(6, k, [&](const std::vector<int>& idx) {
    std::string n = "a";
    for (int i : idx) n += static_cast<char>('1' + i);
    names.push_back(n);
  });
  return names;
}

std::string joinNames(const std::vector<std::string>& names) {
  return Join(names, ",");
}

// Gap columns in table (pair) order.
const std::vector<std::string>& pairNames() {
  static const std::vector<std::string> names = subsetNames(2);
  return names;
}

const std::vector<std::string>& sumNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int k = 2; k <= 4; ++k)
      for (auto& n : subsetNames(k)) all.push_back(n);
    return all;
  }();
  return names;
}

// The draws after the given issue, oldest first. False with the database's text in err, or with err
// empty when a draw that cannot be read was refused (its message shown).
bool readDrawsAfter(long long after, std::vector<StoredDraw>& draws, std::string& err) {
  DrawReadError bad;
  if (ReadDraws({.where = "kjqh>?", .params = {after}}, draws, bad)) return true;
  err = bad.fault == DrawFault::Query ? bad.dbError : std::string();
  if (err.empty()) ShowTip(bad.message());
  return false;
}

// "insert into table(kjqh,kjhm,<cols>[,extra]) values(?,...)" with one mark per value.
std::string insertSql(const char* table, const std::vector<std::string>& cols, const char* extra) {
  std::string sql = std::string("Insert into ") + table + "(kjqh,kjhm," + joinNames(cols);
  std::size_t marks = 2 + cols.size();
  if (extra) {
    sql += std::string(",") + extra;
    ++marks;
  }
  sql += ") values(";
  for (std::size_t i = 0; i < marks; ++i) sql += i ? ",?" : "?";
  return sql + ")";
}

// True when the table lacks the newest stored draw (or that cannot be told). The newest draw is read as
// stored now: another copy of the program may have stored it.
bool lacksNewestDraw(const char* table) {
  Recordset rs;
  std::string err;
  if (OpenRecordset(std::string("Select count(*) from ") + table + " where kjqh=(select max(kjqh) from cphm)",
                    err, rs) != 1)
    return true;
  return rs.eof() || rs[0].toInt() == 0;
}

struct RepeatGridMember {
  const char* table;
  std::vector<std::string> valueCols;            // in grid order
  std::vector<std::pair<int, int>> bandColumns;  // besides the last column
  std::function<bool(const std::function<bool()>& stopRequested)> refresh;
};

bool showRepeatGrid(const RepeatGridMember& m, Grid& grid, long long startIssue, long long endIssue,
                    const std::function<bool()>& stopRequested) {
  // A table that cannot be brought up to date is not shown stale: the refresh has said why.
  if (lacksNewestDraw(m.table) && !m.refresh(stopRequested)) return false;
  Recordset rs;
  const std::string sql = "Select kjqh as 开奖期号,kjhm as 开奖号码," + joinNames(m.valueCols) + " from " +
                          m.table + " where kjqh>=? and kjqh<=? order by kjqh asc";
  if (!QueryOrTip(sql, rs, {startIssue, endIssue})) return false;
  const int F = rs.fieldCount();
  const int N = rs.recordCount();
  const int last = F;

  // Every row is computed first, letting events run before each draw; the grid is filled afterwards.
  // A value cell is marked where it shows the text of the cell above it.
  struct Row {
    std::vector<std::string> cells;
    std::vector<bool> marked;
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(N));
  std::vector<int> equal(F, 0), odd(F, 0);
  int rowsEqual = 0;
  for (; !rs.eof(); rs.moveNext()) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    const Row* above = rows.empty() ? nullptr : &rows.back();
    Row row{std::vector<std::string>(static_cast<std::size_t>(F) + 1), std::vector<bool>(F, false)};
    row.cells[0] = ShortIssue(rs[0].toString());
    row.cells[1] = rs[1].toString();
    int k = 0;
    for (int c = 2; c < F; ++c) {
      const Value& v = rs[c];
      std::string text = v.toString();
      if (!v.isNull() && v.toInt() % 2 != 0) ++odd[c];
      if (above && text == above->cells[c]) {
        ++k;
        ++equal[c];
        row.marked[c] = true;
      }
      row.cells[c] = std::move(text);
    }
    if (above) row.cells[last] = std::to_string(k);
    // The first row is compared with the header above it.
    if (row.cells[last] == (above ? above->cells[last] : "上重")) ++rowsEqual;
    rows.push_back(std::move(row));
  }

  Grid::UpdateBatch batch(grid);
  grid.setRows(N + 3);
  grid.clear();
  grid.setCols(F + 1);
  grid.setFixedCols(2);
  grid.setFixedRows(1);
  grid.setRowHeight(0, 300);
  grid.setMergeRow(0, true);
  grid.setTextMatrix(0, 0, "期号");
  grid.setColWidth(0, 700);
  grid.setTextMatrix(0, 1, "开奖号码");
  grid.setColWidth(1, 1800);
  for (int c = 2; c < F; ++c) {
    grid.setTextMatrix(0, c, rs.fieldName(c));
    grid.setColWidth(c, 550);
  }
  grid.setTextMatrix(0, last, "上重");
  grid.setColWidth(last, 550);
  for (int c = 0; c <= last; ++c) grid.setColAlignment(c, GridAlign::CenterCenter);

  const int lastRow = N + 2;
  grid.setCellBackColor(1, last, lastRow, last, kRepeatBand);
  for (auto [c1, c2] : m.bandColumns) grid.setCellBackColor(1, c1, lastRow, c2, kRepeatBand);

  for (int r = 1; r <= N; ++r) {
    Row& row = rows[static_cast<std::size_t>(r) - 1];
    grid.setRowHeight(r, 300);
    for (int c = 0; c <= last; ++c)
      if (!row.cells[c].empty()) grid.setTextMatrix(r, c, std::move(row.cells[c]));
    for (int c = 2; c < F; ++c)
      if (row.marked[c]) grid.setCellBackColor(r, c, kRepeatMark);
  }

  // With fewer than two draws there is nothing to compare, and without draws nothing to count. The
  // repeat counts start on the second row, so they are compared from the third on.
  const int first = N + 1, second = N + 2;
  grid.setRowHeight(first, 300);
  grid.setTextMatrix(first, 0, "共" + std::to_string(N) + "期");
  grid.setTextMatrix(first, 1, "与上期重复概率");
  for (int c = 2; c < F; ++c) grid.setTextMatrix(first, c, RateText(equal[c], N - 1));
  grid.setTextMatrix(first, last, RateText(rowsEqual, N - 2));
  grid.setRowHeight(second, 300);
  grid.setTextMatrix(second, 1, "奇数概率");
  for (int c = 2; c < F; ++c) grid.setTextMatrix(second, c, RateText(odd[c], N));
  return true;
}

}  // namespace

std::array<int, 15> JiangeGaps(const std::array<int, 6>& reds) {
  std::array<int, 15> gaps{};
  int k = 0;
  ForEachCombination(
      6, 2, [&](const std::vector<int>& idx) { gaps[k++] = std::abs(reds[idx[0]] - reds[idx[1]]) - 1; });
  return gaps;
}

std::array<int, 50> HeziSums(const std::array<int, 6>& reds) {
  std::array<int, 50> sums{};
  int k = 0;
  for (int size = 2; size <= 4; ++size)
    ForEachCombination(6, size, [&](const std::vector<int>& idx) {
      int s = 0;
      for (int i : idx) s += reds[i];
      sums[k++] = s;
    });
  return sums;
}

int CountPosMatches(const std::string& list1, const std::string& list2) {
  const auto a = Split(list1, ","), b = Split(list2, ",");
  int n = 0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
    if (Val(a[k]) == Val(b[k])) ++n;
  return n;
}

bool UpdateJiangeTable(const std::function<bool()>& stopRequested) {
  std::string err;
  std::vector<StoredDraw> draws;
  if (!readDrawsAfter(0, draws, err)) {
    if (!err.empty()) ShowTip(err);
    return false;
  }
  std::array<int, 15> previous{};
  std::vector<Params> rows;
  const bool computed = ComputeRows(draws, stopRequested, rows, [&](const StoredDraw& d) {
    const auto gaps = JiangeGaps(d.reds);
    int ch = 0;
    if (&d != &draws.front())
      for (int k = 0; k < 15; ++k) ch += gaps[k] == previous[k];
    Params p{d.issue, DrawText(d.reds)};
    for (int g : gaps) p.emplace_back(g);
    p.emplace_back(ch);
    previous = gaps;
    return p;
  });
  if (!computed) return false;
  // The table is replaced as a whole or not at all. A draw another copy stored meanwhile is not written
  // over: the table is left to the rebuild that holds it.
  const long long newestRead = draws.empty() ? 0 : draws.back().issue;
  return WriteRowsAbove(insertSql("jiangeTongji", pairNames(), "ch"), rows,
                        [&](long long& above, std::string& e) {
                          long long newest = 0;
                          if (!NewestIssueOf("cphm", newest, e)) return false;
                          if (newest != newestRead) {
                            above = std::numeric_limits<long long>::max();
                            return true;
                          }
                          return ExecuteSql("Delete from jiangeTongji", e) == 1;
                        });
}

bool UpdateHeziTable(const std::function<bool()>& stopRequested) {
  std::string err;
  long long newest = 0;
  std::vector<StoredDraw> draws;
  if (!NewestIssueOf("hezitj", newest, err) || !readDrawsAfter(newest, draws, err)) {
    if (!err.empty()) ShowTip(err);
    return false;
  }
  if (draws.empty()) return true;
  std::vector<Params> rows;
  const bool computed = ComputeRows(draws, stopRequested, rows, [](const StoredDraw& d) {
    Params p{d.issue, DrawText(d.reds)};
    for (int s : HeziSums(d.reds)) p.emplace_back(s);
    return p;
  });
  // The new draws are appended together, so a failure leaves the table as it was and the next extension
  // starts from the same place.
  return computed && AppendRowsAbove("hezitj", insertSql("hezitj", sumNames(), nullptr), rows);
}

bool ShowJiangeGrid(Grid& grid, long long startIssue, long long endIssue,
                    const std::function<bool()>& stopRequested) {
  static const RepeatGridMember member{"jiangeTongji",
                                       {"a12", "a23", "a34", "a45", "a56", "a13", "a14", "a15", "a16", "a24",
                                        "a25", "a26", "a35", "a36", "a46"},
                                       {{7, 11}},
                                       &UpdateJiangeTable};
  return showRepeatGrid(member, grid, startIssue, endIssue, stopRequested);
}

bool ShowHeziGrid(Grid& grid, long long startIssue, long long endIssue,
                  const std::function<bool()>& stopRequested) {
  static const RepeatGridMember member{"hezitj", sumNames(), {{12, 21}, {32, 41}}, &UpdateHeziTable};
  return showRepeatGrid(member, grid, startIssue, endIssue, stopRequested);
}

}  // namespace ssq
