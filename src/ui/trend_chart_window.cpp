/*
 * Builds the trend chart window and drives its runs. The constructor lays out the chart-type combo
 * and the 分析 and 导出 buttons, and wires both buttons and vs1's mouse-down. Command1_Click fills
 * grid with FillTrendChart from the date combos and chartType(). That run rewrites PreselRows and,
 * on success, Frame2's caption. Command2_Click exports grid. A left click toggles a pre-selection
 * mark through the PreselRows of the last run. closeEvent tells run_ of the close before the base
 * class closes.
 */
#include "ui/trend_chart_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "charts/trend_chart.h"
#include "common/grid_export.h"
#include "ui/action_guard.h"
#include "ui/combo_binding.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"

namespace ssq {

frmZST::frmZST(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 走势图分析"), QStringLiteral("走势图结果"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  cboZtype = AddBoundCombo(conditions(), Frame1, QStringLiteral("走势图类型:"), cboZtypeModel, false);
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  Command2 = new QPushButton(QStringLiteral("导出"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Command2);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmZST::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmZST::Command2_Click);
  ConnectAction(vs1, &GridView::mouseDown, this, &frmZST::vs1_MouseDown);
  resize(1100, 650);

  loadCommon(true);
  for (const char* name : kTrendChartTypeNames) cboZtypeModel.addItem(name);
  // Selecting the first name makes chartType() 0 when the window opens.
  cboZtypeModel.setText(kTrendChartTypeNames[0]);
}

int frmZST::chartType() const {
  // Matches the shown text against each item in turn, so text typed to match no item gives -1.
  for (int i = 0; i < cboZtypeModel.count(); ++i)
    if (cboZtypeModel.item(i) == cboZtypeModel.text()) return i;
  return -1;
}

void frmZST::Command1_Click() {
  // The stop check is handed on so FillTrendChart can end the run early; the caption changes only
  // when the fill reports success.
  RunHoldingButton(run_, Command1, [this](const std::function<bool()>& stopRequested) {
    std::string caption;
    if (FillTrendChart(cboSdateModel.text(), cboEdateModel.text(), chartType(), grid, caption, PreselRows,
                       stopRequested))
      Frame2->setTitle(QString::fromStdString(caption));
  });
}

void frmZST::Command2_Click() {
  ExportGridAsXls(grid);
}

void frmZST::vs1_MouseDown(int button, int row, int col) {
  // Button 2 opens the hide menu at the cursor, and only when the main window exists; button 1
  // marks the clicked cell.
  if (button == 2) {
    if (frmMain* main = frmMain::instance())
      main->popups->popup(main->popups->Menu_hide_vs_zst, grid, this, QCursor::pos());
  } else if (button == 1) {
    TogglePreselMark(grid, PreselRows, row, col);
  }
}

void frmZST::closeEvent(QCloseEvent* event) {
  run_.windowClosing();
  AnalysisWindow::closeEvent(event);
}

}  // namespace ssq
