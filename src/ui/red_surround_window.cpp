/*
 * The red-surround window: picks an issue range (default start 30 issues before the end), runs
 * RunRedSurround with a progress frame, and fills the grid with the result. run_ keeps the button
 * disabled and ignores clicks during a run; a window closed mid-run stops the run through its
 * progress callback and is deleted after it returns. A right-click on a filled grid offers copying
 * the selection.
 */
#include "ui/red_surround_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/grid_copies.h"
#include "common/issue_lists.h"
#include "formulas/red_surround.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/progress_frame.h"
#include "ui/window_registry.h"

namespace ssq {

frm18MaWeiHong::frm18MaWeiHong(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 18码围红"),
                     QStringLiteral("围红推荐结果(选择号码点鼠标右键可进行复制)"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("围红推荐"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addStretch(1);
  buildProgressFrame();

  m_fz18 = new QMenu(QStringLiteral("复制号码1"), this);
  m_fz18->setObjectName("m_fz18");
  m_fz181 = m_fz18->addAction(QStringLiteral("复制号码"));
  m_fz181->setObjectName("m_fz181");
  ConnectAction(m_fz181, &QAction::triggered, this, &frm18MaWeiHong::m_fz181_Click);
  ConnectAction(Command1, &QPushButton::clicked, this, &frm18MaWeiHong::Command1_Click);
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    // Only with at least two rows and button 2 (the right button).
    if (grid.rows() >= 2 && button == 2) m_fz18->exec(QCursor::pos());
  });
  resize(1100, 650);

  loadCommon(false);
  // Start issue derived from the end issue, 30 issues back.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 30));
}

void frm18MaWeiHong::buildProgressFrame() {
  const ProgressFrame progress = BuildProgressFrame(this, QStringLiteral("正在计算中......."));
  frmMsg = progress.frame;
  Label5 = progress.caption;
  Label4 = progress.done;
  LBLmsg = progress.value;
  // Inserted second in the window's layout, which must be a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, frmMsg);
}

void frm18MaWeiHong::Command1_Click() {
  // A click during a run does nothing.
  if (run_.running()) return;
  RunGuard::Scope scope(run_);
  grid.setRows(0);
  Command1->setEnabled(false);
  // Runs on return or exception unless the window is gone.
  RunRestore idle(this, [this] {
    frmMsg->hide();
    Command1->setEnabled(true);
  });
  const RedSurround result =
      RunRedSurround(cboSdateModel.text(), cboEdateModel.text(), [this](const std::string& percent) {
        // Returning false asks the core to stop; the window is not touched.
        if (run_.closed()) return false;
        frmMsg->show();
        LBLmsg->setText(QString::fromStdString(percent));
        return true;
      });
  // Restores the idle state before the grid is filled, so the progress frame is hidden first.
  idle.now();
  if (run_.closed()) return;
  // A failed run leaves the grid empty.
  if (result.ok) FillRedSurroundGrid(result, grid);
}

void frm18MaWeiHong::m_fz181_Click() {
  CopyGridSelection(grid);
}

void frm18MaWeiHong::closeEvent(QCloseEvent* event) {
  // Must precede accept so a running window is kept alive and hidden.
  run_.windowClosing();
  event->accept();
}

}  // namespace ssq
