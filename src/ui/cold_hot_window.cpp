/*
 * Lets the user pick an issue range and how many recent draws to analyse; that list comes from
 * kColdHotWindows with its first entry preselected. A run fills the grid through RunColdHot and
 * puts the caption it returns on the result frame. A RunGuard allows one run at a time: the button
 * shows a busy text while disabled, and a second click returns at once. The grid's popup menu
 * stays shut during a run. closeEvent tells the guard the window is closing, so a run that ends
 * after that returns before touching the frame.
 */
#include "ui/cold_hot_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/issue_lists.h"
#include "stats/cold_hot.h"
#include "ui/action_guard.h"
#include "ui/combo_binding.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/run_guard.h"

namespace ssq {

namespace {
const QString kButtonText = QStringLiteral("分期冷热统计");
}  // namespace

frmLengRe::frmLengRe(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 红球分期冷热统计"), QStringLiteral("分析结果"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  grid.setFontName("宋体");
  auto* row = conditions();
  cboFxqs = AddBoundCombo(row, Frame1, QStringLiteral("分析最近"), cboFxqsModel, true);
  row->addWidget(new QLabel(QStringLiteral("期"), Frame1));
  Command1 = new QPushButton(kButtonText, Frame1);
  row->addWidget(Command1);
  row->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmLengRe::Command1_Click);
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    // The grid is read only once a run has filled it.
    if (button != 2 || run_.running()) return;
    if (frmMain* main = frmMain::instance())
      main->popups->popup(main->popups->m_frmLengrePaiming, grid, this, QCursor::pos());
  });
  resize(1100, 650);

  loadCommon(true);
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 60));
  for (const char* item : kColdHotWindows) cboFxqsModel.addItem(item);
  cboFxqsModel.setText(kColdHotWindows[0]);
}

void frmLengRe::Command1_Click() {
  if (run_.running()) return;
  // Events run between the rows: the button waits, and a window closed meanwhile goes after the run.
  RunGuard::Scope scope(run_);
  Command1->setText(QStringLiteral("统计中..."));
  Command1->setEnabled(false);
  RunRestore idle(this, [this] {
    Command1->setText(kButtonText);
    Command1->setEnabled(true);
  });
  std::string caption;
  RunColdHot(cboSdateModel.text(), cboEdateModel.text(), cboFxqsModel.text(), grid, caption);
  if (run_.closed()) return;
  // An empty caption leaves the earlier result title in place.
  if (!caption.empty()) Frame2->setTitle(QString::fromStdString(caption));
}

void frmLengRe::closeEvent(QCloseEvent* event) {
  // Marking the guard first is what makes closed() true for a run still in progress.
  run_.windowClosing();
  event->accept();
}

}  // namespace ssq
