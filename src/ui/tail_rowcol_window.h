/*
 * Declares an AnalysisWindow for a tail row/column chart, with two combo boxes, two buttons and a
 * fill method taking a layout index.
 */
#pragma once
#include "ui/analysis_window.h"

class QComboBox;
class QPushButton;

namespace ssq {

// The tail row/column chart.
class frmWeiHangLie : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmWeiHangLie(QWidget* parent = nullptr);
  void Command1_Click();
  void Command2_Click();
  void FillRowColChart(int layoutIndex);

  QComboBox* cboZtype;
  QComboBox* cboHM;
  QPushButton* Command1;
  QPushButton* Command2;
};

}  // namespace ssq
