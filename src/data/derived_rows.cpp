#include "data/derived_rows.h"

#include "data/database.h"

namespace ssq {

bool NewestIssueOf(const std::string& table, long long& issue, std::string& err) {
  Recordset rs;
  if (OpenRecordset("Select max(kjqh) from " + table, err, rs) != 1) return false;
  issue = rs.eof() ? 0 : rs[0].toInt();
  return true;
}

bool AppendRowsAbove(const std::string& table, const std::string& insertSql,
                     const std::vector<Params>& rows) {
  std::string err;
  bool ok = false;
  {
    Transaction t(Conn());
    err = t.error();
    long long newest = 0;
    Statement insert;
    ok = t.ok() && NewestIssueOf(table, newest, err) && insert.prepare(Conn(), insertSql, err);
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
      if (rows[i][0].toInt() > newest) ok = insert.run(rows[i], err);
    if (ok) ok = t.commit(err);
  }
  if (!ok) {
    if (!err.empty()) ShowTip(err);
    return false;
  }
  desktop().processEvents();
  return true;
}

}  // namespace ssq
