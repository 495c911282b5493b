/*
 * Lists the kill-learning records of tSrecord in a grid and puts one back into force.
 * LoadKillRecords fills seven columns from its query and shows the stored kill index as a kill
 * count. KillRecordIdAt reads a listed row's id back from column 0. RestoreKillRecord takes that
 * id and, inside one transaction, replaces the type 1 row of tDs and writes the type 1 vqs
 * settings row from the record.
 */
#include "learning/kill_records.h"

#include "data/database.h"
#include "learning/kill_settings.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {
constexpr int kListed = 250;
}  // namespace

bool LoadKillRecords(Grid& vs1) {
  Grid::UpdateBatch batch(vs1);
  // Rows are set to zero first, so any failure below leaves the grid with no rows.
  vs1.setRows(0);
  Recordset rs;
  std::string err;
  if (OpenRecordset("Select id,txxDate,endDate,tDsGs,tQs,tRcGs,tRate from tSrecord where ttype=1 "
                    "order by id desc limit ?",
                    err, rs, {kListed}) != 1) {
    ShowTip(err);
    return false;
  }
  if (rs.eof()) {
    ShowTip("还没有学习记录！");
    return false;
  }
  vs1.clear();
  vs1.setCols(7);
  // One header row plus one row per record, at most kListed of them.
  vs1.setRows(rs.recordCount() + 1);
  vs1.setFixedCols(2);
  vs1.setFixedRows(1);
  vs1.setRowHeight(0, 300);
  const char* headers[] = {"序号", "学习日期", "终止期数", "杀码个数", "学习期数", "容错个数", "杀对概率"};
  for (int c = 0; c < 7; ++c) {
    vs1.setTextMatrix(0, c, headers[c]);
    // The learning time has 19 characters: 1800 twips, as the banker learning records give theirs.
    vs1.setColWidth(c, c == 1 ? 1800 : 1000);
    vs1.setColAlignment(c, GridAlign::CenterCenter);
  }
  for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
    vs1.setRowHeight(r, 300);
    for (int c = 0; c < 7; ++c) {
      const Value& v = rs[c];
      std::string text = v.toString();
      // Column 3 (tDsGs) holds a kill index, which is shown as its kill count through
      // KillCountFromIndex. A null keeps its plain text.
      if (c == 3 && !v.isNull()) text = std::to_string(KillCountFromIndex(static_cast<int>(v.toInt())));
      vs1.setTextMatrix(r, c, std::move(text));
    }
  }
  return true;
}

bool KillRecordIdAt(const Grid& vs1, int row, long long& id) {
  if (row < vs1.fixedRows() || row >= vs1.rows()) return false;
  // Column 0 holds the id that LoadKillRecords wrote there.
  return ParseInt(vs1.textMatrix(row, 0), id);
}

bool RestoreKillRecord(long long id, KillRecordReplay& replay) {
  Recordset rs;
  std::string err;
  // The set and the settings change together, from the record as it is now; a missing row is added
  // rather than left out.
  Transaction t(Conn());
  // A failed begin shows the transaction's own error text.
  err = t.error();
  if (!t.ok() || OpenRecordset("Select endDate,tQs,tDsGs,tRcGs,tRate,tGsStr from tSrecord where id=?", err,
                               rs, {id}) != 1) {
    ShowTip(err);
    return false;
  }
  if (rs.eof()) {
    ShowTip("无数据！");
    return false;
  }
  // The same rate value goes to both tDs (dsrate) and vqs (setRate).
  const Value rate = rs[4];
  // tGsStr becomes dsgs, and tQs, tDsGs and tRcGs become xxqs, dmgs and rc. The first failing step
  // skips the remaining ones and the commit.
  if (ExecuteSql("delete from tDs where dstype=1", err) != 1 ||
      ExecuteSql("insert into tDs(dsgs,dsrate,dstype) values(?,?,1)", err, {rs[5], rate}) != 1 ||
      ExecuteSql("insert or replace into vqs(itype,xxqs,dmgs,rc,setRate) values(1,?,?,?,?)", err,
                 {rs[1], rs[2], rs[3], rate}) != 1 ||
      !t.commit(err)) {
    ShowTip(err);
    return false;
  }
  // Read after the commit from the same recordset: the record's end issue and periods, for the
  // window to replay.
  replay.endIssue = static_cast<int>(rs[0].toInt());
  replay.periods = static_cast<int>(rs[1].toInt());
  return true;
}

}  // namespace ssq
