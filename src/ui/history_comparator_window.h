#pragma once
#include <QWidget>

#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ssq {

// Compares typed red numbers with every stored draw: the draws that share six, five or four of them.
class frmLSBJ : public QWidget {
  Q_OBJECT
 public:
  explicit frmLSBJ(QWidget* parent = nullptr);
  void Command1_Click();

  QGroupBox* Frame1;
  QLineEdit* TxtHM;
  QPushButton* Command1;
  QListWidget* L6Hong;
  QListWidget* L5Hong;
  QListWidget* L4Hong;
  QLabel* LabHong6;
  QLabel* LabHong5;
  QLabel* LabHong4;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
