#pragma once
#include "ui/analysis_window.h"

class QPushButton;

namespace ssq {

// The edge-code statistics: one edge chart or a summary over distances or intervals.
class frmBianMa : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmBianMa(QWidget* parent = nullptr);
  void Command1_Click();
  // The right button offers the main window's copy menu while a chart is shown.
  void vs1_MouseDown(int button);

  QComboBox* cboZtype;
  QComboBox* CBOBN;
  QComboBox* CBOBMXT;
  QComboBox* CBOHMSX;
  QPushButton* Command1;
};

}  // namespace ssq
