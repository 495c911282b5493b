/*
 * Builds a window with two frames, each holding count lists, a read-only amount box and a
 * calculate button. The banker-and-drag frame offers banker counts 1 to 5 and drag and blue counts
 * 1 to 16. The multiple frame offers red counts 1 to 33 and blue counts 1 to 16. Each button turns
 * the lists' positions into counts and passes them to a cost function from the calculators, which
 * writes the amount as text. The box changes only when that function returns true.
 */
#include "ui/bet_cost_calculator_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "stats/calculators.h"
#include "ui/action_guard.h"

namespace ssq {

namespace {
// A list of the counts 1..last after its caption in the next row of the frame; item 1 shown.
QComboBox* countList(QGridLayout* grid, QWidget* parent, const QString& caption, int last) {
  // rowCount() is one past the last used row, so each call puts its caption and list on a fresh
  // row below the earlier ones.
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(caption, parent), row, 0);
  auto* box = new QComboBox(parent);
  for (int i = 1; i <= last; ++i) box->addItem(QString::number(i));
  box->setCurrentIndex(0);
  grid->addWidget(box, row, 1);
  return box;
}

QLineEdit* amount(QGridLayout* grid, QWidget* parent) {
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(QStringLiteral("金额："), parent), row, 0);
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  grid->addWidget(box, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("元"), parent), row, 2);
  return box;
}

// The count an item of a list stands for.
int countOf(const QComboBox* box) {
  // The items run 1..last in order, so index 0 stands for 1; for example, the third item, at index
  // 2, gives 3.
  return box->currentIndex() + 1;
}
}  // namespace

frmDFjishuan::frmDFjishuan(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 胆拖|复式金额计算器"));
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(QStringLiteral("胆拖金额计算"), this);
  auto* g1 = new QGridLayout(Frame1);
  CBOdan = countList(g1, Frame1, QStringLiteral("胆码个数："), 5);
  CBOtuo = countList(g1, Frame1, QStringLiteral("拖码个数："), 16);
  CBOblue = countList(g1, Frame1, QStringLiteral("蓝球个数："), 16);
  LBLdtJG = amount(g1, Frame1);
  Command1 = new QPushButton(QStringLiteral("计算"), Frame1);
  g1->addWidget(Command1, g1->rowCount(), 1);
  outer->addWidget(Frame1);
  Frame2 = new QGroupBox(QStringLiteral("复式金额计算"), this);
  auto* g2 = new QGridLayout(Frame2);
  cboHong = countList(g2, Frame2, QStringLiteral("红球个数："), 33);
  cboFblue = countList(g2, Frame2, QStringLiteral("蓝球个数："), 16);
  txtFjg = amount(g2, Frame2);
  Command2 = new QPushButton(QStringLiteral("计算"), Frame2);
  g2->addWidget(Command2, g2->rowCount(), 1);
  outer->addWidget(Frame2);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmDFjishuan::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmDFjishuan::Command2_Click);
}

void frmDFjishuan::Command1_Click() {
  std::string result;
  // On a false return the amount shown before stays in the box.
  if (BankerDragCost(countOf(CBOdan), countOf(CBOtuo), countOf(CBOblue), result))
    LBLdtJG->setText(QString::fromStdString(result));
}

void frmDFjishuan::Command2_Click() {
  std::string result;
  if (MultipleCost(countOf(cboHong), countOf(cboFblue), result))
    txtFjg->setText(QString::fromStdString(result));
}

}  // namespace ssq
