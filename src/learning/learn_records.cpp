/*
 * Edits the banker-learning periods and count in the vqs row of itype 0. It fills a grid with the
 * saved learning records from xxjl. It can also put a chosen record's periods and sets back as the
 * current ones.
 */
#include "learning/learn_records.h"

#include "data/database.h"
#include "learning/learned_sets.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

bool SaveBankerSettings(const std::string& periodsText, int bankerCount) {
  std::string t = Trim(TypedDecimal(periodsText));
  if (!IsNumeric(t)) {
    ShowTip("必须为数字！");
    return false;
  }
  double whole = Int(Val(t));
  // The length check also rejects longer text whose whole part is small, such as "100.5" (whole
  // 100, five characters).
  if (t.size() > 3 || whole > 100) {
    ShowTip("期数不能超过100期！");
    return false;
  }
  if (whole < 5) {
    ShowTip("期数不能小于5期！");
    return false;
  }
  if (!ExecuteOrTip("update vqs set xxqs=?, dmgs=? where itype=0",
                    {static_cast<long long>(whole), bankerCount}))
    return false;
  ShowTip("您改更了学习参数，请立即重新学习！");
  return true;
}

bool LoadLearnRecords(Grid& vs1, std::vector<long long>& ids) {
  Recordset rs;
  std::string err;
  ids.clear();
  Grid::UpdateBatch batch(vs1);
  if (OpenRecordset("Select id,rdate,rqs,r1mz,r2mz,r3mz from xxjl order by rdate desc, id desc", err, rs) !=
      1) {
    // On a failed query the grid is left empty instead of showing old rows.
    vs1.setRows(0);
    ShowTip(err);
    return false;
  }
  vs1.clear();
  vs1.setCols(5);
  vs1.setFixedCols(0);
  vs1.setRows(rs.recordCount() + 1);
  vs1.setFixedRows(1);
  const char* headers[] = {"学习时间", "学习期数", "第一组命中", "第二组命中", "第三组命中"};
  for (int c = 0; c < 5; ++c) {
    vs1.setColAlignment(c, GridAlign::CenterCenter);
    vs1.setColWidth(c, c == 0 ? 1800 : 1200);
    vs1.setTextMatrix(0, c, headers[c]);
  }
  vs1.setRowHeight(0, 300);
  // ids[r - 1] belongs to grid row r, because row 0 holds the headers.
  for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
    ids.push_back(rs[0].toInt());
    vs1.setRowHeight(r, 300);
    for (int c = 0; c < 5; ++c) vs1.setTextMatrix(r, c, rs[c + 1].toString());
  }
  return true;
}

bool RestoreLearnRecord(long long id) {
  Recordset rs;
  // The periods and the sets change together or not at all, from the record as it is now.
  Transaction t(Conn());
  if (!BeganOrTip(t) ||
      !QueryOrTip("select rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz from xxjl where id=?", rs, {id}))
    return false;
  if (rs.eof()) {
    ShowTip("数据不足");
    return false;
  }
  std::vector<LearnedSet> sets;
  // A group whose set is null or empty is skipped, so fewer than three sets may be stored.
  for (int g = 0; g < 3; ++g)
    if (!rs[1 + g].isNull() && !rs[1 + g].toString().empty())
      sets.push_back({rs[1 + g].toString(), rs[4 + g]});
  if (!ExecuteOrTip("update vqs set xxqs=? where itype=0", {rs[0].toInt()})) return false;
  // Inside t, ReplaceLearnedSets works under a savepoint. On failure, t's destructor also rolls
  // back the periods update above.
  if (!ReplaceLearnedSets(sets)) return false;
  return CommitOrTip(t);
}

}  // namespace ssq
