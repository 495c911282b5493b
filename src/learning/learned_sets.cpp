#include "learning/learned_sets.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

bool ReadBestSets(std::vector<LearnedSet>& sets) {
  sets.clear();
  Recordset rs;
  std::string err;
  // Rows are stored in the order the run found them, so the row id breaks ties of rate.
  if (OpenRecordset("Select gs,rate from trate order by rate desc, rowid asc limit 3", err, rs) != 1) {
    ShowTip(err);
    return false;
  }
  for (; !rs.eof(); rs.moveNext()) sets.push_back({rs["gs"].toString(), rs["rate"]});
  return true;
}

}  // namespace ssq
