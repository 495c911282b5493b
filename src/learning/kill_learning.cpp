/*
 * Runs one kill-learning pass. learn brings the hit table up to date with UpdateBMHZ and takes the
 * settings it is given or reads them. It checks the periods and the end issue, reads the window of
 * hit-table rows, and hands all 130 formula indexes to SearchKillFormulas with the kill index plus
 * one as the number of formulas. A found set is stored together with its record in one
 * transaction. guardedRun wraps every run in the file-level running flag, so a start made while
 * events run inside a run returns a default, Stopped outcome at once. Each refusal shows its
 * message and leaves out.end at Stopped.
 */
#include "learning/kill_learning.h"

#include <array>
#include <vector>

#include "data/database.h"
#include "learning/formula_hit_table.h"
#include "learning/kill_search.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kNotEnoughData = "数据不足！";
constexpr const char* kBadParameter = "参数错误！";
constexpr const char* kNothingFound = "该学习条件无数据,请降低概率后重新学习！";
constexpr int kKillLearningType = 1;

// Set only by guardedRun and cleared by its Reset destructor on every way out of learn.
bool running = false;

void report(const KillLearnHooks& hooks, const std::string& text) {
  if (hooks.progress) hooks.progress(text);
}

// The formula values of the periods newest hit-table rows up to endIssue, newest first.
bool readWindow(int endIssue, int periods, std::vector<std::array<int, kKillFormulas>>& rows) {
  Recordset rs;
  std::string err;
  if (OpenRecordset("Select " + FormulaColumnList() + " from BMHZ where kjqh<=? order by kjqh desc limit ?",
                    err, rs, {endIssue, periods}) != 1) {
    ShowTip(err);
    return false;
  }
  // With the limit in the query, reaching periods means rows ends up holding exactly periods
  // entries, newest first.
  if (rs.recordCount() < periods) {
    ShowTip(kNotEnoughData);
    return false;
  }
  for (; !rs.eof(); rs.moveNext()) {
    std::array<int, kKillFormulas> row{};
    for (int k = 0; k < kKillFormulas; ++k) row[k] = static_cast<int>(rs[k].toInt());
    rows.push_back(row);
  }
  return true;
}

// The set and its record, together or not at all; a failed record keeps the set, as a failed record
// never stops a run.
bool storeResult(const KillLearnOutcome& out) {
  Transaction t(Conn());
  // A failed begin or set store returns before the record is written and before the commit.
  if (!BeganOrTip(t) || !StoreKillFormulaSet(out.set, out.rate)) return false;
  // Its result is ignored, so the commit below still runs after a failed record.
  InsertKillLearnRecord(out.endIssue, out.settings.periods, out.settings.killIndex,
                        out.settings.allowedErrors, out.rate, out.set, kKillLearningType);
  return CommitOrTip(t);
}

KillLearnOutcome learn(const std::string& endIssueText, const KillLearnSettings* given,
                       const KillLearnHooks& hooks) {
  KillLearnOutcome out;
  report(hooks, "准备数据中，首次运行较慢");
  if (!UpdateBMHZ()) {
    ShowTip("汇总数据出错！");
    return out;
  }
  if (given) {
    out.settings = *given;
  } else if (!ReadKillLearnSettings(out.settings)) {
    ShowTip("读取参数出错！");
    return out;
  }
  const KillLearnSettings& s = out.settings;
  // No periods would score nothing and divide by zero.
  if (s.periods < 1) {
    ShowTip(kBadParameter);
    return out;
  }
  long long end = 0;
  // The bounds 1..99999999 keep the value within int for the cast below. For example "2023001"
  // passes, while "0" or a text that is not a number gives the not-enough-data message.
  if (!ParseInt(Trim(endIssueText), end) || end < 1 || end > 99999999) {
    ShowTip(kNotEnoughData);
    return out;
  }
  out.endIssue = static_cast<int>(end);
  std::vector<std::array<int, kKillFormulas>> rows;
  if (!readWindow(out.endIssue, s.periods, rows)) return out;
  const KillWindow window(rows);
  report(hooks, "准备数据完成,开始学习！");
  // killIndex 0..3 becomes 1..4 formulas per combination. Any other value is refused here, after
  // the window has been read.
  if (s.killIndex < 0 || s.killIndex > 3) {
    ShowTip(kBadParameter);
    return out;
  }

  std::vector<int> candidates(kKillFormulas);
  for (int k = 0; k < kKillFormulas; ++k) candidates[k] = k;
  // For example, killIndex 2 searches every combination of three of the 130 formula indexes.
  KillSearchResult found = SearchKillFormulas(window, candidates, s.killIndex + 1, s.rate, s.allowedErrors,
                                              {hooks.progress, hooks.stopRequested});
  out.combinations = found.combinations;
  // A stop requested after the search has finished also ends the run without writing, with out.end
  // still Stopped.
  if (found.stopped || (hooks.stopRequested && hooks.stopRequested())) return out;
  // Written as !(rate > 0) so that a NaN rate is refused as well as zero.
  if (found.set.empty() || !(found.rate > 0)) {
    ShowTip(kNothingFound);
    out.end = KillLearnEnd::NothingFound;
    return out;
  }
  out.set = found.set;
  out.rate = found.rate;
  if (!storeResult(out)) return out;
  out.end = KillLearnEnd::Stored;
  return out;
}

KillLearnOutcome guardedRun(const std::string& endIssueText, const KillLearnSettings* given,
                            const KillLearnHooks& hooks) {
  if (running) return {};  // events run during a run; a second start is ignored
  running = true;
  // The destructor clears the flag whether learn returns normally or throws.
  struct Reset {
    ~Reset() { running = false; }
  } reset;
  return learn(endIssueText, given, hooks);
}

}  // namespace

KillLearnOutcome RunKillLearning(const std::string& endIssueText, const KillLearnHooks& hooks) {
  return guardedRun(endIssueText, nullptr, hooks);
}

KillLearnOutcome RunKillLearning(const std::string& endIssueText, const KillLearnSettings& settings,
                                 const KillLearnHooks& hooks) {
  return guardedRun(endIssueText, &settings, hooks);
}

}  // namespace ssq
