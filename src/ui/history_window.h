#pragma once
#include "ui/analysis_window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ssq {

// The stored draws with their prize data, filtered by jackpot and first-prize bets.
class frmHistory : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmHistory(QWidget* parent = nullptr);
  void Command1_Click();

  QCheckBox* CHKjc;
  QLineEdit* txtJCs;
  QLineEdit* txtJCe;
  QCheckBox* chkYD;
  QLineEdit* txtYDs;
  QLineEdit* txtYDe;
  QPushButton* Command1;
};

}  // namespace ssq
