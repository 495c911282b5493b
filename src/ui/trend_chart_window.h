#pragma once
#include <string>

#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QCloseEvent;
class QPushButton;

namespace ssq {

// The regular trend chart of the red numbers, with pre-selection rows and hit rates.
class frmZST : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmZST(QWidget* parent = nullptr);
  void Command1_Click();
  void Command2_Click();
  void vs1_MouseDown(int button, int row, int col);
  // The selected chart, 0..7; -1 when the list shows no item of its own.
  int chartType() const;

  ListModel cboZtypeModel;
  QComboBox* cboZtype = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  // Row numbers of the pre-selection rows of the last run, "51,52,53".
  std::string PreselRows;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
