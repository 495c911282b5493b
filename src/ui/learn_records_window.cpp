/*
 * Builds the learning-records dialog. It shows a grid that LoadLearnRecords fills along with ids_,
 * and a restore button that maps the selected grid row back to a record id. Closing through "退出"
 * or Escape goes through reject, so nothing is restored.
 */
#include "ui/learn_records_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "learning/learn_records.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"

namespace ssq {

frmxxjl::frmxxjl(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" 学习记录"));
  auto* frame = new QGroupBox(this);
  auto* inner = new QVBoxLayout(frame);
  grid.setFontName("宋体");
  vs1 = new GridView(grid, frame);
  inner->addWidget(vs1);
  Command1 = new QPushButton(QStringLiteral("还原"), this);
  Command2 = new QPushButton(QStringLiteral("退出"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(QStringLiteral("提示: 点击还原可以还原到选中的设置"), this));
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);
  resize(760, 420);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmxxjl::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // Loading comes last, once the grid view exists, so the grid and ids_ are filled together.
  LoadLearnRecords(grid, ids_);
}

void frmxxjl::Command1_Click() {
  int r = grid.RowSel();
  // Row 0 is skipped, so data row r maps to ids_[r-1]. For example, selecting row 3 restores
  // ids_[2]. Any row outside 1..ids_.size() does nothing.
  if (r < 1 || r > static_cast<int>(ids_.size())) return;
  RestoreLearnRecord(ids_[static_cast<std::size_t>(r - 1)]);
}

}  // namespace ssq
