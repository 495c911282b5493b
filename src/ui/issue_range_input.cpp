/*
 * Reads the start and end issues of a chart window's two issue lists as numbers, and presets the
 * start issue from the end list.
 */
#include "ui/issue_range_input.h"

#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

bool ReadIssueRange(const ListModel& cboSdate, const ListModel& cboEdate, long long& start, long long& end) {
  // One tip covers either failure. The end text is not parsed once the start text has failed.
  if (!ParseInt(cboSdate.text(), start) || !ParseInt(cboEdate.text(), end)) {
    ShowTip("开始期号或结束期号必须为数字！");
    return false;
  }
  return true;
}

void SetDefaultStart(ListModel& cboSdate, const ListModel& cboEdate, int index) {
  if (cboEdate.count() == 0) return;
  // The index is clamped to the last item; for example, with 30 items and index 60, the start
  // takes item 29.
  cboSdate.setText(cboEdate.item(index < cboEdate.count() ? index : cboEdate.count() - 1));
}

}  // namespace ssq
