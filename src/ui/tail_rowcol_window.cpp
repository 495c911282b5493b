/*
 * The tail row/column chart window: one combo picks a layout from TailLayoutNames, another picks
 * ball order, and Command1 fills the grid through the core's FillRowColChart, putting its caption
 * on Frame2. Command2 shows the layouts' help text.
 */
#include "ui/tail_rowcol_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "charts/tail_rowcol_chart.h"
#include "platform/desktop/desktop.h"
#include "ui/action_guard.h"
#include "ui/issue_range_input.h"

namespace ssq {

frmWeiHangLie::frmWeiHangLie(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 尾数行列图"), QStringLiteral("分析结果"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  auto* row = conditions();
  row->addWidget(new QLabel(QStringLiteral("走势图类型:"), Frame1));
  cboZtype = new QComboBox(Frame1);
  cboHM = new QComboBox(Frame1);
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  Command2 = new QPushButton(QStringLiteral("帮助"), Frame1);
  row->addWidget(cboZtype);
  row->addWidget(cboHM);
  row->addWidget(Command1);
  row->addWidget(Command2);
  row->addStretch(1);
  // The combo's indexes follow the order of TailLayoutNames, and they are what FillRowColChart
  // receives.
  for (const auto& name : TailLayoutNames()) cboZtype->addItem(QString::fromStdString(name));
  cboHM->addItem(QStringLiteral("大小顺序"));
  cboHM->addItem(QStringLiteral("出球顺序"));
  ConnectAction(Command1, &QPushButton::clicked, this, &frmWeiHangLie::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmWeiHangLie::Command2_Click);
  loadCommon(false);
  SetDefaultStart(cboSdateModel, cboEdateModel, 59);
  cboZtype->setCurrentIndex(0);
  cboHM->setCurrentIndex(0);
}

void frmWeiHangLie::Command1_Click() {
  FillRowColChart(cboZtype->currentIndex());
}

void frmWeiHangLie::Command2_Click() {
  ShowTip(TailLayoutHelpText());
}

void frmWeiHangLie::FillRowColChart(int layoutIndex) {
  long long start = 0, end = 0;
  // An unreadable range leaves grid and caption unchanged.
  if (!ReadIssueRange(cboSdateModel, cboEdateModel, start, end)) return;
  // Index 1 is draw order; anything else is size order.
  const BallOrder order = cboHM->currentIndex() == 1 ? BallOrder::Drawn : BallOrder::Size;
  std::string caption;
  // Qualified to call the core function, not this member; the frame caption changes only on
  // success.
  if (ssq::FillRowColChart(layoutIndex, order, start, end, grid, caption))
    Frame2->setTitle(QString::fromStdString(caption));
}

}  // namespace ssq
