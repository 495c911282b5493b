#pragma once
#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QLineEdit;
class QPushButton;

namespace ssq {

// Follow statistics of typed red numbers, split into groups of one, two or three.
class frmHongHaomaGens : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmHongHaomaGens(QWidget* parent = nullptr);
  void Command1_Click();

  QLineEdit* txtHM;
  QComboBox* cboN;
  QPushButton* Command1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
