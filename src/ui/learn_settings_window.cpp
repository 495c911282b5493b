/*
 * Shows the banker-learning settings: the learn period count as text and the banker count as
 * choices 1胆 to 5胆, both prefilled from the current settings. "确定" hands both values to
 * SaveBankerSettings and closes with accept only when that reports success, so a refused value
 * keeps the dialog open. "取消" rejects without saving.
 */
#include "ui/learn_settings_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/banker_settings.h"
#include "learning/learn_records.h"
#include "ui/action_guard.h"

namespace ssq {

frmXUEXI::frmXUEXI(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" 智能学习设置"));
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  Text1 = new QLineEdit(frame);
  cboDMGS = new QComboBox(frame);
  Command1 = new QPushButton(QStringLiteral("确定"), frame);
  Command2 = new QPushButton(QStringLiteral("取消"), frame);
  grid->addWidget(new QLabel(QStringLiteral("学习期数:"), frame), 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("胆码个数:"), frame), 1, 0);
  grid->addWidget(cboDMGS, 1, 1);
  grid->addWidget(Command1, 2, 0);
  grid->addWidget(Command2, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);

  Text1->setText(QString::number(GetLearnPeriods()));
  // Item i-1 holds i bankers, so the stored count maps to index count-1. A count of 3 selects "3胆"
  // at index 2.
  for (int i = 1; i <= 5; ++i) cboDMGS->addItem(QString::number(i) + QStringLiteral("胆"));
  cboDMGS->setCurrentIndex(GetBankerCount() - 1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmXUEXI::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmXUEXI::Command1_Click() {
  // The text goes to SaveBankerSettings unparsed, and that call decides whether it is acceptable.
  // Index 0 means one banker, hence the +1.
  if (SaveBankerSettings(Text1->text().toStdString(), cboDMGS->currentIndex() + 1)) accept();
}

}  // namespace ssq
