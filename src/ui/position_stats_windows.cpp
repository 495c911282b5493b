/*
 * Implements a query window that fills its grid for an issue range through a function pointer,
 * plus two windows that differ only in captions and that function. Each query goes through run_,
 * with the button held and a stop check passed to the grid function. Closing tells run_ first, and
 * forget takes the window out of its registry when it closes mid-run.
 */
#include "ui/position_stats_windows.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "common/issue_lists.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"
#include "stats/position_stats.h"
#include "ui/action_guard.h"

namespace ssq {

RepeatStatsWindow::RepeatStatsWindow(const QString& caption, const QString& resultCaption, ShowGrid show,
                                     std::function<void()> forget, QWidget* parent)
    : AnalysisWindow(caption, resultCaption, parent), show_(show), run_(this, std::move(forget)) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  grid.setFontName("宋体");
  Command1 = new QPushButton(QStringLiteral("查询"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &RepeatStatsWindow::Command1_Click);
  loadCommon(true);
  // After loadCommon fills the lists, the start issue is derived from the end list's current
  // issue.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 60));
}

void RepeatStatsWindow::Command1_Click() {
  RunHoldingButton(run_, Command1, [this](const std::function<bool()>& stopRequested) {
    long long start = 0, end = 0;
    // Both issues must parse as integers. Otherwise a tip appears and the grid is left untouched.
    if (!ParseInt(cboSdateModel.text(), start) || !ParseInt(cboEdateModel.text(), end)) {
      ShowTip("请输入数字！");
      return;
    }
    show_(grid, start, end, stopRequested);
  });
}

void RepeatStatsWindow::closeEvent(QCloseEvent* event) {
  // run_ learns of the close before the base window handles it.
  run_.windowClosing();
  AnalysisWindow::closeEvent(event);
}

frmJianGe::frmJianGe(QWidget* parent)
    : RepeatStatsWindow(
          QStringLiteral(" 红球间隔统计"),
          QStringLiteral("间隔统计结果 注：a12 表示红球第一位和第二位的间隔,以此类推 "
                         "蓝色标记块表示与上期的值重复"),
          &ShowJiangeGrid, [this] { forgetWindow(this); }, parent) {}

frmHeZhi::frmHeZhi(QWidget* parent)
    : RepeatStatsWindow(
          QStringLiteral(" 红球组合和值统计"),
          QStringLiteral("红球组合和值统计结果 注：a12 表示红球第一位和第二位的和值,以此类推 "
                         "蓝色标记块表示与上期的值重复"),
          &ShowHeziGrid, [this] { forgetWindow(this); }, parent) {}

}  // namespace ssq
