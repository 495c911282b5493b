/*
 * Tests the formula statistics window frmShaHao and the filter window frmShaHaoYLSX that it opens,
 * using the formula fixture draws loaded into a temporary database. statsRun opens the single
 * statistics window, sets its comparison and number combos and runs the statistics; most tests
 * start there. They then compare grids, pane titles and the trend chart with what RunFormulaStats,
 * FillFormulaStatsGrid and the draws give. The filter tests check that each button reads its own
 * threshold box and judges the issue after the end of the statistics that were run. The trend
 * chart tests check layout: the summary label stays visible outside the scroll area, and both ends
 * of the series can be scrolled into view.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <filesystem>

#include "../formulas/formula_fixture.h"
#include "common/number_lists.h"
#include "data/draw_state.h"
#include "formulas/formula_stats.h"
#include "support/chart_checks.h"
#include "support/draw_generator.h"
#include "support/guard_checks.h"
#include "support/window_fixtures.h"
#include "ui/bar_chart.h"
#include "ui/formula_filter_window.h"
#include "ui/formula_stats_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

class FormulaWindows : public ::testing::Test {
 protected:
  // Runs after the db member exists, so the draws go into the temporary database.
  void SetUp() override { InsertDraws(FormulaDraws()); }
  // Both windows are closed, filter window first, so the next test opens fresh instances.
  void TearDown() override {
    closeOpen<frmShaHaoYLSX>();
    closeOpen<frmShaHao>();
  }
  frmShaHao& statsRun(const char* op, const char* num) {
    // openWindow hands back the open instance if there is one, so a combo set earlier on that
    // window, such as cboEdate, still applies.
    frmShaHao* w = openWindow<frmShaHao>();
    w->cboWhere->setCurrentText(op);
    w->CboNUM->setCurrentText(num);
    w->Command1->click();
    return *w;
  }
  TempDatabase db;
  RecordingDesktop d;
};

TEST_F(FormulaWindows, MenuOpensTheStatisticsWindowOnItsDefaults) {
  frmMain main;
  ASSERT_NE(main.menuItem("m_sdsh"), nullptr);
  EXPECT_EQ(main.menuItem("m_sdsh")->text(), "公式胆杀");
  main.menuItem("m_sdsh")->trigger();
  frmShaHao* w = findWindow<frmShaHao>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), " 公式胆杀--胆杀利器");
  // The end combo defaults to 2003030, the last fixture issue; the label below reports 2003031 as
  // not yet drawn.
  EXPECT_EQ(w->cboEdate->currentText(), "2003030");
  EXPECT_EQ(w->cboWhere->currentText(), "<=");
  EXPECT_EQ(w->CboNUM->currentText(), "1");
  EXPECT_EQ(w->grid.rows(), 0);
  EXPECT_TRUE(w->vs1->isVisible());
  // On the first tab the filter pane and the trend period combo stay hidden.
  EXPECT_FALSE(w->Frame2->isVisible());
  EXPECT_FALSE(w->cboZst->isVisible());
  main.menuItem("m_sdsh")->trigger();
  EXPECT_EQ(findWindow<frmShaHao>(), w) << "one instance";
}

TEST_F(FormulaWindows, StatisticsButtonShowsWhatTheCoreComputed) {
  frmShaHao& w = statsRun("=", "1");
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  const FormulaStats s = RunFormulaStats("2003030", "=", "1");
  Grid want;
  FillFormulaStatsGrid(s, want);
  // A header row plus 130 formulas, each compared over 9 columns with the core's own grid.
  ASSERT_EQ(w.grid.rows(), 131);
  for (int r = 0; r < 131; ++r)
    for (int c = 0; c < 9; ++c) ASSERT_EQ(w.grid.textMatrix(r, c), want.textMatrix(r, c)) << r << "," << c;
  EXPECT_EQ(w.LBLXQ->text(), " 下期期号：2003031  下期开奖号码：未开奖");
  EXPECT_FALSE(w.frmMsg->isVisible());
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_EQ(w.tab1->currentIndex(), 0);
}

TEST_F(FormulaWindows, FilterPaneAndTrendOfTheChosenFormula) {
  frmShaHao& w = statsRun(">=", "0");
  w.tab1->setCurrentIndex(1);
  EXPECT_TRUE(w.Frame2->isVisible());
  w.cboYCCS->setCurrentText("最大连出");
  w.Command3->click();
  // No formula passes, so grid2 keeps only its header row.
  EXPECT_EQ(w.Frame2->title(), "筛选当前连出次数大于等于最大连出 的公式,共0条数据");
  EXPECT_EQ(w.grid2.rows(), 1);
  w.Command4->click();  // probability >= 50: every formula
  EXPECT_EQ(w.grid2.rows(), 131);

  // Selecting row 3 and clicking charts that formula on tab 2, whose title names it.
  w.grid2.Select(3, 0, 3, 0);
  w.gs1_gshm_Click();
  EXPECT_EQ(w.tab1->tabText(2), "公式Q1B3的走势图");
  EXPECT_EQ(w.tab1->currentIndex(), 2);
  EXPECT_TRUE(w.ZST->isVisible());
  // 10 values at the trend combo's default index 0.
  EXPECT_EQ(w.trend.values.size(), 10u);
  EXPECT_EQ(w.ZSTPane->titleLabel()->text().toStdString(), w.trend.title);
  w.cboZst->setCurrentIndex(1);
  EXPECT_EQ(w.trend.values.size(), 19u) << "50 periods of a 19-row history";
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

TEST_F(FormulaWindows, FiltersJudgeTheIssueAfterTheEndOfTheStatisticsShown) {
  frmShaHao* w = openWindow<frmShaHao>();
  // Ending the statistics at 2003029 means the predictions are for 2003030, whose numbers are
  // known.
  w->cboEdate->setCurrentText("2003029");
  frmShaHao& stats = statsRun(">=", "0");
  // Lists changed after the run: the grid still holds the predictions for 2003030.
  w->cboEdate->setCurrentText("2003025");
  w->cboWhere->setCurrentText("<=");
  const std::string drawn = "01,05,12,20,28,33";  // 2003030
  // For each row below the header, the hits in column 9 must equal a recount of column 8's numbers
  // against the 2003030 draw.
  auto expectJudgedOn2003030 = [&](const Grid& g) {
    ASSERT_GT(g.rows(), 1);
    for (int r = 1; r < g.rows(); ++r) {
      int hits = 0;
      CountHitsInRange(drawn, g.textMatrix(r, 8), 0, 0, hits);
      EXPECT_EQ(g.textMatrix(r, 9), std::to_string(hits)) << r;
    }
  };

  stats.tab1->setCurrentIndex(1);
  stats.Command4->click();
  EXPECT_EQ(stats.grid2.textMatrix(0, 8), "2003030期公式预测号码");
  EXPECT_EQ(stats.grid2.textMatrix(0, 9), "03030期命中");
  expectJudgedOn2003030(stats.grid2);

  // The filter window takes its end issue from the run, 2003029, not from the combo that was
  // changed to 2003025.
  stats.ShowFormulaFilter();
  frmShaHaoYLSX* f = findWindow<frmShaHaoYLSX>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Frame1->title(), "截至期号：2003029");
  // A threshold of 0 lets all 130 formulas pass Command7.
  f->txtGL->setText("0");
  f->Command7->click();
  EXPECT_EQ(f->Frame1->title().toStdString(), "截至期号：2003029   下期期号：2003030 开奖号码：" + drawn);
  EXPECT_EQ(f->Frame2->title(), "截至：2003029期,>=0的公式筛选结果,共130条数据");
  EXPECT_EQ(f->grid.textMatrix(0, 9), "03030期命中");
  expectJudgedOn2003030(f->grid);
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// The formulas of a statistics grid whose value in column col is at least t, in grid order.
std::vector<std::string> atLeast(const Grid& g, int col, double t) {
  std::vector<std::string> names;
  for (int r = 1; r < g.rows(); ++r)
    if (!g.textMatrix(r, 0).empty() && std::stod(g.textMatrix(r, col)) >= t)
      names.push_back(g.textMatrix(r, 0));
  return names;
}

// Every name below the header, empty ones included, in grid order.
std::vector<std::string> listed(const Grid& g) {
  std::vector<std::string> names;
  for (int r = 1; r < g.rows(); ++r) names.push_back(g.textMatrix(r, 0));
  return names;
}

// A threshold box of each filter and the statistics column its button judges.
struct ThresholdBox {
  const char* name;
  int column;  // 2 probability, 5 current streak, 6 current omission
  double value;
};

// The boxes hold thresholds that split the formulas, each box's in its own way: a button that read
// another box would list other formulas.
void expectThresholdsSplit(const Grid& stats, const std::vector<ThresholdBox>& boxes) {
  for (const ThresholdBox& own : boxes) {
    const auto passing = atLeast(stats, own.column, own.value);
    EXPECT_FALSE(passing.empty()) << own.name;
    EXPECT_LT(passing.size(), 130u) << own.name;
    for (const ThresholdBox& other : boxes) {
      if (&other == &own) continue;
      EXPECT_NE(atLeast(stats, own.column, other.value), passing) << own.name << " reading " << other.name;
    }
  }
}

TEST_F(FormulaWindows, EachFilterButtonReadsItsOwnThresholdBox) {
  frmShaHao& w = statsRun("<=", "1");
  ASSERT_EQ(listed(w.grid).size(), 130u);
  // Command2 checks omission (column 6) at 2, Command3 the current streak (column 5) at 3, and
  // Command4 probability (column 2) at 70.
  const std::vector<ThresholdBox> pane = {{"cboYLCS", 6, 2}, {"cboYCCS", 5, 3}, {"txtGL", 2, 70}};
  expectThresholdsSplit(w.grid, pane);
  w.tab1->setCurrentIndex(1);
  w.cboYLCS->setCurrentText(QString::number(pane[0].value));
  w.cboYCCS->setCurrentText(QString::number(pane[1].value));
  w.txtGL->setText(QString::number(pane[2].value));
  for (auto [button, box] : {std::pair{w.Command2, pane[0]}, {w.Command3, pane[1]}, {w.Command4, pane[2]}}) {
    button->click();
    // The expected list always comes from the statistics grid, not from the pane's own result.
    EXPECT_EQ(listed(w.grid2), atLeast(w.grid, box.column, box.value)) << box.name;
  }

  w.ShowFormulaFilter();
  frmShaHaoYLSX* f = findWindow<frmShaHaoYLSX>();
  ASSERT_NE(f, nullptr);
  // In the filter window, Command3 reads txtYLCS, Command6 reads txtLC and Command7 reads txtGL,
  // with thresholds that differ from the pane's.
  const std::vector<ThresholdBox> window = {{"txtYLCS", 6, 3}, {"txtLC", 5, 2}, {"txtGL", 2, 65}};
  expectThresholdsSplit(w.grid, window);
  f->txtYLCS->setText(QString::number(window[0].value));
  f->txtLC->setText(QString::number(window[1].value));
  f->txtGL->setText(QString::number(window[2].value));
  for (auto [button, box] :
       {std::pair{f->Command3, window[0]}, {f->Command6, window[1]}, {f->Command7, window[2]}}) {
    button->click();
    EXPECT_EQ(listed(f->grid), atLeast(w.grid, box.column, box.value)) << box.name;
  }
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

TEST_F(FormulaWindows, TrendChartShowsEveryValueAtItsOpeningSize) {
  frmShaHao& w = statsRun(">=", "0");
  w.grid.Select(2, 0, 2, 0);
  w.gszst_Click();
  ASSERT_EQ(w.trend.values.size(), 10u);
  // A zero first tally would leave that bar unchecked.
  EXPECT_NE(w.trend.tally[0], 0) << "the fixture should chart a miss";
  EXPECT_EQ(w.ZSTPane->titleLabel()->text().toStdString(), w.trend.title);
  expectReadableBarChart(w.ZST, 0);
  w.cboZst->setCurrentIndex(1);
  ASSERT_EQ(w.trend.values.size(), 19u);
  expectReadableBarChart(w.ZST, 0);
}

TEST_F(FormulaWindows, FilterWindowFiltersCountsAndExports) {
  frmShaHao& stats = statsRun(">=", "0");
  stats.ShowFormulaFilter();
  frmShaHaoYLSX* w = findWindow<frmShaHaoYLSX>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), " 筛选条件");
  EXPECT_EQ(w->Frame1->title(), "截至期号：2003030");
  // Counting before any filter gives the no-data box.
  w->Command4->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});

  w->txtLC->setText("19");
  w->Command6->click();
  EXPECT_EQ(w->grid.rows(), 131);
  EXPECT_EQ(w->Frame2->title(), "截至：2003030期,>=0的公式筛选结果,共130条数据");
  EXPECT_EQ(w->Frame1->title(), "截至期号：2003030   下期期号：2003031 开奖号码：未开奖");
  EXPECT_EQ(w->grid.textMatrix(0, 8), "该公式的号码");

  // Counting replaces the result with 3 rows, and row 1 names the next issue, 2003031.
  w->Command4->click();
  EXPECT_EQ(w->grid.rows(), 3);
  EXPECT_EQ(w->grid.textMatrix(0, 0), "开奖期号");
  EXPECT_EQ(w->grid.textMatrix(1, 0), "2003031");
  int total = 0;
  // Columns 2 to 34 are the 33 numbers; their counts add up to six numbers for each of the 130
  // formulas, which is 780.
  for (int c = 2; c < 35; ++c) total += std::stoi(w->grid.textMatrix(2, c));
  EXPECT_EQ(total, 130 * 6);
  d.clear();
  // The counts grid is no filter result, so a second count asks for filtering first.
  w->Command4->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"请先筛选数据！"});

  const auto file = std::filesystem::path(db.folder()) / "count";
  d.clear();
  // The queued answer is taken as the save path, and the export adds ".xls" to it.
  d.dialogAnswers.push_back(file.string());
  w->Command2->click();
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".xls"));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"保存成功！"});
}

TEST_F(FormulaWindows, CountDropsTheBlockChosenInTheFilterResult) {
  frmShaHao& stats = statsRun(">=", "0");
  stats.ShowFormulaFilter();
  frmShaHaoYLSX* w = findWindow<frmShaHaoYLSX>();
  ASSERT_NE(w, nullptr);
  w->txtLC->setText("19");
  w->Command6->click();
  ASSERT_EQ(w->grid.rows(), 131);
  // Rows 2 and 3, columns 2 to 7 of the filter result: the cells that become the counts.
  chooseBlock(w->vs1, 2, 2, 3, 7);
  ASSERT_EQ(selectedCells(w->vs1).size(), 12u);
  // Counting rebuilds the grid, and the block chosen before must not carry over into the counts.
  w->Command4->click();
  ASSERT_EQ(w->grid.rows(), 3);
  ASSERT_EQ(w->grid.textMatrix(2, 1), "次数");
  CellRange sel;
  ASSERT_TRUE(w->grid.selection(sel));
  EXPECT_EQ(sel, (CellRange{1, 2, 1, 2})) << "the most named number alone";
  EXPECT_EQ(selectedCells(w->vs1), std::vector<std::string>{"1,2"});
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// The chart's summary shows in full inside the window, beside the scrolling chart.
::testing::AssertionResult summaryReadable(frmShaHao& w) {
  QLabel* title = w.ZSTPane->titleLabel();
  // Checked in order: the label shows, lies outside the scroll area, lies inside the window, and
  // has room for its text.
  if (!title->isVisible()) return ::testing::AssertionFailure() << "the summary is hidden";
  if (w.ZSTPane->scrollArea()->isAncestorOf(title)) return ::testing::AssertionFailure() << "it scrolls";
  const QRect inWindow(title->mapTo(&w, QPoint(0, 0)), title->size());
  if (!w.rect().contains(inWindow)) return ::testing::AssertionFailure() << "it lies outside the window";
  const int needs = QFontMetrics(title->font()).horizontalAdvance(title->text());
  // Fails only when the text is wider than the label and wrapping it would need more than the
  // label's height.
  if (needs > title->contentsRect().width() && title->heightForWidth(title->width()) > title->height())
    return ::testing::AssertionFailure() << "its text needs " << needs << " px";
  return ::testing::AssertionSuccess();
}

// The bar (and its value label) of period i lies inside the visible part of the scrolling chart.
::testing::AssertionResult barShows(frmShaHao& w, int i) {
  QChart* chart = w.ZST->chart();
  // The first series is taken as the bar series; qobject_cast yields null for any other kind.
  auto* series = qobject_cast<QBarSeries*>(chart->series().at(0));
  // The top of bar i is mapped from chart values to the scene, then to the chart view, then to the
  // scroll area's viewport, and its value label is mapped the same way.
  const QPointF top = chart->mapToPosition(QPointF(i, series->barSets().at(0)->at(i)), series);
  QWidget* visible = w.ZSTPane->scrollArea()->viewport();
  const QPoint at = w.ZST->viewport()->mapTo(visible, w.ZST->mapFromScene(top));
  const QGraphicsSimpleTextItem* label = w.ZSTPane->valueLabels().at(i);
  const QRect labelRect = w.ZST->mapFromScene(label->sceneBoundingRect())
                              .boundingRect()
                              .translated(w.ZST->viewport()->mapTo(visible, QPoint(0, 0)));
  if (visible->rect().contains(at) && visible->rect().contains(labelRect))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "bar " << i << " at " << at.x() << "," << at.y() << ", its label at " << labelRect.x()
         << "; the visible part is " << visible->width() << " wide";
}

TEST(FormulaTrendChart, SummaryAndNewestPeriodsShowAtEveryLength) {
  TempDatabase db;
  RecordingDesktop d;
  // 560 draws leave enough history for the 500-period case.
  InsertDraws(GenerateDraws(560));
  LoadMaxKjqh();
  frmShaHao* w = openWindow<frmShaHao>();
  w->cboWhere->setCurrentText(">=");
  w->CboNUM->setCurrentText("0");
  w->Command1->click();
  w->grid.Select(2, 0, 2, 0);
  w->gszst_Click();
  QScrollBar* bar = w->ZSTPane->scrollArea()->horizontalScrollBar();
  struct Case {
    int index, periods;
  };
  // Combo indices 0, 2 and 6 give 10, 100 and 500 periods.
  for (const Case& k : {Case{0, 10}, Case{2, 100}, Case{6, 500}}) {
    SCOPED_TRACE(std::to_string(k.periods) + " periods");
    w->cboZst->setCurrentIndex(k.index);
    // Lets the layout and scroll range settle before measuring.
    QApplication::processEvents();
    ASSERT_EQ(w->trend.values.size(), static_cast<std::size_t>(k.periods));
    EXPECT_EQ(w->ZSTPane->titleLabel()->text().toStdString(), w->trend.title);
    EXPECT_TRUE(summaryReadable(*w)) << "at opening";
    EXPECT_TRUE(barShows(*w, k.periods - 1)) << "the newest period at opening";
    // Each length opens scrolled to the newest end.
    EXPECT_EQ(bar->value(), bar->maximum());
    if (k.periods > 10) {
      EXPECT_GT(bar->maximum(), 0) << "the chart scrolls";
    }
    expectReadableBarChart(w->ZST, 0);
    bar->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(summaryReadable(*w)) << "at the oldest end";
    EXPECT_TRUE(barShows(*w, 0)) << "the oldest period";
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(summaryReadable(*w)) << "at the newest end";
    EXPECT_TRUE(barShows(*w, k.periods - 1));
  }
  // At the end, a narrower or wider window still shows the newest period.
  for (int change : {-120, 120}) {
    SCOPED_TRACE(change);
    w->resize(w->width() + change, w->height());
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    // 499 is the last index of the 500-period series.
    EXPECT_TRUE(barShows(*w, 499));
  }
  // Scrolled away from the end, a wider window keeps the chart where the user left it.
  bar->setValue(bar->maximum() / 2);
  const int kept = bar->value();
  w->resize(w->width() + 40, w->height());
  QApplication::processEvents();
  // The value may only fall, as the scroll range shrinks when the window widens, and must not fall
  // back to 0.
  EXPECT_LE(bar->value(), kept);
  EXPECT_GT(bar->value(), 0);
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  // Not a fixture test, so the window is closed here.
  closeOpen<frmShaHao>();
}

}  // namespace
}  // namespace ssq
