// Through the windows, at their opening size on a filled database: the fixed rows and columns never
// cover the current cell or the first data row, and no fixed cell shows as selected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/follow_window.h"
#include "ui/formula_filter_window.h"
#include "ui/formula_stats_window.h"
#include "ui/grid_view.h"
#include "ui/history_window.h"
#include "ui/position_stats_windows.h"
#include "ui/sales_window.h"
#include "ui/tail_chart_window.h"
#include "ui/tail_rowcol_window.h"
#include "ui/trend_chart_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

class FrozenPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(GenerateDraws(3700));
    LoadMaxKjqh();
    db.exec("update cphm set cqsx=kjhm");
  }
  TempDatabase db;
  RecordingDesktop d;
};

// The window at its opening size, with its grid filled by the main button.
template <class W>
W* openAndRun() {
  W* w = openWindow<W>();
  QApplication::processEvents();
  w->Command1->click();
  QApplication::processEvents();
  return w;
}

// The first data cell alone is current and selected, and shows below the header beside the panes.
::testing::AssertionResult opensAtTheFirstDataCell(GridView* v) {
  const Grid& g = v->grid();
  const int c = firstDataColumn(v);
  const std::string first = std::to_string(g.fixedRows()) + "," + std::to_string(c);
  if (v->verticalScrollBar()->value() != 0 || v->horizontalScrollBar()->value() != 0)
    return ::testing::AssertionFailure()
           << "scrolled to " << v->horizontalScrollBar()->value() << "," << v->verticalScrollBar()->value();
  if (const auto shows = showsFirstDataCellAtTop(v); !shows) return shows;
  if (const auto current = currentCellInFreeArea(v); !current) return current;
  if (g.Row() != g.fixedRows() || g.Col() != c || g.RowSel() != g.Row() || g.ColSel() != g.Col())
    return ::testing::AssertionFailure() << "the grid's block is " << g.Row() << "," << g.Col() << " to "
                                         << g.RowSel() << "," << g.ColSel() << ", not " << first;
  if (const auto selected = selectedCells(v); selected != std::vector<std::string>{first})
    return ::testing::AssertionFailure()
           << "selected " << ::testing::PrintToString(selected) << ", not " << first;
  return ::testing::AssertionSuccess();
}

// Press the main button, scroll to the bottom-right of the grid and select a cell there, press it
// again: the view opens at the first data cell each time, and nothing chosen before stays selected.
template <class W>
void expectRerunShowsTheFirstDataRow(const char* window) {
  SCOPED_TRACE(window);
  W* w = openAndRun<W>();
  GridView* v = w->vs1;
  ASSERT_GT(v->verticalScrollBar()->maximum(), 0) << "the grid must scroll";
  EXPECT_TRUE(opensAtTheFirstDataCell(v)) << "first run";
  scrollToEnd(v);
  QApplication::processEvents();
  const QRect free = v->freeArea();
  const QPoint corner(free.right() - 5, free.bottom() - 5);
  const QModelIndex chosen = v->indexAt(corner);
  ASSERT_TRUE(chosen.isValid());
  press(v->viewport(), corner);
  release(v->viewport(), corner);
  ASSERT_EQ(v->grid().Row(), chosen.row());
  ASSERT_EQ(v->grid().Col(), chosen.column());
  w->Command1->click();
  QApplication::processEvents();
  EXPECT_TRUE(opensAtTheFirstDataCell(v))
      << "run again after choosing " << chosen.row() << "," << chosen.column();
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  closeOpen<W>();
}

