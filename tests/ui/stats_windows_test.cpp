/*
 * Tests the position-statistics windows, the cold-hot window and the rank chart it opens, each
 * against the core function that fills the same grid (ShowJiangeGrid, ShowHeziGrid, RunColdHot,
 * BuildRankChart). Each test starts with 65 generated draws, issues 2003001 to 2003065 as the
 * expected texts show, and LoadMaxKjqh is called after they are stored. The cold-hot tests hook
 * the desktop's event pumps to act in the middle of a run. There they check that the button stays
 * disabled, that the grid offers no menu, and that a window closed mid-run is deleted only after
 * the run returns. The rank-chart tests reach the chart through the popup menu on a right click
 * and read its bars and axis labels off the Qt Charts series.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "data/draw_state.h"
#include "stats/cold_hot.h"
#include "stats/position_stats.h"
#include "support/chart_checks.h"
#include "support/draw_generator.h"
#include "support/grid_compare.h"
#include "support/temp_database.h"
#include "support/watching_desktop.h"
#include "support/window_fixtures.h"
#include "ui/bar_chart.h"
#include "ui/cold_hot_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/position_stats_windows.h"
#include "ui/rank_chart_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

class StatsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(GenerateDraws(65));
    // Called after the draws are stored, so what it loads reflects them.
    LoadMaxKjqh();
  }
  void TearDown() override {
    // Closing all four window types keeps one test's windows out of the next test's findWindow.
    closeOpen<frmLrHMfx>();
    closeOpen<frmJianGe>();
    closeOpen<frmHeZhi>();
    closeOpen<frmLengRe>();
  }
  TempDatabase db;
  RecordingDesktop d;
};

// Shared check for the menu-opened position windows: it opens the window and checks its fixed
// texts and default range. It then runs a six-draw query and compares the grid with the one the
// given core function builds.
template <class W>
void checkRepeatWindow(frmMain& main, const char* item, const char* caption, const char* itemText,
                       RepeatStatsWindow::ShowGrid show) {
  SCOPED_TRACE(item);
  ASSERT_NE(main.menuItem(item), nullptr);
  EXPECT_EQ(main.menuItem(item)->text(), itemText);
  main.menuItem(item)->trigger();
  W* w = findWindow<W>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), caption);
  EXPECT_EQ(w->Frame1->title(), "分析条件");
  EXPECT_EQ(w->Command1->text(), "查询");
  EXPECT_EQ(w->cboEdate->currentText(), "2003065");
  // 2003065 minus 59 is 2003006, the 60th newest issue.
  EXPECT_EQ(w->cboSdate->currentText(), "2003006") << "the 60th newest";
  EXPECT_EQ(w->grid.rows(), 0);
  w->cboSdate->setCurrentText("2003060");
  w->Command1->click();
  Grid expected;
  // The core must accept the same range; its last argument is an empty {}.
  ASSERT_TRUE(show(expected, 2003060, 2003065, {}));
  expectSameGrid(w->grid, expected);
  // Six draws from 2003060 to 2003065, plus three extra rows.
  EXPECT_EQ(w->grid.rows(), 6 + 3);
}

TEST_F(StatsWindows, MenuOpensThePositionWindowsAndTheButtonFillsTheGrid) {
  frmMain main;
  checkRepeatWindow<frmJianGe>(main, "m_redJG", " 红球间隔统计", "红球组合间隔统计", &ShowJiangeGrid);
  EXPECT_EQ(findWindow<frmJianGe>()->Frame2->title(),
            "间隔统计结果 注：a12 表示红球第一位和第二位的间隔,以此类推 蓝色标记块表示与上期的值重复");
  checkRepeatWindow<frmHeZhi>(main, "m_redhezhi", " 红球组合和值统计", "红球组合和值统计", &ShowHeziGrid);
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(StatsWindows, ColdHotWindowRunsTheCoreAndRestoresItsButton) {
  frmMain main;
  ASSERT_NE(main.menuItem("m_redLengRe"), nullptr);
  EXPECT_EQ(main.menuItem("m_redLengRe")->text(), "红球分期冷热统计");
  main.menuItem("m_redLengRe")->trigger();
  frmLengRe* w = findWindow<frmLengRe>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), " 红球分期冷热统计");
  EXPECT_EQ(w->cboSdate->currentText(), "2003006");
  ASSERT_EQ(w->cboFxqs->count(), 7);
  EXPECT_EQ(w->cboFxqs->itemText(6), "全部");
  // The combo offers seven choices ending in 全部 and starts at 3; the run uses 10 over the five
  // draws from 2003061.
  EXPECT_EQ(w->cboFxqs->currentText(), "3");
  w->cboSdate->setCurrentText("2003061");
  w->cboFxqs->setCurrentText("10");
  w->Command1->click();
  Grid expected;
  std::string caption;
  // The core, run with the same texts, gives both the expected grid and the caption Frame2 must
  // show.
  ASSERT_TRUE(RunColdHot("2003061", "2003065", "10", expected, caption));
  expectSameGrid(w->grid, expected);
  EXPECT_EQ(w->Frame2->title().toStdString(), caption);
  // After the run, the button has its own caption again and is enabled.
  EXPECT_EQ(w->Command1->text(), "分期冷热统计");
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(d.boxes.empty());
}

// Draws stored up to the last 32-bit issue: the combos list it, and the next-issue row names the issue
// after it, never a wrapped one.
TEST_F(StatsWindows, ColdHotWindowAtTheLast32BitIssue) {
  // Shifts every stored issue so that the newest becomes 2147483647, the largest 32-bit value;
  // LoadMaxKjqh must run again because the stored issues changed.
  db.exec("update cphm set kjqh=kjqh+" + std::to_string(2147483647LL - 2003065));
  LoadMaxKjqh();
  frmLengRe w;
  EXPECT_EQ(w.cboEdate->currentText(), "2147483647");
  // 2147483647 minus 59.
  EXPECT_EQ(w.cboSdate->currentText(), "2147483588") << "the 60th newest";
  w.cboSdate->setCurrentText("2147483645");
  w.Command1->click();
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  // The three issues from 2147483645, plus three extra rows.
  ASSERT_EQ(w.grid.rows(), 3 + 3);
  // Row 3 shows the newest draw as "47483647", the last eight digits of its issue, while row 4
  // names 2147483648 in full.
  EXPECT_EQ(w.grid.textMatrix(3, 0), "47483647");
  EXPECT_EQ(w.grid.textMatrix(4, 1), "2147483648期统计");
}

TEST_F(StatsWindows, ColdHotButtonIsDisabledWhileItRuns) {
  WatchingDesktop watch;
  frmLengRe w;
  // The button's state whenever a message shows during the run.
  std::vector<std::string> seen;
  // beforeBox runs just before each message box and records the button text, with "+" for enabled
  // or "-" for disabled.
  watch.beforeBox = [&](const std::string&) {
    seen.push_back(w.Command1->text().toStdString() + (w.Command1->isEnabled() ? "+" : "-"));
  };
  w.cboSdate->setCurrentText("2003065");
  // A start after the end yields no data, so the run stops at its first message.
  w.cboEdate->setCurrentText("2003064");
  w.Command1->click();
  EXPECT_EQ(watch.texts(), std::vector<std::string>{"无数据！"});
  // While the message showed, the button carried the running caption and was disabled.
  EXPECT_EQ(seen, std::vector<std::string>{"统计中...-"});
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_EQ(w.Command1->text(), "分期冷热统计");
}

// Events run between the rows: meanwhile the view paints the half-filled grid over the last result, the
// button stays held, a right click on the grid offers nothing, and a window closed then stays until the
// run is done and goes after it.
TEST_F(StatsWindows, ColdHotWindowClosedDuringItsRunGoesAfterIt) {
  frmMain main;
  QPointer<frmLengRe> w = openWindow<frmLengRe>();
  // A first full run from 2003001 fills 65 + 3 rows, the last result that the next run paints
  // over.
  w->cboSdate->setCurrentText("2003001");
  w->Command1->click();
  ASSERT_EQ(w->grid.rows(), 65 + 3);
  w->cboSdate->setCurrentText("2003060");
  // The second run covers 2003060 to 2003065 with the all choice.
  w->cboFxqs->setCurrentText(kColdHotAll);
  int events = 0;
  QString popped;
  d.duringEvents = [&] {
    // Repainting at every pump makes the view draw the grid while it is only partly filled.
    w->vs1->viewport()->repaint();
    if (++events != 3) return;
    EXPECT_FALSE(w->Command1->isEnabled());
    // The timer is local to this call: it can fire only inside a popup's own event loop and is
    // gone when the lambda returns, so popped stays empty unless a menu actually opened.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popped = popup->objectName();
        popup->close();
      }
    });
    closer.start(0);
    emit w->vs1->mouseDown(2, 3, 3);
    w->close();
    // Flushing deferred deletes right after close shows that the window is kept alive while its
    // run is still on the stack.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.isNull()) << "alive while its run goes on";
  };
  w->Command1->click();
  d.duringEvents = nullptr;
  // The close did not cut the run short: the pump count is that of a full six-draw run, plus one.
  EXPECT_EQ(events, 6 + 1) << "the run went on to its end";
  EXPECT_EQ(popped, "");
  // The registry has let go of the closed window, so the menu would create a new one.
  EXPECT_EQ(findWindow<frmLengRe>(), nullptr) << "a new one opens from the menu";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Only after the run returned does the deferred delete remove the window, which the QPointer
  // then sees as null.
  EXPECT_TRUE(w.isNull());
}

TEST_F(StatsWindows, RightClickOnANumberOpensItsRankChart) {
  frmMain main;
  frmLengRe* w = openWindow<frmLengRe>();
  w->cboSdate->setCurrentText("2003061");
  w->Command1->click();
  ASSERT_EQ(w->grid.rows(), 5 + 3);
  const QString chosen = "m_frmlengre_hmpm";
  QAction* item = nullptr;
  // The item is looked up by object name in the cold-hot popup menu, where it sits at index 1,
  // after the copy item.
  for (QAction* a : main.popups->m_frmLengrePaiming->actions())
    if (a->objectName() == chosen) item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "该号排名分析");
  EXPECT_EQ(main.popups->m_frmLengrePaiming->actions().indexOf(item), 1) << "after the copy item";

  // A right press on a number the third draw hit; the item is chosen from the menu that pops up.
  int hitCol = 2;
  while (hitCol < 34 && w->grid.cellBackColor(3, hitCol) != kColdHotHit) ++hitCol;
  // Columns from 2 on are searched for the first cell of row 3 coloured as a hit. Scrolling that
  // cell into view and processing events gives it a valid on-screen rectangle for the press.
  const QModelIndex cell = w->vs1->model()->index(3, hitCol);
  w->vs1->scrollTo(cell);
  QApplication::processEvents();
  const QPoint at = w->vs1->visualRect(cell).center();
  QString popped;
  // Fires inside the popup's event loop, where it triggers the rank item and closes the menu so
  // that the press returns.
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popped = popup->objectName();
      item->trigger();
      popup->close();
    }
  });
  press(w->vs1->viewport(), at, Qt::RightButton);
  EXPECT_EQ(popped, "m_frmLengrePaiming");

  frmLrHMfx* chart = findWindow<frmLrHMfx>();
  ASSERT_NE(chart, nullptr);
  // The chart is of the number text in the clicked cell.
  const std::string number = w->grid.textMatrix(3, hitCol);
  EXPECT_EQ(chart->chart.number, number);
  RankChart expected;
  ASSERT_TRUE(BuildRankChart(w->grid, expected));
  EXPECT_EQ(chart->windowTitle().toStdString(), expected.caption);
  auto* series = qobject_cast<QBarSeries*>(chart->HMchart->chart()->series().at(0));
  ASSERT_NE(series, nullptr);
  QBarSet* set = series->barSets().at(0);
  // Five draws give six bars, one more than the draws, in a set labelled "1".
  ASSERT_EQ(set->count(), 6);
  EXPECT_EQ(set->label(), "1");
  auto* axis = qobject_cast<QBarCategoryAxis*>(chart->HMchart->chart()->axes(Qt::Horizontal).at(0));
  ASSERT_NE(axis, nullptr);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(set->at(i), expected.bars[i].value) << i;
    // Axis labels carry zero-width spaces, which are stripped before comparing.
    EXPECT_EQ(axis->at(i).remove(QChar(0x200B)).toStdString(), expected.bars[i].label) << i;
  }
  // Row 3 is bar 2; the number's rank there is its column minus one, since column 2 holds rank 1.
  EXPECT_EQ(set->at(2), hitCol - 1) << "the clicked cell's rank";
  // The clicked row's bar is labelled with a dot.
  EXPECT_EQ(axis->at(2).remove(QChar(0x200B)), "●");

  // Open: a further request only brings it forward.
  w->grid.setMouseCell(1, 2);
  item->trigger();
  EXPECT_EQ(findWindow<frmLrHMfx>(), chart);
  EXPECT_EQ(chart->chart.number, number);
  EXPECT_TRUE(d.boxes.empty());
}

// A right click on the last column a rank is looked for in, the red ranks' column 35 ("红球列位置"): the
// chart is of that row's list of ranks, found in that column of its own row only.
TEST_F(StatsWindows, RightClickOnTheRanksColumnChartsItsList) {
  frmMain main;
  frmLengRe* w = openWindow<frmLengRe>();
  w->cboSdate->setCurrentText("2003061");
  w->Command1->click();
  ASSERT_EQ(w->grid.rows(), 5 + 3);
  ASSERT_EQ(w->grid.textMatrix(0, 35), "红球列位置");
  const int row = 2;
  // Six two-digit ranks with five commas make 17 characters.
  const std::string ranks = w->grid.textMatrix(row, 35);
  ASSERT_EQ(ranks.size(), 17u) << "six two-digit ranks joined by ','";
  const QModelIndex cell = w->vs1->model()->index(row, 35);
  w->vs1->scrollTo(cell);
  QApplication::processEvents();
  // Picks the rank item by name while the popup is open, then closes the popup.
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* a : main.popups->m_frmLengrePaiming->actions())
        if (a->objectName() == "m_frmlengre_hmpm") a->trigger();
      popup->close();
    }
  });
  press(w->vs1->viewport(), w->vs1->visualRect(cell).center(), Qt::RightButton);
  frmLrHMfx* chart = findWindow<frmLrHMfx>();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->chart.number, ranks);
  auto* series = qobject_cast<QBarSeries*>(chart->HMchart->chart()->series().at(0));
  ASSERT_NE(series, nullptr);
  QBarSet* set = series->barSets().at(0);
  ASSERT_EQ(set->count(), 6);
  // Only row 2, which is bar 1, finds the list, at column 35, so its value is 34 by the
  // column-minus-one rule; every other row's bar is -1, not found.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(set->at(i), i == row - 1 ? 34 : -1) << i;
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(StatsWindows, RankChartIsReadableAtItsOpeningSize) {
  frmLengRe* w = openWindow<frmLengRe>();
  w->Command1->click();  // the 60 newest draws: 61 bars
  ASSERT_EQ(w->grid.rows(), 60 + 3);
  w->grid.setMouseCell(1, 2);  // the number ranked first in the first draw row
  OpenRankChart(w->grid);
  frmLrHMfx* chart = findWindow<frmLrHMfx>();
  ASSERT_NE(chart, nullptr);
  // 60 draws give 61 bars, and the first is rank 1 for the number in column 2.
  ASSERT_EQ(chart->chart.bars.size(), 61u);
  EXPECT_EQ(chart->chart.bars[0].value, 1);
  expectReadableBarChart(chart->HMchart, 1);
  // The chart has no title line: no empty strip above it, and it opens on its first bars.
  EXPECT_TRUE(chart->chartPane->titleLabel()->isHidden());
  EXPECT_EQ(chart->chartPane->scrollArea()->horizontalScrollBar()->value(), 0);
  // Closing lets the next OpenRankChart build a new chart instead of raising this one.
  closeOpen<frmLrHMfx>();

  // An issue has no rank: no bar shows a value, and the labels still fit.
  w->grid.setMouseCell(1, 0);
  OpenRankChart(w->grid);
  chart = findWindow<frmLrHMfx>();
  ASSERT_NE(chart, nullptr);
  // -1 is the value of a bar with no rank.
  EXPECT_EQ(chart->chart.bars[0].value, -1);
  expectReadableBarChart(chart->HMchart, 1);
}

TEST_F(StatsWindows, RankChartNeedsACompleteRun) {
  frmMain main;
  frmLengRe* w = openWindow<frmLengRe>();
  // The grid has not been filled by a run; the item is triggered straight from the menu with this
  // grid as its target.
  w->grid.setMouseCell(0, 0);
  main.popups->setTarget(&w->grid);
  main.popups->m_frmLengrePaiming->actions().at(1)->trigger();
  // No chart opens, and exactly one message box is shown instead.
  EXPECT_EQ(findWindow<frmLrHMfx>(), nullptr);
  EXPECT_EQ(d.boxes.size(), 1u);
}

}  // namespace
}  // namespace ssq
