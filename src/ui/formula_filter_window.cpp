/*
 * Filters and counts over the formula statistics window's results. FormulaStatsWindow supplies
 * that window and creates it when the registry slot is empty, so this window can read its grid and
 * shown inputs even when it was never opened. The five threshold filters share runFilter, which
 * passes the kind, threshold text and statistics data to RunWindowFilter and writes the results
 * into this window's grid and both group titles. The count fills the same grid, and the export
 * writes it out. A right click on the grid pops up the copy menu.
 */
#include "ui/formula_filter_window.h"

#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/grid_copies.h"
#include "common/grid_export.h"
#include "formulas/formula_filters.h"
#include "formulas/formula_number_count.h"
#include "platform/text/typed_text.h"
#include "ui/action_guard.h"
#include "ui/formula_stats_window.h"
#include "ui/grid_view.h"
#include "ui/window_registry.h"

namespace ssq {

frmShaHao& FormulaStatsWindow() {
  auto& slot = windowSlot<frmShaHao>();
  // A new statistics window is created only when the slot holds none. It is not shown here, and
  // WA_DeleteOnClose makes closing it delete it.
  if (!slot) {
    slot = new frmShaHao;
    slot->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *slot;
}

frmShaHaoYLSX::frmShaHaoYLSX(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 筛选条件"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  Frame1 = new QGroupBox(QStringLiteral("操作"), this);
  auto* row = new QHBoxLayout(Frame1);
  // Each helper adds its widget to the row at the moment of the call, so the order of the calls
  // below is the order on screen.
  auto button = [&](const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), Frame1);
    row->addWidget(b);
    return b;
  };
  // Each threshold box sits after a ">=" label and starts with the default text passed in, such as
  // "5" or "99.5".
  auto box = [&](const char* text) {
    row->addWidget(new QLabel(QStringLiteral(">="), Frame1));
    auto* e = new QLineEdit(QString::fromUtf8(text), Frame1);
    e->setMaximumWidth(60);
    row->addWidget(e);
    return e;
  };
  Command1 = button("当前>最大遗漏");
  Command3 = button("当前遗漏次数");
  txtYLCS = box("5");
  Command5 = button("当前>最大连出");
  Command6 = button("当前连出");
  txtLC = box("5");
  // An empty label separates the streak controls from the probability controls.
  row->addWidget(new QLabel(Frame1));
  Command7 = button("出现概率");
  txtGL = box("99.5");
  Command4 = button("统计号码次数");
  Command2 = button("导出结果");
  row->addStretch(1);
  outer->addWidget(Frame1);

  Frame2 = new QGroupBox(QStringLiteral("公式筛选结果"), this);
  auto* inner = new QVBoxLayout(Frame2);
  grid.setFontName("宋体");
  vs1 = new GridView(grid, Frame2);
  inner->addWidget(vs1);
  outer->addWidget(Frame2, 1);

  f_mz = new QMenu(QStringLiteral("复制"), this);
  AddMenuAction(f_mz, QStringLiteral("复制号码"), this, [this] {
    CopyGridSelection(grid);
  })->setObjectName("m_ylsx_fz");
  AddMenuAction(f_mz, QStringLiteral("复制成条件格式"), this, [this] {
    CopyGridSelectionAsConditions(grid);
  })->setObjectName("m_fuzito500");

  ConnectAction(Command1, &QPushButton::clicked, this, &frmShaHaoYLSX::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmShaHaoYLSX::Command2_Click);
  ConnectAction(Command3, &QPushButton::clicked, this, &frmShaHaoYLSX::Command3_Click);
  ConnectAction(Command4, &QPushButton::clicked, this, &frmShaHaoYLSX::Command4_Click);
  ConnectAction(Command5, &QPushButton::clicked, this, &frmShaHaoYLSX::Command5_Click);
  ConnectAction(Command6, &QPushButton::clicked, this, &frmShaHaoYLSX::Command6_Click);
  ConnectAction(Command7, &QPushButton::clicked, this, &frmShaHaoYLSX::Command7_Click);
  // GridView numbers the right button 2.
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    if (button == 2) f_mz->popup(QCursor::pos());
  });

  grid.setRows(0);
  const frmShaHao& stats = FormulaStatsWindow();
  // The title shows the end issue of the last finished statistics run. When no run has set
  // shown.end, it falls back to the digits of the statistics window's typed end issue.
  Frame1->setTitle(QStringLiteral("截至期号：") +
                   QString::fromStdString(stats.shown.end.empty() ? TypedNumbers(stats.cboEdateModel.text())
                                                                  : stats.shown.end));
  resize(1050, 620);
}

void frmShaHaoYLSX::runFilter(int kind, const QLineEdit* threshold) {
  frmShaHao& stats = FormulaStatsWindow();
  std::string f1, f2;
  // Filters compared against the longest omission or streak get no box and receive an empty
  // threshold. On failure both titles keep their old text.
  if (!RunWindowFilter(static_cast<WindowFilter>(kind), threshold ? threshold->text().toStdString() : "",
                       stats.grid, stats.shown.end, stats.shown.where, stats.shown.num, grid, f1, f2))
    return;
  Frame1->setTitle(QString::fromStdString(f1));
  Frame2->setTitle(QString::fromStdString(f2));
}

void frmShaHaoYLSX::Command1_Click() {
  // The enum goes through int here and back to WindowFilter in runFilter.
  runFilter(static_cast<int>(WindowFilter::OmissionAboveLongest), nullptr);
}
void frmShaHaoYLSX::Command3_Click() {
  runFilter(static_cast<int>(WindowFilter::OmissionAtLeast), txtYLCS);
}
void frmShaHaoYLSX::Command5_Click() {
  runFilter(static_cast<int>(WindowFilter::StreakAboveLongest), nullptr);
}
void frmShaHaoYLSX::Command6_Click() {
  runFilter(static_cast<int>(WindowFilter::StreakAtLeast), txtLC);
}
void frmShaHaoYLSX::Command7_Click() {
  runFilter(static_cast<int>(WindowFilter::Probability), txtGL);
}

void frmShaHaoYLSX::Command4_Click() {
  const FormulaNumberCount c = CountFormulaNumbers(grid, FormulaStatsWindow().shown.end);
  // The caption is shown whenever one comes back, even if the count failed. The grid is refilled
  // only on success.
  if (!c.frame1Caption.empty()) Frame1->setTitle(QString::fromStdString(c.frame1Caption));
  if (c.ok) FillFormulaCountGrid(c, grid);
}

void frmShaHaoYLSX::Command2_Click() {
  ExportGridAsXls(grid);
}

}  // namespace ssq
