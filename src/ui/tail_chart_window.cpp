/*
 * The tail-digit trend window: a range that defaults to 59 issues back, and one button that fills
 * the grid through ShowTailTrend under RunHoldingButton. Closing mid-run stops the run and defers
 * deletion.
 */
#include "ui/tail_chart_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "charts/tail_chart.h"
#include "ui/action_guard.h"
#include "ui/issue_range_input.h"

namespace ssq {

frmWeiShu::frmWeiShu(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 尾数走势图"), QStringLiteral("尾数走势分析 "), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  Label3 = new QLabel(Frame1);
  Label4 = new QLabel(
      QStringLiteral("A型1,4,7尾 B型 0,2,5,8尾 C型3,6,9尾 1区0,1,2尾,2区3,4,5尾 3区6,7,8,9尾"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Label3);
  conditions()->addWidget(Label4);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmWeiShu::Command1_Click);
  loadCommon(false);
  // Default start 59 issues before the end.
  SetDefaultStart(cboSdateModel, cboEdateModel, 59);
}

void frmWeiShu::Command1_Click() {
  // The range is read inside the run, and the run stops once the window is closed.
  RunHoldingButton(run_, Command1, [this](const std::function<bool()>& stopRequested) {
    long long start = 0, end = 0;
    if (ReadIssueRange(cboSdateModel, cboEdateModel, start, end))
      ShowTailTrend(start, end, grid, stopRequested);
  });
}

void frmWeiShu::closeEvent(QCloseEvent* event) {
  run_.windowClosing();
  AnalysisWindow::closeEvent(event);
}

}  // namespace ssq
