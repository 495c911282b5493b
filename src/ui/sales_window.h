#pragma once
#include "ui/analysis_window.h"

class QPushButton;

namespace ssq {

// The online sales table: the stored sales ranking of an issue range, updated from the web on request.
class frmSale : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmSale(QWidget* parent = nullptr);
  void Command1_Click();
  void Command2_Click();

  QPushButton* Command1;
  QPushButton* Command2;
};

}  // namespace ssq
