#pragma once
#include <QWidget>

#include "platform/grid/grid.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ssq {

class GridView;
class frmShaHao;

// The formula filter window: filters over the formula statistics window's results, the count of the
// numbers the kept formulas name, and the .xls export of its grid.
class frmShaHaoYLSX : public QWidget {
  Q_OBJECT
 public:
  explicit frmShaHaoYLSX(QWidget* parent = nullptr);

  void Command1_Click();  // "当前>最大遗漏"
  void Command3_Click();  // "当前遗漏次数"
  void Command5_Click();  // "当前>最大连出"
  void Command6_Click();  // "当前连出"
  void Command7_Click();  // "出现概率"
  void Command4_Click();  // "统计号码次数"
  void Command2_Click();  // "导出结果"

  Grid grid;  // vs1
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  GridView* vs1 = nullptr;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;
  QLineEdit* txtYLCS = nullptr;
  QLineEdit* txtLC = nullptr;
  QLineEdit* txtGL = nullptr;
  QMenu* f_mz = nullptr;

 private:
  void runFilter(int kind, const QLineEdit* threshold);
};

// The statistics window the filter window reads; created hidden, as on first reference, when none is open.
frmShaHao& FormulaStatsWindow();

}  // namespace ssq
