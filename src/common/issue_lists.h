#pragma once
// Issue lists of the windows, range checks, and the issue after a stored draw.
#include <string>

#include "platform/grid/list_model.h"

namespace ssq {

// The draw text of an issue that is not stored yet.
inline constexpr const char* kNotDrawnText = "未开奖";

// Both lists get every stored issue, newest first; the end list shows the newest, the start list the
// learning-period-th newest (or the 50th newest with useFifty). A failed query shows its message and
// leaves the lists as they were.
void FillIssueCombos(ListModel& cboSdate, ListModel& cboEdate, bool useFifty);
void FillIssueCombo(ListModel& cbo);

// The issue of the draw after a stored draw, from its date: the next year's 001 when the next draw
// day (two days after a Sunday or Tuesday draw, three after a Thursday draw) lies in the next year,
// else the issue + 1 (past the 32-bit range for its last issue). 0 after a failed query (with its
// message).
long long NextIssue(int issue);
// NextIssue(issue) and the draw text of that issue, or "未开奖" when it is not stored. 0 after a failed
// query or a stored draw that cannot be read (its message shown), with drawText unchanged.
long long GetNextDrawNumbers(int issue, std::string& drawText);

// A typed issue: a whole number that is a stored issue of cphm. False otherwise (no message).
bool ParseStoredIssue(const std::string& text, int& issue);

// An issue as the grids show it: without its first two digits (2003012 gives 03012).
std::string ShortIssue(const std::string& issue);
std::string ShortIssue(long long issue);

// The entry periods - 1 places below endText in a list that runs newest first, so that the range holds
// that many draws; the oldest entry when the list is shorter, the empty text when endText is not listed.
std::string StartIssueFor(const ListModel& list, const std::string& endText, int periods);

}  // namespace ssq
