#pragma once
// Issue lists of the windows, range checks, and the issue after a stored draw.
#include <string>

#include "platform/grid/list_model.h"

namespace ssq {

// Both lists get every stored issue, newest first; the end list shows the newest, the start list the
// learning-period-th newest (or the 50th newest with useFifty). A failed query shows its message and
// leaves the lists as they were.
void FillIssueCombos(ListModel& cboSdate, ListModel& cboEdate, bool useFifty);
void FillIssueCombo(ListModel& cbo);

// A valid numeric range from two typed texts; otherwise one message naming the labels and false.
bool CheckRangeWithLabels(const std::string& fromText, const std::string& toText,
                          const std::string& fromLabel, const std::string& toLabel);
// Both texts numeric and start <= end; otherwise one message and false.
bool CheckNumRange(const std::string& startText, const std::string& endText);

// The issue of the draw after a stored draw, from its date: the next year's 001 when the next draw
// day (two days after a Sunday or Tuesday draw, three after a Thursday draw) lies in the next year,
// else the issue + 1. 0 after a failed query (with its message).
int NextIssue(int issue);
// NextIssue(issue) and the draw text of that issue, or "未开奖" when it is not stored.
int GetNextDrawNumbers(int issue, std::string& drawText);

// A typed issue: a whole number that is a stored issue of cphm. False otherwise (no message).
bool ParseStoredIssue(const std::string& text, int& issue);

}  // namespace ssq
