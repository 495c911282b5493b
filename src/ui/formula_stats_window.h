#pragma once
#include <QWidget>

#include "formulas/formula_trend.h"
#include "platform/grid/grid.h"
#include "platform/grid/list_model.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QChartView;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;

namespace ssq {

class BarChartPane;
class GridView;

// The formula statistics window: the 130 kill formulas judged against a hit condition up to an end
// issue (first tab), filters over the result (second tab) and one formula's trend chart (third tab).
class frmShaHao : public QWidget {
  Q_OBJECT
 public:
  explicit frmShaHao(QWidget* parent = nullptr);

  // "统计公式".
  void Command1_Click();
  // The filter pane's three "筛选" buttons: omission, streak, probability.
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  // Shows the pane of tab index 1 to 3.
  void tab1_Click(int index);
  // "该公式走势图" of the results grid and of the filter grid.
  void gszst_Click();
  void gs1_gshm_Click();
  void cboZst_Click();
  void DrawFormulaTrend(const std::string& name, int periods);
  // Opens the formula filter window.
  void ShowFormulaFilter();

  Grid grid;   // vs1
  Grid grid2;  // vs2
  ListModel cboEdateModel, cboWhereModel, CboNUMModel, cboYLCSModel, cboYCCSModel;
  // The end issue and condition of the statistics in grid: the filters judge and name the issue after
  // that end, whatever the lists show since.
  struct StatsInputs {
    std::string end, where, num;
  } shown;
  QGroupBox* Frame1 = nullptr;
  QComboBox* cboEdate = nullptr;
  QComboBox* cboWhere = nullptr;
  QComboBox* CboNUM = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* LBLXQ = nullptr;
  QTabBar* tab1 = nullptr;
  GridView* vs1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QComboBox* cboYLCS = nullptr;
  QComboBox* cboYCCS = nullptr;
  QLineEdit* txtGL = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;  // opens the formula filter window
  GridView* vs2 = nullptr;
  QComboBox* cboZst = nullptr;
  BarChartPane* ZSTPane = nullptr;  // the title above ZST, which scrolls when the window is narrower
  QChartView* ZST = nullptr;
  QFrame* frmMsg = nullptr;
  QLabel* LBLmsg = nullptr;
  QMenu* m_gongshi = nullptr;
  QMenu* m_gongshi1 = nullptr;
  // The trend last drawn.
  FormulaTrend trend;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void runFilter(int kind, const QString& text);
  void showTrendOf(Grid& g);
  RunGuard run_{this, [this] { forgetWindow(this); }};
};

}  // namespace ssq
