#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ssq {

// The number of combinations of N out of M.
class frmMtoN : public QWidget {
  Q_OBJECT
 public:
  explicit frmMtoN(QWidget* parent = nullptr);
  void Command1_Click();

  QLineEdit* txtM;
  QLineEdit* txtN;
  QLineEdit* LBLJG;
  QPushButton* Command1;
  QPushButton* Command2;
};

}  // namespace ssq
