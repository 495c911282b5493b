/*
 * Adds a run button to the shared issue-range frame and a copy menu to the result grid, then
 * preselects a start issue for the latest end issue. A run disables the button, and a RunRestore
 * with a re-enabling callback turns it back on. The grid is filled from RunBlueSurround only when
 * the result is marked ok. Button 2 opens the copy menu once the grid has at least two rows.
 */
#include "ui/blue_surround_window.h"

#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "common/grid_copies.h"
#include "common/issue_lists.h"
#include "formulas/blue_surround.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/run_guard.h"

namespace ssq {

frmWeiLan::frmWeiLan(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 智能围蓝"),
                     QStringLiteral("智能围蓝结果(选择号码点鼠标右键可进行复制)"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("围蓝"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addStretch(1);

  m_fz1 = new QMenu(QStringLiteral("复制号码1"), this);
  m_fz1->setObjectName("m_fz1");
  m_fz = m_fz1->addAction(QStringLiteral("复制号码"));
  m_fz->setObjectName("m_fz");
  ConnectAction(m_fz, &QAction::triggered, this, &frmWeiLan::m_fz_Click);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmWeiLan::Command1_Click);
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    if (grid.rows() >= 2 && button == 2) m_fz1->exec(QCursor::pos());
  });
  resize(800, 650);

  loadCommon(false);
  // The start issue comes from StartIssueFor on the end list and its text after loading, with 60
  // as its count argument.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 60));
}

void frmWeiLan::Command1_Click() {
  Command1->setEnabled(false);
  RunRestore idle(this, [this] { Command1->setEnabled(true); });
  const BlueSurround result = RunBlueSurround(cboSdateModel.text(), cboEdateModel.text());
  if (result.ok) FillBlueSurroundGrid(result, grid);
}

void frmWeiLan::m_fz_Click() {
  CopyGridSelection(grid);
}

}  // namespace ssq
