#pragma once
#include "ui/analysis_window.h"

class QPushButton;

namespace ssq {

// The consecutive-number chart.
class frmLHzst : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmLHzst(QWidget* parent = nullptr);
  void Command1_Click();

  QPushButton* Command1;
  QPushButton* Command2;  // "导出": no action
};

}  // namespace ssq
