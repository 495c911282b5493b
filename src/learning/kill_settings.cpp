/*
 * Reads and writes the kill-learning settings kept in the vqs row of itype 1, and works out what
 * the settings dialog shows when the kill count changes or is reset. Saving checks the typed
 * periods and rate before any write, then updates or inserts that single row inside one
 * transaction. It also adds learning records to tSrecord and keeps a single current kill formula
 * set in tDs under dstype 1.
 */
#include "learning/kill_settings.h"

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {
// Default rate for index 0 (six kill numbers); every larger count defaults to kKillMoreRate.
constexpr const char* kKillSixRate = "40";
constexpr const char* kKillMoreRate = "90";
}  // namespace

bool ReadKillLearnSettings(KillLearnSettings& settings) {
  Recordset rs;
  if (!QueryOrTip("select xxqs,dmgs,rc,setRate from vqs where itype=1 limit 1", rs)) return false;
  if (rs.eof()) return false;
  settings.periods = SaturateCast<int>(Int(rs[0].toDouble()));
  settings.killIndex = SaturateCast<int>(Int(rs[1].toDouble()));
  settings.allowedErrors = SaturateCast<int>(Int(rs[2].toDouble()));
  settings.rate = rs[3].toDouble();
  return true;
}

int KillCountFromIndex(int index) {
  // For example, index 2 gives 6 * 3 = 18.
  return index >= 0 && index <= 3 ? 6 * (index + 1) : 9999;
}

KillCountView KillCountChoice(int index, const KillLearnSettings& loaded) {
  KillCountView v;
  const bool same = loaded.killIndex == index;
  v.allowedItems = index + 2;
  if (index == 0) {
    v.allowedShown = 0;
    v.rateText = loaded.rate != 0 && same ? NumText(loaded.rate) : kKillSixRate;
    v.allowErrors = same && loaded.allowedErrors > 0;
    return v;
  }
  // A stored count that is out of the list's range falls back to index + 1. For example, index 2
  // with 5 stored errors gives 4 items, and 5 >= 4, so 3 is shown.
  v.allowedShown = same && loaded.allowedErrors != 0 ? loaded.allowedErrors : index + 1;
  if (v.allowedShown < 0 || v.allowedShown >= v.allowedItems) v.allowedShown = index + 1;
  v.rateText = loaded.rate != 0 && same ? NumText(loaded.rate) : kKillMoreRate;
  // The box stays ticked unless this same count was saved with no allowed errors. Index 0 is the
  // reverse: it is ticked only when errors were saved.
  v.allowErrors = !(same && loaded.allowedErrors <= 0);
  return v;
}

KillCountView KillCountDefaults(int index) {
  KillCountView v;
  v.allowedItems = index + 2;
  if (index == 0) {
    v.rateText = kKillSixRate;
    return v;
  }
  v.allowedShown = index + 1;
  v.rateText = kKillMoreRate;
  v.allowErrors = true;
  return v;
}

bool SaveKillLearnSettings(const KillSettingsInput& input) {
  const std::string periodsText = Trim(TypedDecimal(input.periodsText));
  const std::string rateText = Trim(TypedDecimal(input.rateText));
  if (!IsNumeric(periodsText)) {
    ShowTip("学习期数只能为数字！");
    return false;
  }
  if (!IsNumeric(rateText)) {
    ShowTip("杀对概率只能为数字！");
    return false;
  }
  // The rate is made whole before the range check, so 100.7 becomes 100 and passes.
  const double rate = Int(Val(rateText));
  if (rate < 10 || rate > 100) {
    ShowTip("杀对概率不能大于100%或小于10%！");
    return false;
  }
  const double periods = Int(Val(periodsText));
  // No learning window can hold fewer than one draw.
  if (periods < 1 || periods > 32767) {
    ShowTip("学习期数必须在1到32767之间！");
    return false;
  }
  // With errors not allowed, 0 is stored whatever list item is chosen.
  const long long rc = input.allowErrors ? input.allowedIndex : 0;
  Params values{static_cast<long long>(periods), input.killIndex, rc, static_cast<long long>(rate)};

  // Whether the row is there is read under the write lock, so another copy cannot add it in between.
  Transaction t(Conn());
  Recordset rs;
  if (!BeganOrTip(t) || !QueryOrTip("select count(*) from vqs where itype=1", rs)) return false;
  const char* sql = rs[0].toInt() > 0 ? "Update vqs Set xxqs=?,dmgs=?,rc=?,setRate=? where itype=1"
                                      : "insert into vqs(xxqs,dmgs,rc,setRate,itype) values(?,?,?,?,1)";
  return ExecuteOrTip(sql, values) && CommitOrTip(t);
}

bool InsertKillLearnRecord(int endIssue, int periods, int killIndex, int allowedErrors, double rate,
                           const std::string& set, int type) {
  std::string err;
  // Any result other than 1 counts as a failure, and err holds the message that is shown.
  if (ExecuteSql("Insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values(?,?,?,?,?,?,?)",
                 err, {endIssue, periods, killIndex, allowedErrors, rate, set, type}) != 1) {
    ShowTip(err);
    return false;
  }
  return true;
}

bool StoreKillFormulaSet(const std::string& set, double rate) {
  Transaction t(Conn());
  // The delete and insert share one transaction. If a step fails, the Transaction destructor rolls
  // back, so the old set stays.
  return BeganOrTip(t) && ExecuteOrTip("delete from tDs where dstype=1") &&
         ExecuteOrTip("Insert into tDs(dsgs,dsrate,dstype) values(?,?,1)", {set, rate}) && CommitOrTip(t);
}

bool ReadKillFormulaSet(std::string& set) {
  Recordset rs;
  if (!QueryOrTip("Select dsgs from tds where dstype=1 limit 1", rs)) return false;
  // A missing row still returns true, with set left empty.
  set = rs.eof() ? std::string() : rs[0].toString();
  return true;
}

}  // namespace ssq
