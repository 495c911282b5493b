/*
 * Runs the kill formulas against an end issue and hit condition, then shows three panes switched
 * by the tab bar: the result grid vs1, the filter pane Frame2 over grid2, and a trend chart with
 * its period combo. Command1 fills grid through RunFormulaStats and records the inputs in shown.
 * The filter buttons go through runFilter, which reads grid and shown.end and fills grid2. A
 * double click or the context menu on either grid draws the chosen formula's trend through
 * showTrendOf and DrawFormulaTrend. run_ ignores a second statistics click while one is running
 * and lets a run end early when the window closes.
 */
#include "ui/formula_stats_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/grid_copies.h"
#include "formulas/formula_filters.h"
#include "formulas/formula_stats.h"
#include "platform/desktop/desktop.h"
#include "ui/action_guard.h"
#include "ui/bar_chart.h"
#include "ui/combo_binding.h"
#include "ui/formula_filter_window.h"
#include "ui/grid_view.h"
#include "ui/progress_frame.h"
#include "ui/window_registry.h"

namespace ssq {

namespace {

// Every combo here is editable and bound to its ListModel, so the model's text is what the code
// reads.
QComboBox* boundCombo(QWidget* parent, ListModel& model) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setMinimumWidth(80);
  BindCombo(box, model);
  return box;
}

// The list holds 1, 5, 10, 30, 50 and then the keyword, with "1" selected. Calling it again clears
// the list first, so entries never repeat.
void fillThresholds(ListModel& list, const char* keyword) {
  list.clear();
  for (const char* item : {"1", "5", "10", "30", "50"}) list.addItem(item);
  list.addItem(keyword);
  list.setText("1");
}

}  // namespace

