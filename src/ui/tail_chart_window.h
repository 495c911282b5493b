/*
 * Declares the tail-digit trend window, whose run guard takes a window closed mid-run out of the
 * registry.
 */
#pragma once
#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QCloseEvent;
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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
