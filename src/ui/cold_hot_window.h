#pragma once
#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QPushButton;

namespace ssq {

// Cold/hot statistics: each draw's numbers by their rank in the draws before it.
class frmLengRe : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmLengRe(QWidget* parent = nullptr);
  void Command1_Click();

  ListModel cboFxqsModel;
  QComboBox* cboFxqs;
  QPushButton* Command1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