frmShaHao::frmShaHao(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 公式胆杀--胆杀利器"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 5, 10, 10);

  Frame1 = new QGroupBox(QStringLiteral("分析条件"), this);
  auto* row = new QHBoxLayout(Frame1);
  row->addWidget(new QLabel(QStringLiteral("截至期号:"), Frame1));
  cboEdate = boundCombo(Frame1, cboEdateModel);
  cboEdate->setMinimumWidth(105);
  row->addWidget(cboEdate);
  row->addWidget(new QLabel(QStringLiteral("命中："), Frame1));
  cboWhere = boundCombo(Frame1, cboWhereModel);
  row->addWidget(cboWhere);
  CboNUM = boundCombo(Frame1, CboNUMModel);
  row->addWidget(CboNUM);
  Command1 = new QPushButton(QStringLiteral("统计公式"), Frame1);
  row->addWidget(Command1);
  LBLXQ = new QLabel(Frame1);
  row->addWidget(LBLXQ, 1);
  outer->addWidget(Frame1);

  // The progress frame is shown by the statistics progress callback and hidden again once the run
  // ends.
  const ProgressFrame progress = BuildProgressFrame(this, QStringLiteral("正在工作中......."));
  frmMsg = progress.frame;
  LBLmsg = progress.value;
  outer->addWidget(frmMsg);

  tab1 = new QTabBar(this);
  tab1->addTab(QStringLiteral("公式统计结果"));
  tab1->setTabToolTip(0, QStringLiteral("软件内置130种公式，每条公式为6码组合，公式号码为下期预测号码"));
  tab1->addTab(QStringLiteral(" 公式筛选"));
  tab1->setTabToolTip(1, QStringLiteral("对公式统计的结果进行筛选"));
  tab1->addTab(QStringLiteral("公式走势图"));
  tab1->setTabToolTip(2, QStringLiteral("选择公式后查看该公式的命中走势"));
  tab1->setExpanding(false);
  outer->addWidget(tab1);

  vs1 = new GridView(grid, this);
  outer->addWidget(vs1, 1);

  Frame2 = new QGroupBox(QStringLiteral("筛选条件"), this);
  auto* filters = new QHBoxLayout(Frame2);
  filters->addWidget(new QLabel(QStringLiteral("当前遗漏次数>="), Frame2));
  cboYLCS = boundCombo(Frame2, cboYLCSModel);
  filters->addWidget(cboYLCS);
  Command2 = new QPushButton(QStringLiteral("筛选"), Frame2);
  filters->addWidget(Command2);
  filters->addWidget(new QLabel(QStringLiteral("当前连出次数>="), Frame2));
  cboYCCS = boundCombo(Frame2, cboYCCSModel);
  filters->addWidget(cboYCCS);
  Command3 = new QPushButton(QStringLiteral("筛选"), Frame2);
  filters->addWidget(Command3);
  filters->addWidget(new QLabel(QStringLiteral("出现概率>="), Frame2));
  txtGL = new QLineEdit(QStringLiteral("50"), Frame2);
  txtGL->setMaximumWidth(80);
  filters->addWidget(txtGL);
  Command4 = new QPushButton(QStringLiteral("筛选"), Frame2);
  filters->addWidget(Command4);
  Command5 = new QPushButton(QStringLiteral("高级筛选"), Frame2);
  filters->addWidget(Command5);
  filters->addStretch(1);
  outer->addWidget(Frame2);
  vs2 = new GridView(grid2, this);
  outer->addWidget(vs2, 1);

  cboZst = new QComboBox(this);
  outer->addWidget(cboZst, 0, Qt::AlignHCenter);
  ZSTPane = new BarChartPane(this);
  ZST = ZSTPane->view();
  outer->addWidget(ZSTPane, 1);

  m_gongshi = new QMenu(QStringLiteral("公式"), this);
  AddMenuAction(m_gongshi, QStringLiteral("复制号码"), this, [this] {
    CopyGridSelection(grid);
  })->setObjectName("haomao_fuz");
  AddMenuAction(m_gongshi, QStringLiteral("该公式走势图"), this, [this] {
    gszst_Click();
  })->setObjectName("gszst");
  m_gongshi1 = new QMenu(QStringLiteral("公式1"), this);
  AddMenuAction(m_gongshi1, QStringLiteral("复制号码"), this, [this] {
    CopyGridSelection(grid2);
  })->setObjectName("gs1_fz");
  AddMenuAction(m_gongshi1, QStringLiteral("该公式走势图"), this, [this] {
    gs1_gshm_Click();
  })->setObjectName("gs1_gshm");
  AddMenuAction(m_gongshi1, QStringLiteral("复制为条件格式"), this, [this] {
    CopyGridSelectionAsConditions(grid2);
  })->setObjectName("gs1_fztj");

  ConnectAction(Command1, &QPushButton::clicked, this, &frmShaHao::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmShaHao::Command2_Click);
  ConnectAction(Command3, &QPushButton::clicked, this, &frmShaHao::Command3_Click);
  ConnectAction(Command4, &QPushButton::clicked, this, &frmShaHao::Command4_Click);
  ConnectAction(Command5, &QPushButton::clicked, this, &frmShaHao::ShowFormulaFilter);
  // tab1_Click counts panes from 1, so the bar's 0-based index is shifted by one.
  ConnectAction(tab1, &QTabBar::currentChanged, this, [this](int i) { tab1_Click(i + 1); });
  ConnectAction(cboZst, &QComboBox::currentIndexChanged, this, [this](int) { cboZst_Click(); });
  ConnectAction(vs1, &GridView::doubleClicked, this, [this](int, int) { gszst_Click(); });
  ConnectAction(vs2, &GridView::doubleClicked, this, [this](int, int) { gs1_gshm_Click(); });
  ConnectAction(vs1, &GridView::mouseDown, this, [this](int button, int, int) {
    // A grid with one row or none gets no menu.
    if (button == 2 && grid.rows() > 1) m_gongshi->popup(QCursor::pos());
  });
  ConnectAction(vs2, &GridView::mouseDown, this, [this](int button, int, int) {
    if (button == 2 && grid2.rows() > 1) m_gongshi1->popup(QCursor::pos());
  });

  // Load: empty grids, the lists, the first pane.
  grid.setRows(0);
  grid2.setRows(0);
  FillFormulaConditionLists(cboEdateModel, cboWhereModel, CboNUMModel);
  fillThresholds(cboYLCSModel, "最大遗漏");
  fillThresholds(cboYCCSModel, "最大连出");
  // At start only the result pane shows, matching tab 0.
  vs2->hide();
  Frame2->hide();
  ZSTPane->hide();
  ListModel periods;
  FillTrendPeriods(periods);
  for (const auto& item : periods.items()) cboZst->addItem(QString::fromStdString(item));
  cboZst->setCurrentIndex(0);
  cboZst->hide();
  resize(1100, 650);
}

void frmShaHao::Command1_Click() {
  // Re-entry while a run is going, for example through events the run processes, is ignored.
  if (run_.running()) return;
  grid.setRows(0);
  grid2.setRows(0);
  // Changing the tab emits currentChanged, which already calls tab1_Click(1). On tab 0 no signal
  // fires, so the result pane is shown directly.
  if (tab1->currentIndex() != 0)
    tab1->setCurrentIndex(0);
  else
    tab1_Click(1);
  // The Scope marks the run while this method runs. RunRestore is given the steps that hide the
  // progress frame and re-enable the button.
  RunGuard::Scope scope(run_);
  Command1->setEnabled(false);
  RunRestore idle(this, [this] {
    frmMsg->hide();
    Command1->setEnabled(true);
  });
  // shown is cleared first, so a failed run leaves the filters without an end issue instead of a
  // stale one.
  shown = {};
  const FormulaStats s = RunFormulaStats(cboEdateModel.text(), cboWhereModel.text(), CboNUMModel.text(),
                                         [this](const std::string& value) {
                                           frmMsg->show();
                                           LBLmsg->setText(QString::fromStdString(value));
                                         });
  // A window closed during the run returns here without touching its widgets.
  if (run_.closed()) return;
  if (!s.nextLabel.empty()) LBLXQ->setText(QString::fromStdString(s.nextLabel));
  if (s.ok) {
    FillFormulaStatsGrid(s, grid);
    // For example, an end issue of 2023100 is kept as the text "2023100" beside the condition
    // texts the run used.
    shown = {std::to_string(s.endIssue), s.opText, s.numText};
  }
}

