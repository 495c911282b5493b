/*
 * Builds the kill recommendation window on AnalysisWindow: three buttons in the conditions row and
 * a hidden progress frame. The back-test runs RunKillBacktest over the issue range and fills the
 * grid. Learning first opens the settings dialog modally. It then runs learnRun with a progress
 * callback that updates a label and reports a closed window, and afterwards back-tests again.
 * CallCommand1 lets another window set the range and start a back-test. The RunGuard member stops
 * runs from nesting and records the window's close.
 */
#include "ui/kill_recommendation_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/issue_lists.h"
#include "learning/kill_learning.h"
#include "platform/desktop/desktop.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/kill_records_window.h"
#include "ui/kill_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/progress_frame.h"
#include "ui/window_registry.h"

namespace ssq {

namespace {

// The kill-learning run of "智能学习": the hit table brought up to date, the search, its writes to tDs
// and tSrecord. The run ends unwritten once the window has gone.
KillLearnResult RunKillLearningSearch(const std::string& endText, const KillLearnProgress& progress) {
  // gone latches: after the window's callback has once returned false, progress is no longer
  // called, and stopRequested keeps reporting the stop.
  bool gone = false;
  KillLearnHooks hooks;
  hooks.progress = [&](const std::string& text) { gone = gone || !progress(text); };
  hooks.stopRequested = [&] { return gone; };
  KillLearnOutcome out = RunKillLearning(endText, hooks);
  // Only the outcome and the learned period count leave this function.
  return {out.end, out.settings.periods};
}

}  // namespace

frmSHAMA::frmSHAMA(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 杀码推荐"), QStringLiteral("杀码统计结果(注意：概率降低请重新学习)"),
                     parent),
      learnRun(RunKillLearningSearch) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("杀号推荐"), Frame1);
  Command2 = new QPushButton(QStringLiteral("智能学习"), Frame1);
  Command3 = new QPushButton(QStringLiteral("历史记录"), Frame1);
  Label3 = new QLabel(Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Command2);
  conditions()->addWidget(Command3);
  conditions()->addWidget(Label3, 1);
  buildProgressFrame();
  ConnectAction(Command1, &QPushButton::clicked, this, &frmSHAMA::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmSHAMA::Command2_Click);
  ConnectAction(Command3, &QPushButton::clicked, this, &frmSHAMA::Command3_Click);
  // Only a right press (2) opens the popup at the cursor, and only while the main window exists.
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    if (button != 2) return;
    if (frmMain* main = frmMain::instance())
      main->popups->popup(main->popups->shama_bgfz, grid, this, QCursor::pos());
  });
  resize(1100, 650);

  // The flag starts false, so a learning run starts only when the settings dialog is confirmed.
  ShamaXuexiOK = false;
  loadCommon(false);
  const std::string newest = cboEdateModel.text();
  // The start issue defaults to 60 issues back from the newest. Stored settings replace that with
  // their period count; a failed read shows a tip and keeps 60.
  cboSdateModel.setText(StartIssueFor(cboEdateModel, newest, 60));
  if (ReadKillLearnSettings(settings))
    cboSdateModel.setText(StartIssueFor(cboEdateModel, newest, settings.periods));
  else
    ShowTip("读取参数出错！");
}

void frmSHAMA::buildProgressFrame() {
  const ProgressFrame progress = BuildProgressFrame(this, QStringLiteral("正在学习中......."));
  frmMsg = progress.frame;
  LBLmsg = progress.value;
  // Index 1 places the progress frame right after the layout's first item. The cast needs the
  // window's layout to be a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, frmMsg);
}

void frmSHAMA::CallCommand1(int endIssue, int periods) {
  const std::string end = std::to_string(endIssue);
  cboEdateModel.setText(end);
  cboSdateModel.setText(StartIssueFor(cboEdateModel, end, periods));
  Command1_Click();
}

void frmSHAMA::Command1_Click() {
  KillBacktest t = RunKillBacktest(cboSdateModel.text(), cboEdateModel.text());
  if (!t.ok) return;
  // The back-test's settings replace the stored copy, so later reads follow the set now shown.
  settings = t.settings;
  Frame2->setTitle(QString::fromStdString(t.caption));
  FillKillGrid(t, grid);
}

void frmSHAMA::Command2_Click() {
  if (run_.running()) return;
  openModal<frmSHAMAxuexi>(this);
  // The dialog is modal. ShamaXuexiOK is true only if the user confirmed it and the save
  // succeeded. An empty learnRun also skips the run.
  if (!ShamaXuexiOK || !learnRun) return;

  RunGuard::Scope scope(run_);
  frmMsg->show();
  Command2->setEnabled(false);
  RunRestore idle(this, [this] {
    frmMsg->hide();
    Command2->setEnabled(true);
  });
  LBLmsg->setText(QStringLiteral("准备数据中，首次运行较慢"));
  // Returning false once the window is closed makes RunKillLearningSearch latch a stop.
  const KillLearnResult result = learnRun(cboEdateModel.text(), [this](const std::string& text) {
    if (run_.closed()) return false;
    LBLmsg->setText(QString::fromStdString(text));
    return true;
  });
  // The progress frame is hidden and the button re-enabled before the close check, so the restore
  // runs on both paths.
  idle.now();
  if (run_.closed()) return;
  // A stopped run shows nothing more. A stored run moves the start to the learned period count.
  // Any other outcome back-tests the unchanged range.
  if (result.outcome == KillLearnEnd::Stopped) return;
  if (result.outcome == KillLearnEnd::Stored)
    cboSdateModel.setText(StartIssueFor(cboEdateModel, cboEdateModel.text(), result.periods));
  Command1_Click();
}

void frmSHAMA::Command3_Click() {
  openWindow<frmSHAMAxxjl>();
}

void frmSHAMA::closeEvent(QCloseEvent* event) {
  // A run is told to stop; a new window opens meanwhile if asked for.
  run_.windowClosing();
  // The close is accepted at once; a running learning pass sees the closed flag at its next
  // progress call.
  event->accept();
}

}  // namespace ssq
