#pragma once
#include <QDialog>

#include "learning/kill_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ssq {

// The kill-learning settings, shown modal before a learning run; left only through its two buttons.
// ShamaXuexiOK tells the run whether they were saved.
class frmSHAMAxuexi : public QDialog {
  Q_OBJECT
 public:
  explicit frmSHAMAxuexi(QWidget* parent = nullptr);

  void cboSmGs_Click();
  void cheYC_Click();
  // "确定": check and save.
  void Command1_Click();
  // "退出": leave without saving.
  void Command2_Click();
  // "恢复默认值".
  void Command3_Click();
  // Escape leaves as "退出" does.
  void reject() override;

  QComboBox* cboSmGs;
  QLineEdit* txtQS;
  QLineEdit* txtGL;
  QCheckBox* cheYC;
  QComboBox* cboycGs;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;

 private:
  void showChoice(const KillCountView& view);
  KillLearnSettings loaded_;
};

}  // namespace ssq
