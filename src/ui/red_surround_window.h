#pragma once
#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace ssq {

// " 18码围红": the red surround numbers of every draw of the chosen range and of the next issue.
class frm18MaWeiHong : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frm18MaWeiHong(QWidget* parent = nullptr);

  // "围红推荐": the run, with its progress in frmMsg; the button is disabled until it ends.
  void Command1_Click();
  // "复制号码": the selected cells to the clipboard.
  void m_fz181_Click();

  QPushButton* Command1 = nullptr;
  QFrame* frmMsg = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* LBLmsg = nullptr;
  QMenu* m_fz18 = nullptr;  // "复制号码1"
  QAction* m_fz181 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildProgressFrame();
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
