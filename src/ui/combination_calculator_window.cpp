/*
 * Shows two edit boxes preset to 33 and 6, a read-only result box, and buttons to calculate or
 * close. Calculate passes both texts unparsed to ComputeCombinations. The text it writes is shown
 * only when that call returns true, so rejected input leaves the earlier result.
 */
#include "ui/combination_calculator_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "stats/calculators.h"
#include "ui/action_guard.h"

namespace ssq {

frmMtoN::frmMtoN(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 排列组合计算器"));
  auto* outer = new QVBoxLayout(this);
  auto* first = new QHBoxLayout;
  txtM = new QLineEdit(QStringLiteral("33"), this);
  txtN = new QLineEdit(QStringLiteral("6"), this);
  first->addWidget(txtM);
  first->addWidget(new QLabel(QStringLiteral("选"), this));
  first->addWidget(txtN);
  outer->addLayout(first);
  auto* second = new QHBoxLayout;
  LBLJG = new QLineEdit(this);
  LBLJG->setReadOnly(true);
  second->addWidget(new QLabel(QStringLiteral("="), this));
  second->addWidget(LBLJG, 1);
  outer->addLayout(second);
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("计算"), this);
  Command2 = new QPushButton(QStringLiteral("退出"), this);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  outer->addLayout(buttons);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmMtoN::Command1_Click);
  // The exit button is connected straight to QWidget::close, with no handler of its own.
  ConnectAction(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmMtoN::Command1_Click() {
  std::string result;
  if (ComputeCombinations(txtM->text().toStdString(), txtN->text().toStdString(), result))
    LBLJG->setText(QString::fromStdString(result));
}

}  // namespace ssq
