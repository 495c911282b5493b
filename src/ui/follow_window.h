#pragma once
#include "ui/analysis_window.h"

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
};

}  // namespace ssq
