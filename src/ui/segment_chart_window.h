#pragma once
#include <QDialog>

#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QCloseEvent;
class QPlainTextEdit;
class QPushButton;

namespace ssq {

// The number-segment chart over all red combinations.
class frmWeizhi1107568 : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmWeizhi1107568(QWidget* parent = nullptr);
  void Command1_Click();
  void Command2_Click();

  QPushButton* Command1;
  QPushButton* Command2;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

// The bounds of the sixteen sections.
class frmQDDZ : public QDialog {
  Q_OBJECT
 public:
  explicit frmQDDZ(QWidget* parent = nullptr);
  QPlainTextEdit* Text1;
};

}  // namespace ssq