// Down past the bottom, right past the edge, then back up and left past the panes: the current cell
// stays beside the panes at every step and ends on the first data cell, below the header.
template <class W>
void expectKeyboardKeepsTheCurrentCellInView(const char* window) {
  SCOPED_TRACE(window);
  W* w = openAndRun<W>();
  GridView* v = w->vs1;
  v->setFocus();
  const int rowHeight = v->rowHeight(v->grid().fixedRows());
  ASSERT_GT(rowHeight, 0) << "the window filled no data row";
  const int rowsDown = v->viewport()->height() / rowHeight + 5;
  struct Step {
    int key, times;
  };
  for (const Step& step :
       {Step{Qt::Key_Down, rowsDown}, Step{Qt::Key_Right, 12}, Step{Qt::Key_Up, rowsDown + 3},
        Step{Qt::Key_Left, 15}, Step{Qt::Key_PageDown, 2}, Step{Qt::Key_PageUp, 4}})
    for (int i = 0; i < step.times; ++i) {
      pressKey(v, step.key);
      ASSERT_TRUE(currentCellInFreeArea(v)) << "key " << step.key << ", press " << i + 1;
    }
  EXPECT_EQ(v->grid().Row(), v->grid().fixedRows());
  EXPECT_EQ(v->grid().Col(), v->grid().fixedCols());
  EXPECT_TRUE(showsFirstDataCellAtTop(v));
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  closeOpen<W>();
}

TEST_F(FrozenPanes, RerunShowsTheFirstDataRowBelowTheHeader) {
  expectRerunShowsTheFirstDataRow<frmZST>("trend chart");
  expectRerunShowsTheFirstDataRow<frmJianGe>("interval statistics");
  expectRerunShowsTheFirstDataRow<frmWeiHangLie>("tail row/column chart");
  expectRerunShowsTheFirstDataRow<frmWeiShu>("tail-digit chart");
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

TEST_F(FrozenPanes, KeyboardKeepsTheCurrentCellBesideThePanes) {
  expectKeyboardKeepsTheCurrentCellInView<frmZST>("trend chart");
  expectKeyboardKeepsTheCurrentCellInView<frmJianGe>("interval statistics");
  expectKeyboardKeepsTheCurrentCellInView<frmWeiHangLie>("tail row/column chart");
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// No fixed cell is current or selected, nor painted so, after the window's own filling and after Up
// and Left from there.
void expectNoFixedCellSelected(const char* window, GridView* v) {
  SCOPED_TRACE(window);
  ASSERT_GT(v->grid().rows(), 0) << "the window filled no grid";
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  for (int key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp}) {
    pressKey(v, key);
    EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{}) << "key " << key;
  }
}

TEST_F(FrozenPanes, NoFixedCellShowsAsSelected) {
  {
    frmHistory* w = openAndRun<frmHistory>();
    expectNoFixedCellSelected("draw history", w->vs1);
    closeOpen<frmHistory>();
  }
  {
    frmHongHaomaGens* w = openWindow<frmHongHaomaGens>();
    w->txtHM->setText("3,7,21");
    w->Command1->click();
    expectNoFixedCellSelected("follow statistics", w->vs1);
    closeOpen<frmHongHaomaGens>();
  }
  {
    // The sales table without any sales: its header rows and the row of the coming issue.
    frmSale* w = openAndRun<frmSale>();
    expectNoFixedCellSelected("empty sales table", w->vs1);
    closeOpen<frmSale>();
  }
  {
    frmShaHao* stats = openWindow<frmShaHao>();
    stats->cboWhere->setCurrentText(">=");
    stats->CboNUM->setCurrentText("0");
    stats->Command1->click();
    // The filter pane with its header row only.
    stats->tab1->setCurrentIndex(1);
    stats->cboYCCS->setCurrentText("最大连出");
    stats->Command3->click();
    ASSERT_EQ(stats->grid2.rows(), 1);
    EXPECT_EQ(stats->grid2.RowSel(), -1);
    expectNoFixedCellSelected("filter pane, header only", stats->vs2);
    // The formula filter window with its result.
    stats->ShowFormulaFilter();
    frmShaHaoYLSX* f = findWindow<frmShaHaoYLSX>();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    f->txtLC->setText("0");
    f->Command6->click();
    ASSERT_GT(f->grid.rows(), 1);
    expectNoFixedCellSelected("formula filter", f->vs1);
    closeOpen<frmShaHaoYLSX>();
    closeOpen<frmShaHao>();
  }
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

}  // namespace
}  // namespace ssq
