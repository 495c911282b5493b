/*
 * Reads the newest issue of a derived table and writes new derived rows above a threshold in one
 * transaction on the shared connection. AppendRowsAbove passes NewestIssueOf as the threshold
 * step, so the threshold is read inside the transaction that then inserts.
 */
#include "data/derived_rows.h"

#include "data/database.h"

namespace ssq {

bool NewestIssueOf(const std::string& table, long long& issue, std::string& err) {
  Recordset rs;
  if (OpenRecordset("Select max(kjqh) from " + table, err, rs) != 1) return false;
  issue = rs.eof() ? 0 : rs[0].toInt();
  return true;
}

bool WriteRowsAbove(const std::string& insertSql, const std::vector<Params>& rows,
                    const std::function<bool(long long& above, std::string& err)>& first) {
  std::string err;
  bool ok = false;
  {
    Transaction t(Conn());
    err = t.error();
    long long above = 0;
    Statement insert;
    // The short-circuit sets the order: the threshold is read only once the transaction has begun,
    // and the statement is prepared only after that. err keeps the first failure's text.
    ok = t.ok() && first(above, err) && insert.prepare(Conn(), insertSql, err);
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
      if (rows[i][0].toInt() > above) ok = insert.run(rows[i], err);
    if (ok) ok = t.commit(err);
  }
  // The tip is shown only after the Transaction's scope has closed.
  if (!ok) {
    if (!err.empty()) ShowTip(err);
    return false;
  }
  desktop().processEvents();
  return true;
}

bool AppendRowsAbove(const std::string& table, const std::string& insertSql,
                     const std::vector<Params>& rows) {
  return WriteRowsAbove(insertSql, rows,
                        [&](long long& above, std::string& err) { return NewestIssueOf(table, above, err); });
}

}  // namespace ssq
