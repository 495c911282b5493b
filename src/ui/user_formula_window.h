#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "formulas/user_formula_store.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace ssq {

// The user's own banker formulas: edited, kept in the store, saved to and loaded from formula files,
// and back-tested over a range of issues.
class ZDY_XDM : public QWidget {
  Q_OBJECT
 public:
  explicit ZDY_XDM(QWidget* parent = nullptr);

  void Command1_Click();  // "增加公式"
  void Command2_Click();  // "删除公式"
  void Command3_Click();  // "替换公式"
  void Command4_Click();  // "统计(&A)": the back-test
  void Command5_Click();  // "调入公式"
  void Command6_Click();  // "保存公式"
  // When the hit range is valid, applies the list's edits not yet stored to the store as it stands and
  // shows the stored list; then tells each edit whose formula another copy of the program changed or
  // deleted, and the formulas a load replaced that the list never showed.
  void SaveZDYgsDb();
  // The hit range TxtMzs..TxtMze; on failure its message was shown and the focus is on TxtMzs.
  bool CheckMzRange();
  // 1 red, 2 blue, 3 tail: the selected option.
  int selectedKind() const;
  std::vector<std::string> formulas() const;

  QGroupBox* Frame1;
  QPlainTextEdit* Text1;
  QLabel* Label1;
  QLineEdit* TxtMzs;
  QLabel* Label2;
  QLineEdit* TxtMze;
  QLabel* Label3;
  QLineEdit* txtSdate;
  QLabel* Label4;
  QLineEdit* txtEdate;
  QRadioButton* optDW;
  QRadioButton* optRed;
  QRadioButton* optBLUE;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command6;
  QPushButton* Command5;
  QPushButton* Command4;
  QListWidget* List1;
  QGroupBox* Frame2;
  QTextEdit* List2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void setFormulas(const std::vector<std::string>& list);
  // The stored list, with the current formula kept current (and selected when it was) where the stored
  // list still holds it; none is current when it does not.
  void showStored(const std::vector<std::string>& list);
  // The selected row of List1, or -1 when no item is selected.
  int selectedRow() const;
  // Edits made in List1 that the store does not hold yet (the hit range was invalid, or the write failed).
  std::vector<ZdyFormulaEdit> pending_;
  // The stored list the window last showed.
  std::vector<std::string> listed_;
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
