/*
 * Builds the kill-learning records window: a grid view over its own Grid, filled by
 * LoadKillRecords, and buttons to restore or leave. Restoring reads the record id from the grid's
 * selected row and puts that record back through RestoreKillRecord. It then hands the record's end
 * issue and period count to the kill recommendation window's CallCommand1.
 */
#include "ui/kill_records_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "learning/kill_records.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/kill_recommendation_window.h"
#include "ui/window_registry.h"

namespace ssq {

frmSHAMAxxjl::frmSHAMAxxjl(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 杀号学习记录"));
  Frame2 = new QGroupBox(this);
  auto* inner = new QVBoxLayout(Frame2);
  vs1 = new GridView(grid, Frame2);
  inner->addWidget(vs1);
  Label1 = new QLabel(QStringLiteral("提示: 选中某条记录后，点击还原可以还原到选中的设置"), this);
  Command1 = new QPushButton(QStringLiteral("还原记录"), this);
  Command2 = new QPushButton(QStringLiteral("退出"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label1);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame2, 1);
  layout->addLayout(buttons);
  resize(800, 420);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmSHAMAxxjl::Command1_Click);
  // Exit only closes this window; nothing is saved.
  ConnectAction(Command2, &QPushButton::clicked, this, &QWidget::close);
  LoadKillRecords(grid);
}

void frmSHAMAxxjl::Command1_Click() {
  long long id = 0;
  // Without an id at the selected row, nothing is restored.
  if (!KillRecordIdAt(grid, grid.RowSel(), id)) return;
  KillRecordReplay replay;
  if (!RestoreKillRecord(id, replay)) return;
  frmSHAMA* kill = findWindow<frmSHAMA>();
  // An open kill recommendation window is reused; one is opened only when none exists.
  if (!kill) kill = openWindow<frmSHAMA>();
  kill->CallCommand1(replay.endIssue, replay.periods);
}

}  // namespace ssq
