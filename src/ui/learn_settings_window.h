#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ssq {

// The banker-learning settings: periods and banker count.
class frmXUEXI : public QDialog {
  Q_OBJECT
 public:
  explicit frmXUEXI(QWidget* parent = nullptr);
  void Command1_Click();

  QLineEdit* Text1;
  QComboBox* cboDMGS;
  QPushButton* Command1;
  QPushButton* Command2;
};

}  // namespace ssq
