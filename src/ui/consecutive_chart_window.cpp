/*
 * Adds analyse and export buttons to the shared issue-range frame; only analyse is connected. A
 * run reads the range through ReadIssueRange and stops when that fails. Otherwise
 * ShowConsecutiveChart fills the grid, and on success its caption titles the result frame.
 */
#include "ui/consecutive_chart_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "charts/consecutive_chart.h"
#include "ui/action_guard.h"
#include "ui/issue_range_input.h"

namespace ssq {

frmLHzst::frmLHzst(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 连号走势图"), QStringLiteral("连号走势图结果"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  Command2 = new QPushButton(QStringLiteral("导出"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Command2);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmLHzst::Command1_Click);
  loadCommon(true);
}

void frmLHzst::Command1_Click() {
  long long start = 0, end = 0;
  if (!ReadIssueRange(cboSdateModel, cboEdateModel, start, end)) return;
  std::string caption;
  if (ShowConsecutiveChart(start, end, grid, caption)) Frame2->setTitle(QString::fromStdString(caption));
}

}  // namespace ssq
