#pragma once
// The issue range of a chart window's two issue lists.
#include "platform/grid/list_model.h"

namespace ssq {

// Both texts as whole numbers; otherwise a message and false.
bool ReadIssueRange(const ListModel& cboSdate, const ListModel& cboEdate, long long& start, long long& end);

// Sets the start list's text to the end list's item at index, or to its last (oldest) item when the
// list is shorter.
void SetDefaultStart(ListModel& cboSdate, const ListModel& cboEdate, int index);

}  // namespace ssq