void frmShaHao::runFilter(int kind, const QString& text) {
  std::string caption;
  // Frame2's title changes only when the filter succeeds.
  if (RunStatsFilter(static_cast<StatsFilter>(kind), text.toStdString(), grid, shown.end, grid2, caption))
    Frame2->setTitle(QString::fromStdString(caption));
}

void frmShaHao::Command2_Click() {
  runFilter(static_cast<int>(StatsFilter::Omission), cboYLCS->currentText());
}

void frmShaHao::Command3_Click() {
  runFilter(static_cast<int>(StatsFilter::Streak), cboYCCS->currentText());
}

void frmShaHao::Command4_Click() {
  runFilter(static_cast<int>(StatsFilter::Probability), txtGL->text());
}

void frmShaHao::tab1_Click(int index) {
  switch (index) {
    case 1:
      vs1->show();
      vs2->hide();
      Frame2->hide();
      ZSTPane->hide();
      cboZst->hide();
      break;
    case 2:
      vs2->show();
      Frame2->show();
      vs1->hide();
      ZSTPane->hide();
      cboZst->hide();
      break;
    case 3:
      vs1->hide();
      vs2->hide();
      Frame2->hide();
      // The chart shows only when either grid has a selected row. RowSel of -1 in both means
      // nothing is chosen, so the tip asks for a double click instead.
      if (grid.RowSel() != -1 || grid2.RowSel() != -1) {
        ZSTPane->show();
        cboZst->show();
      } else {
        ZSTPane->hide();
        cboZst->hide();
        ShowTip("请先选择公式后,双击已经统计好的某行公式就可以显示了哦！");
      }
      break;
    default:
      break;
  }
}

void frmShaHao::showTrendOf(Grid& g) {
  // The formula's name is the first cell of the selected row. A grid with one row or none, or an
  // empty name, draws nothing.
  if (g.rows() <= 1) return;
  const std::string name = g.textMatrix(g.RowSel(), 0);
  if (name.empty()) return;
  // cboZst_Click reads the name back from this caption with FormulaOfTrendCaption, so both must
  // keep the same wording. Moving to tab 2 runs tab1_Click(3) through the signal.
  tab1->setTabText(2, QString::fromStdString("公式" + name + "的走势图"));
  if (tab1->currentIndex() != 2) tab1->setCurrentIndex(2);
  DrawFormulaTrend(name, PeriodsFromIndex(cboZst->currentIndex()));
}

void frmShaHao::gszst_Click() {
  showTrendOf(grid);
}

void frmShaHao::gs1_gshm_Click() {
  showTrendOf(grid2);
}

void frmShaHao::cboZst_Click() {
  // With neither grid holding more than one row, there is no formula to redraw.
  if (grid.rows() <= 1 && grid2.rows() <= 1) return;
  const std::string name = FormulaOfTrendCaption(tab1->tabText(2).toStdString());
  if (!name.empty()) DrawFormulaTrend(name, PeriodsFromIndex(cboZst->currentIndex()));
}

void frmShaHao::DrawFormulaTrend(const std::string& name, int periods) {
  // A failed load returns before assigning, so trend and the chart keep the last drawn formula.
  FormulaTrend t = LoadFormulaTrend(name, periods, cboEdateModel, cboEdateModel.text());
  if (!t.ok) return;
  trend = std::move(t);
  BarChartData data;
  data.setLabel = QStringLiteral("1");
  // labels must hold at least as many entries as values, since both are read at the same index.
  for (std::size_t i = 0; i < trend.values.size(); ++i) {
    data.values << trend.values[i];
    data.categories << QString::fromStdString(trend.labels[i]);
  }
  data.title = QString::fromStdString(trend.title);
  data.low = 0;  // a miss is a value too
  data.high = 6;
  data.openAtEnd = true;  // the newest periods, with the summary above them
  ZSTPane->showChart(data);
}

void frmShaHao::ShowFormulaFilter() {
  // openWindow is given the filter window's type, and the filter window reads this window through
  // FormulaStatsWindow.
  openWindow<frmShaHaoYLSX>();
}

void frmShaHao::closeEvent(QCloseEvent* event) {
  // run_ learns of the close before the event is accepted.
  run_.windowClosing();
  event->accept();
}

}  // namespace ssq
