#pragma once
#include "ui/analysis_window.h"

class QLabel;
class QPushButton;

namespace ssq {

// The tail-digit chart.
class frmWeiShu : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmWeiShu(QWidget* parent = nullptr);
  void Command1_Click();

  QPushButton* Command1;
  QLabel* Label3;
  QLabel* Label4;
};

}  // namespace ssq
