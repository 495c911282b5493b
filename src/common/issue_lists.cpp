/*
 * Reads stored issues from the cphm table to fill issue lists, derives the issue after a stored
 * draw from its draw date and weekday, checks typed issues against the table, and shortens or
 * steps through issue texts. The list fillers share readIssues, and GetNextDrawNumbers builds on
 * NextIssue.
 */
#include "common/issue_lists.h"

#include <algorithm>
#include <limits>

#include "common/calendar.h"
#include "data/banker_settings.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Every stored issue, newest first; false (with the message shown) when the query fails.
bool readIssues(std::vector<std::string>& issues) {
  Recordset rs;
  if (!QueryOrTip("Select kjqh from cphm order by kjqh desc", rs)) return false;
  for (; !rs.eof(); rs.moveNext()) issues.push_back(rs[0].toString());
  return true;
}

}  // namespace

void FillIssueCombos(ListModel& cboSdate, ListModel& cboEdate, bool useFifty) {
  std::vector<std::string> issues;
  if (!readIssues(issues)) return;
  cboSdate.clear();
  cboEdate.clear();
  for (const auto& i : issues) {
    cboSdate.addItem(i);
    cboEdate.addItem(i);
  }
  cboEdate.setText(cboEdate.item(0));
  cboSdate.setText(cboEdate.item(useFifty ? 49 : GetLearnPeriods() - 1));
}

void FillIssueCombo(ListModel& cbo) {
  std::vector<std::string> issues;
  if (!readIssues(issues)) return;
  cbo.clear();
  for (const auto& i : issues) cbo.addItem(i);
  cbo.setText(cbo.item(0));
}

long long NextIssue(int issue) {
  Recordset rs;
  if (!QueryOrTip("select kjdate from cphm where kjqh=?", rs, {issue})) return 0;
  const long long i = issue;
  CivilDate date;
  // Without a stored row or a readable date the issue just rises by one.
  if (rs.eof() || !ParseDate(rs[0].toString(), date)) return i + 1;
  int week = Weekday(date);
  // Weekday 1 (Sunday) and 3 (Tuesday) step two days and 5 (Thursday) three; any other day steps
  // none, so its issue only rises by one.
  int step = (week == 1 || week == 3) ? 2 : (week == 5 ? 3 : 0);
  // Example: 2023151 drawn on Sunday 2023-12-31 reaches 2024-01-02, so the result is 2024 × 1000 +
  // 1 = 2024001.
  if (AddDays(date, step).year != date.year) return (i / 1000 + 1) * 1000 + 1;
  return i + 1;
}

long long GetNextDrawNumbers(int issue, std::string& drawText) {
  const long long n = NextIssue(issue);
  StoredDraw draw;
  bool found = false;
  DrawReadError bad;
  // An issue past the 32-bit range is never stored.
  if (n > std::numeric_limits<int>::max()) {
    drawText = kNotDrawnText;
    return n;
  }
  if (!ReadDraw(static_cast<int>(n), {}, draw, found, bad)) {
    ShowTip(bad.message());
    return 0;
  }
  drawText = found ? draw.text : kNotDrawnText;
  return n;
}

bool ParseStoredIssue(const std::string& text, int& issue) {
  long long v = 0;
  // The range check keeps v within int for the cast below.
  if (!ParseInt(text, v) || v < 1 || v > 99999999) return false;
  Recordset rs;
  std::string err;
  // Any return other than 1, a missing row or a zero count rejects the text; err is never shown.
  if (OpenRecordset("select count(*) from cphm where kjqh=?", err, rs, {v}) != 1 || rs.eof() ||
      rs[0].toInt() == 0)
    return false;
  issue = static_cast<int>(v);
  return true;
}

std::string ShortIssue(const std::string& issue) {
  // A text of two characters or fewer gives the empty text.
  return issue.size() > 2 ? issue.substr(2) : std::string();
}

std::string ShortIssue(long long issue) {
  return ShortIssue(std::to_string(issue));
}

std::string StartIssueFor(const ListModel& list, const std::string& endText, int periods) {
  const auto& items = list.items();
  const auto at = std::find(items.begin(), items.end(), endText);
  if (at == items.end()) return {};
  const auto index =
      static_cast<std::size_t>(at - items.begin()) + static_cast<std::size_t>(std::max(periods, 1)) - 1;
  return items[std::min(index, items.size() - 1)];
}

}  // namespace ssq
