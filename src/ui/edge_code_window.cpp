/*
 * Builds four fixed lists of edge options and a run button above the grid. A run parses both
 * issues with Val, clamps them into int with SaturateCast, and packs them with the four list
 * positions into an EdgeChoice. It then titles the result frame from EdgeResultCaption and calls
 * RunEdgeAnalysis on the grid. A later right click reads that title back, and the main window's
 * copy menu opens only when EdgeCopyMenuOffered accepts it.
 */
#include "ui/edge_code_window.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/issue_lists.h"
#include "platform/text/vb.h"
#include "stats/edge_code_analysis.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"

namespace ssq {

namespace {
QComboBox* addList(QHBoxLayout* row, QWidget* parent, const QString& caption,
                   const std::vector<std::string>& items) {
  row->addWidget(new QLabel(caption, parent));
  auto* box = new QComboBox(parent);
  for (const auto& item : items) box->addItem(QString::fromStdString(item));
  // Index 0 is preselected, so a run reads a position from each list even if the user never
  // touched it.
  box->setCurrentIndex(0);
  row->addWidget(box);
  return box;
}
}  // namespace

frmBianMa::frmBianMa(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 红球边码统计分析"), QString::fromUtf8(kEdgeFirstCaption), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  auto* row = conditions();
  cboZtype = addList(row, Frame1, QStringLiteral("边码期数:"), EdgeDistanceItems());
  CBOBN = addList(row, Frame1, QStringLiteral("边码间隔:"), EdgeIntervalItems());
  CBOBMXT = addList(row, Frame1, QStringLiteral("形态:"), EdgeSideItems());
  CBOHMSX = addList(row, Frame1, QStringLiteral("顺序:"), EdgeOrderItems());
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  row->addWidget(Command1);
  row->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmBianMa::Command1_Click);
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) { vs1_MouseDown(button); });

  loadCommon(false);
  // Here StartIssueFor gets 29 as its count argument, where the other windows pass 60.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 29));
}

void frmBianMa::Command1_Click() {
  EdgeChoice c;
  c.startIssue = SaturateCast<int>(Val(cboSdateModel.text()));
  c.endIssue = SaturateCast<int>(Val(cboEdateModel.text()));
  c.distanceIndex = cboZtype->currentIndex();
  c.intervalIndex = CBOBN->currentIndex();
  c.sideIndex = CBOBMXT->currentIndex();
  c.orderIndex = CBOHMSX->currentIndex();
  // The title is set before the run because vs1_MouseDown later decides from it whether to offer
  // the copy menu.
  Frame2->setTitle(QString::fromStdString(EdgeResultCaption(c)));
  RunEdgeAnalysis(grid, c);
}

void frmBianMa::vs1_MouseDown(int button) {
  if (button != 2 || !EdgeCopyMenuOffered(Frame2->title().toStdString())) return;
  if (frmMain* main = frmMain::instance())
    main->popups->popup(main->popups->m_fzhm1, grid, this, QCursor::pos());
}

}  // namespace ssq
