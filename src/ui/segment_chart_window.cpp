/*
 * The number-segment chart window: Command1 reads the issue range and fills the grid through
 * ShowWeizhiGrid under RunHoldingButton, and Command2 opens a modal table of the sixteen section
 * bounds. closeEvent tells run_ first, so a window closed mid-run stops the run and stays alive
 * until it returns.
 */
#include "ui/segment_chart_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/segment_chart.h"
#include "ui/action_guard.h"
#include "ui/issue_range_input.h"
#include "ui/window_registry.h"

namespace ssq {

frmWeizhi1107568::frmWeizhi1107568(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 号码段走势图"),
                     QStringLiteral("走势图结果 注：本功能是将33选6所有组合排列,共1107568注号码分成16个区。"
                                    "然后再分析每注开奖号码出现在哪个区段,用于定龙头非常稳定"),
                     parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  Command2 = new QPushButton(QStringLiteral("区段对照表"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Command2);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmWeizhi1107568::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmWeizhi1107568::Command2_Click);
  loadCommon(true);
}

void frmWeizhi1107568::Command1_Click() {
  // Disabled for the run; a click during a running run is ignored.
  RunHoldingButton(run_, Command1, [this](const std::function<bool()>& stopRequested) {
    long long start = 0, end = 0;
    // An unreadable range leaves the grid unchanged.
    if (ReadIssueRange(cboSdateModel, cboEdateModel, start, end))
      ShowWeizhiGrid(grid, start, end, stopRequested);
  });
}

void frmWeizhi1107568::closeEvent(QCloseEvent* event) {
  // Before the base close, so WA_DeleteOnClose is cleared while a run is going on.
  run_.windowClosing();
  AnalysisWindow::closeEvent(event);
}

void frmWeizhi1107568::Command2_Click() {
  // Modal, so this call returns after the table closes.
  openModal<frmQDDZ>(this);
}

frmQDDZ::frmQDDZ(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" 号码区段对照表"));
  auto* layout = new QVBoxLayout(this);
  Text1 = new QPlainTextEdit(this);
  Text1->setPlainText(
      QString::fromStdString(SectionTableText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  layout->addWidget(Text1);
  resize(320, 380);
}

}  // namespace ssq
