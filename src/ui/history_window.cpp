/*
 * Sets up the draw history window on top of AnalysisWindow: the issue range from the shared issue
 * lists, plus two optional range filters, each a checkbox with from and to boxes. One filter is on
 * the jackpot and one on the number of first-prize bets. The query button gathers every condition
 * into a DrawHistoryFilter, and QueryDrawHistory fills the grid. The window title changes to the
 * caption it returns only when it reports success.
 */
#include "ui/history_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/draw_history.h"
#include "ui/action_guard.h"

namespace ssq {

frmHistory::frmHistory(QWidget* parent)
    : AnalysisWindow(
          QStringLiteral(" 开奖历史数据"),
          QStringLiteral("查询结果 下期奖池列蓝色表示奖池大于2亿  返奖比例蓝色表示返奖比例大于等于50% "),
          parent) {
  Frame1->setTitle(QStringLiteral("查询条件"));
  grid.setFontName("宋体");
  auto* row = conditions();
  CHKjc = new QCheckBox(QStringLiteral("奖池>="), Frame1);
  txtJCs = new QLineEdit(Frame1);
  txtJCe = new QLineEdit(Frame1);
  chkYD = new QCheckBox(QStringLiteral("一等注数>="), Frame1);
  txtYDs = new QLineEdit(Frame1);
  txtYDe = new QLineEdit(Frame1);
  Command1 = new QPushButton(QStringLiteral("查询"), Frame1);
  // Jackpots run to ten digits (yuan), first prizes to a few; room for them as typed, full-width too.
  const auto fitDigits = [](QLineEdit* box, int digits) {
    // The width is the advance of a run of '0' glyphs in the box's own font plus 16 pixels for
    // frame and margin. With 10 digits, a ten-digit jackpot fits without scrolling.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 16);
  };
  fitDigits(txtJCs, 10);
  fitDigits(txtJCe, 10);
  fitDigits(txtYDs, 4);
  fitDigits(txtYDe, 4);
  row->addWidget(CHKjc);
  row->addWidget(txtJCs);
  row->addWidget(new QLabel(QStringLiteral("<="), Frame1));
  row->addWidget(txtJCe);
  row->addWidget(chkYD);
  row->addWidget(txtYDs);
  row->addWidget(new QLabel(QStringLiteral("<="), Frame1));
  row->addWidget(txtYDe);
  row->addWidget(Command1);
  row->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmHistory::Command1_Click);
  loadCommon(true);
}

void frmHistory::Command1_Click() {
  DrawHistoryFilter f;
  // Every text goes into the filter exactly as typed, and the checkboxes are passed as flags; this
  // method does no parsing.
  f.startIssue = cboSdateModel.text();
  f.endIssue = cboEdateModel.text();
  f.byJackpot = CHKjc->isChecked();
  f.jackpotFrom = txtJCs->text().toStdString();
  f.jackpotTo = txtJCe->text().toStdString();
  f.byFirstPrize = chkYD->isChecked();
  f.firstPrizeFrom = txtYDs->text().toStdString();
  f.firstPrizeTo = txtYDe->text().toStdString();
  std::string caption;
  // On failure the window keeps its previous title.
  if (QueryDrawHistory(f, grid, caption)) setWindowTitle(QString::fromStdString(caption));
}

}  // namespace ssq
