#pragma once
// The rows of a table derived from the draws (one per draw, its issue first): computed with events
// between draws, written in one short transaction that lets none run.
#include <functional>
#include <string>
#include <vector>

#include "data/stored_draws.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"

namespace ssq {

// One row a draw, oldest first, letting events run before each; false when stopRequested, asked after
// the events, said so.
template <class RowOf>
bool ComputeRows(const std::vector<StoredDraw>& draws, const std::function<bool()>& stopRequested,
                 std::vector<Params>& rows, RowOf rowOf) {
  rows.reserve(draws.size());
  for (const StoredDraw& d : draws) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    rows.push_back(rowOf(d));
  }
  return true;
}

// The issue of the table's newest row, 0 when it is empty; false with the database's text in err.
bool NewestIssueOf(const std::string& table, long long& issue, std::string& err);

// Writes the rows above an issue in one short transaction that lets no events run: first, run under the
// write lock, gives that issue (or false with the database's text). All or nothing; a failure is shown.
// Events run once the rows are in, before the caller reads them.
bool WriteRowsAbove(const std::string& insertSql, const std::vector<Params>& rows,
                    const std::function<bool(long long& above, std::string& err)>& first);

// Appends the rows above the table's newest issue, read again under the write lock: rows another copy of
// the program added meanwhile, from the same draws, stand.
bool AppendRowsAbove(const std::string& table, const std::string& insertSql, const std::vector<Params>& rows);

}  // namespace ssq
