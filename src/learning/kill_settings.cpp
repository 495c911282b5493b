#include "learning/kill_settings.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

bool ReadKillLearnSettings(bool read, KillLearnSettings& settings) {
  if (!read) return false;
  Recordset rs;
  std::string err;
  if (OpenRecordset("select xxqs,dmgs,rc,setRate from vqs where itype=1 limit 1", err, rs) != 1) {
    ShowTip(err);
    return false;
  }
  if (rs.eof()) return false;
  settings.periods = static_cast<int>(Int(rs[0].toDouble()));
  settings.killIndex = static_cast<int>(Int(rs[1].toDouble()));
  settings.allowedErrors = static_cast<int>(Int(rs[2].toDouble()));
  settings.rate = rs[3].toDouble();
  return true;
}

bool InsertKillLearnRecord(int endIssue, int periods, int killIndex, int allowedErrors, double rate,
                           const std::string& set, int type) {
  std::string err;
  if (ExecuteSql("Insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values(?,?,?,?,?,?,?)",
                 err, {endIssue, periods, killIndex, allowedErrors, rate, set, type}) != 1) {
    ShowTip(err);
    return false;
  }
  return true;
}

bool StoreKillFormulaSet(const std::string& set, double rate) {
  std::string err;
  if (ExecuteSql("delete from tDs where dstype=1", err) != 1 ||
      ExecuteSql("Insert into tDs(dsgs,dsrate,dstype) values(?,?,1)", err, {set, rate}) != 1) {
    ShowTip(err);
    return false;
  }
  return true;
}

bool ReadKillFormulaSet(std::string& set) {
  Recordset rs;
  std::string err;
  if (OpenRecordset("Select dsgs from tds where dstype=1 limit 1", err, rs) != 1) {
    ShowTip(err);
    return false;
  }
  set = rs.eof() ? std::string() : rs[0].toString();
  return true;
}

}  // namespace ssq
