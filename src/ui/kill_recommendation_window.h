#pragma once
#include "learning/kill_recommendation.h"
#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;

namespace ssq {

// The kill recommendation: the back-test of the current kill formula set over the chosen range, kill
// learning ("智能学习") and the learning records ("历史记录").
class frmSHAMA : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmSHAMA(QWidget* parent = nullptr);

  // Sets the end list to endIssue and the start list periods - 1 entries further down, then back-tests.
  void CallCommand1(int endIssue, int periods);
  // "杀号推荐": the back-test.
  void Command1_Click();
  // "智能学习": the settings dialog, then kill learning when it was confirmed.
  void Command2_Click();
  // "历史记录": the learning records, modeless.
  void Command3_Click();

  // The kill-learning run that "智能学习" starts; tests put their own in its place.
  KillLearnRun learnRun;

  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* frmMsg = nullptr;
  QLabel* LBLmsg = nullptr;
  // The kill-learning settings as last read (the kill index follows the shown set).
  KillLearnSettings settings;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildProgressFrame();
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
