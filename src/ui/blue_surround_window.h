#pragma once
#include "ui/analysis_window.h"

class QAction;
class QMenu;
class QPushButton;

namespace ssq {

// " 智能围蓝": candidate blue balls of every draw of the chosen range and of the next issue.
class frmWeiLan : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmWeiLan(QWidget* parent = nullptr);

  // "围蓝": the run; the grid changes only when it gets through its checks.
  void Command1_Click();
  // "复制号码": the selected cells to the clipboard.
  void m_fz_Click();

  QPushButton* Command1 = nullptr;
  QMenu* m_fz1 = nullptr;  // "复制号码1"
  QAction* m_fz = nullptr;
};

}  // namespace ssq
