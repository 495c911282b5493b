#pragma once
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ssq {

// The price of a banker-and-drag ticket and of a multiple ticket.
class frmDFjishuan : public QWidget {
  Q_OBJECT
 public:
  explicit frmDFjishuan(QWidget* parent = nullptr);
  void Command1_Click();
  void Command2_Click();

  QGroupBox* Frame1;
  QComboBox* CBOdan;
  QComboBox* CBOtuo;
  QComboBox* CBOblue;
  QLineEdit* LBLdtJG;
  QPushButton* Command1;
  QGroupBox* Frame2;
  QComboBox* cboHong;
  QComboBox* cboFblue;
  QLineEdit* txtFjg;
  QPushButton* Command2;
};

}  // namespace ssq
