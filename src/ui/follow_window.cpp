/*
 * Builds the follow-statistics window on top of AnalysisWindow by adding a number box, a
 * group-mode combo and an analyse button to the shared conditions row. A click checks the typed
 * numbers and both issue numbers, then runs AnalyseFollow into grid while RunHoldingButton holds
 * the button. Closing the window first tells run_, whose callback passes the window to
 * forgetWindow, and the run_ guard decides when that happens if a run is still going.
 */
#include "ui/follow_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/issue_lists.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"
#include "stats/follow_statistics.h"
#include "ui/action_guard.h"

namespace ssq {

frmHongHaomaGens::frmHongHaomaGens(QWidget* parent)
    : AnalysisWindow(
          QStringLiteral("号码跟随统计"),
          QStringLiteral("号码跟随统计,分解任意输入的号码为1码，2码，3码的命中走势图，全码为您输入的所"
                         "有号码的命中个数"),
          parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  auto* row = conditions();
  txtHM = new QLineEdit(Frame1);
  txtHM->setMinimumWidth(220);
  cboN = new QComboBox(Frame1);
  for (const auto& item : FollowModeItems()) cboN->addItem(QString::fromStdString(item));
  cboN->setCurrentIndex(0);
  // The numbers and the group size come before the issue lists.
  row->insertWidget(0, new QLabel(QStringLiteral("输入号码："), Frame1));
  row->insertWidget(1, txtHM);
  row->insertWidget(2, cboN);
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  row->addWidget(Command1);
  row->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmHongHaomaGens::Command1_Click);

  loadCommon(false);
  // The start issue comes from the end issue's list and text, so this must follow loadCommon,
  // which fills them.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), 29));
}

void frmHongHaomaGens::Command1_Click() {
  const std::string s = Trim(txtHM->text().toStdString());
  // When the input is refused, the tip gives FollowRefusal's reason and focus goes back to the
  // box. Nothing is run.
  if (!FollowInputValid(s)) {
    ShowTip(FollowRefusal(s));
    txtHM->setFocus();
    return;
  }
  int start = 0, end = 0;
  // Both issue texts must parse as whole numbers. If either fails, the run stops before it starts.
  if (!ParseLong(cboSdateModel.text(), start) || !ParseLong(cboEdateModel.text(), end)) {
    ShowTip("请输入正确的期号！");
    return;
  }
  // Events run between the draws: the button waits, and a window closed meanwhile goes after the run.
  RunHoldingButton(run_, Command1, [&](const std::function<bool()>&) {
    // The callable passed in to the body is never called here. s, start and end are captured by
    // reference from this method's frame.
    AnalyseFollow(grid, start, end, s, cboN->currentIndex());
  });
}

void frmHongHaomaGens::closeEvent(QCloseEvent* event) {
  // run_ learns of the close before the event is accepted.
  run_.windowClosing();
  event->accept();
}

}  // namespace ssq
