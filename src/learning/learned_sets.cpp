#include "learning/learned_sets.h"

#include "data/database.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"

namespace ssq {

bool ReadBestSets(std::vector<LearnedSet>& sets) {
  sets.clear();
  Recordset rs;
  // Rows are stored in the order the run found them, so the row id breaks ties of rate.
  if (!QueryOrTip("Select gs,rate from trate order by rate desc, rowid asc limit 3", rs)) return false;
  for (; !rs.eof(); rs.moveNext()) sets.push_back({rs["gs"].toString(), rs["rate"]});
  return true;
}

bool ReplaceLearnedSets(const std::vector<LearnedSet>& sets) {
  Transaction t(Conn());
  return ReplaceLearnedSetsIn(t, sets) && CommitOrTip(t);
}

bool ReplaceLearnedSetsIn(const Transaction& held, const std::vector<LearnedSet>& sets) {
  if (!BeganOrTip(held)) return false;
  std::string err;
  bool ok = ExecuteSql("delete from trate", err) == 1;
  for (std::size_t i = 0; ok && i < sets.size(); ++i)
    ok = ExecuteSql("Insert into trate(gs,rate) values(?,?)", err, {sets[i].gs, sets[i].rate}) == 1;
  if (!ok) ShowTip(err);
  return ok;
}

}  // namespace ssq
