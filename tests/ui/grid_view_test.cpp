// The shared grid view keeps what the player needs beside its fixed panes: scrolled-to cells lie in
// the free area, fixed cells are never current, selected or painted as selected.
#include "ui/grid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "support/window_fixtures.h"

namespace ssq {
namespace {

using namespace testing;

// A shown view over a grid of rows by cols cells with fixed rows and columns, the header row taller
// than the others as the windows lay theirs out.
struct ShownGrid {
  ShownGrid(int rows, int cols, int fixedRows, int fixedCols) {
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    grid.setRowHeight(0, 400);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) grid.setTextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
    view = std::make_unique<GridView>(grid);
    view->resize(420, 320);
    view->show();
    QApplication::processEvents();
  }
  QModelIndex at(int r, int c) const { return view->model()->index(r, c); }
  // The pane over the viewport that shows the fixed columns.
  QWidget* leftPane() const {
    for (QObject* o : view->children())
      if (auto* t = qobject_cast<QTableView*>(o))
        if (t->isVisible() && t->geometry().height() == view->viewport()->height() &&
            t->geometry().width() < view->viewport()->width())
          return t->viewport();
    return nullptr;
  }
  Grid grid;
  std::unique_ptr<GridView> view;
};

// The layout most windows have: one header row and two fixed columns, over more cells than show.
class HeaderAndTwoFixedColumns : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(left, nullptr) << "no pane over the fixed columns"; }
  ShownGrid s{80, 40, 1, 2};
  GridView* v = s.view.get();
  QWidget* vp = v->viewport();
  QWidget* left = s.leftPane();
};

TEST(GridView, ScrollingToACellBringsItBesideTheFixedPanes) {
  ShownGrid s(80, 40, 2, 2);
  GridView* v = s.view.get();
  ASSERT_GT(v->verticalScrollBar()->maximum(), 0);
  ASSERT_GT(v->horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(showsFirstDataCellAtTop(v)) << "a view at its start";
  struct Case {
    int r, c;
  };
  for (const Case& k : {Case{79, 39}, Case{2, 2}, Case{40, 20}, Case{2, 39}, Case{79, 2}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(k.r) + "," + std::to_string(k.c));
    v->scrollTo(s.at(k.r, k.c));
    EXPECT_TRUE(cellInFreeArea(v, s.at(k.r, k.c)));
  }
  // From the end, the first data cell comes back to the top, not under the header.
  scrollToEnd(v);
  v->scrollTo(s.at(2, 2));
  EXPECT_TRUE(showsFirstDataCellAtTop(v));
  EXPECT_EQ(v->verticalScrollBar()->value(), 0);
  EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
  // The hints place the cell in the free area too.
  v->scrollTo(s.at(30, 10), QAbstractItemView::PositionAtTop);
  EXPECT_EQ(v->visualRect(s.at(30, 10)).top(), v->freeArea().top());
  EXPECT_EQ(v->visualRect(s.at(30, 10)).left(), v->freeArea().left());
  v->scrollTo(s.at(30, 10), QAbstractItemView::PositionAtCenter);
  EXPECT_TRUE(cellInFreeArea(v, s.at(30, 10)));
  v->scrollTo(s.at(30, 10), QAbstractItemView::PositionAtBottom);
  EXPECT_TRUE(cellInFreeArea(v, s.at(30, 10)));
  EXPECT_NEAR(v->visualRect(s.at(30, 10)).bottom(), v->freeArea().bottom(), 1) << "less the grid line";
}

TEST(GridView, TheGridsOwnMovesStayPutAndARebuiltTableOpensAtItsStart) {
  ShownGrid s(80, 40, 1, 3);
  GridView* v = s.view.get();
  // A cell the program makes current, to address it, leaves the view where it is.
  for (const CellRange& k : {CellRange{60, 30, 60, 30}, CellRange{79, 39, 70, 35}, CellRange{1, 3, 1, 3}}) {
    SCOPED_TRACE(std::to_string(k.row1) + "," + std::to_string(k.col1));
    s.grid.Select(k.row1, k.col1, k.row2, k.col2);
    EXPECT_EQ(v->verticalScrollBar()->value(), 0);
    EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
  }
  scrollToEnd(v);
  const int bottom = v->verticalScrollBar()->value(), right = v->horizontalScrollBar()->value();
  ASSERT_GT(bottom, 0);
  ASSERT_GT(right, 0);
  s.grid.setRow(1);
  s.grid.setCol(3);
  EXPECT_EQ(v->verticalScrollBar()->value(), bottom);
  EXPECT_EQ(v->horizontalScrollBar()->value(), right);

  // Rows laid out anew while the view shows its end, after a block was chosen there and the filling
  // made other cells current: the first data cell shows below the header, alone selected.
  struct Case {
    const char* name;
    bool colsToo;
  };
  for (const Case& k : {Case{"rows laid out anew", false}, Case{"the whole grid laid out anew", true}}) {
    SCOPED_TRACE(k.name);
    scrollToEnd(v);
    s.grid.Select(75, 36, 78, 39);
    {
      Grid::UpdateBatch batch(s.grid);
      s.grid.setRows(0);
      if (k.colsToo) s.grid.setCols(0);
      s.grid.setRows(80);
      if (k.colsToo) s.grid.setCols(40);
      s.grid.setFixedCols(3);
      s.grid.setFixedRows(1);
      s.grid.setRowHeight(0, 400);
      for (int r = 1; r < 80; ++r) {
        s.grid.setRow(r);
        s.grid.setCol(20 + r % 20);
      }
    }
    QApplication::processEvents();
    EXPECT_EQ(s.grid.Row(), 1);
    EXPECT_EQ(s.grid.Col(), 3);
    EXPECT_EQ(v->verticalScrollBar()->value(), 0);
    EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(showsFirstDataCellAtTop(v));
    EXPECT_TRUE(currentCellInFreeArea(v));
    EXPECT_EQ(selectedCells(v), std::vector<std::string>{"1,3"});
  }
}

TEST(GridView, KeyboardStopsBesideTheFixedCells) {
  ShownGrid s(80, 40, 2, 3);
  GridView* v = s.view.get();
  v->setFocus();
  ASSERT_EQ(s.grid.Row(), 2);
  ASSERT_EQ(s.grid.Col(), 3);
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int times;
  };
  const Step steps[] = {{Qt::Key_Down, Qt::NoModifier, 30},    {Qt::Key_Right, Qt::NoModifier, 25},
                        {Qt::Key_Up, Qt::NoModifier, 40},      {Qt::Key_Left, Qt::NoModifier, 40},
                        {Qt::Key_PageDown, Qt::NoModifier, 3}, {Qt::Key_End, Qt::ControlModifier, 1},
                        {Qt::Key_PageUp, Qt::NoModifier, 8},   {Qt::Key_Home, Qt::NoModifier, 1},
                        {Qt::Key_End, Qt::NoModifier, 1},      {Qt::Key_Home, Qt::ControlModifier, 1}};
  for (const Step& step : steps)
    for (int i = 0; i < step.times; ++i) {
      pressKey(v, step.key, step.modifiers);
      ASSERT_TRUE(currentCellInFreeArea(v)) << "key " << step.key << " press " << i;
      ASSERT_EQ(selectedFixedCells(v), std::vector<std::string>{});
    }
  EXPECT_EQ(s.grid.Row(), 2);
  EXPECT_EQ(s.grid.Col(), 3);
  EXPECT_TRUE(showsFirstDataCellAtTop(v));
  // Up and Left from the first data cell stay there.
  pressKey(v, Qt::Key_Up);
  pressKey(v, Qt::Key_Left);
  EXPECT_EQ(s.grid.Row(), 2);
  EXPECT_EQ(s.grid.Col(), 3);
}

TEST(GridView, FixedCellsAreNeverCurrentOrSelected) {
  // Header rows only: nothing is current.
  ShownGrid s(2, 12, 2, 1);
  GridView* v = s.view.get();
  EXPECT_EQ(s.grid.Row(), -1);
  EXPECT_EQ(s.grid.RowSel(), -1);
  EXPECT_EQ(s.grid.clip(), "");
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  pressKey(v, Qt::Key_Up);
  pressKey(v, Qt::Key_Down);
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  // Rows below the headers: the current cell is the first data cell, painted as the selection.
  s.grid.setRows(6);
  EXPECT_EQ(s.grid.Row(), 2);
  EXPECT_EQ(s.grid.Col(), 1);
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  const QImage shot = v->grab().toImage();
  const QRect first = v->visualRect(s.at(2, 1)).translated(v->viewport()->geometry().topLeft());
  EXPECT_TRUE(paintedSelected(v, shot, first.adjusted(1, 1, -1, -1))) << "the check sees a selected cell";
  // A block asked for over the headers keeps to the data cells.
  s.grid.Select(0, 0, 4, 5);
  EXPECT_EQ(s.grid.Row(), 2);
  EXPECT_EQ(s.grid.Col(), 1);
  EXPECT_EQ(s.grid.RowSel(), 4);
  EXPECT_EQ(s.grid.ColSel(), 5);
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
}

TEST_F(HeaderAndTwoFixedColumns, PressOnAFixedColumnSelectsItsRowAndOnAHeaderNothing) {
  v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
  const int before = v->horizontalScrollBar()->value();
  const int row = 5;
  const QPoint onRow(3, v->rowViewportPosition(row) + 3);
  int reported = -1;
  QObject::connect(v, &GridView::mouseDown, [&](int button, int r, int) {
    if (button == 1) reported = r;
  });
  press(left, onRow);
  release(left, onRow);
  EXPECT_EQ(reported, row);
  EXPECT_EQ(s.grid.Row(), row);
  EXPECT_EQ(s.grid.Col(), 2);
  EXPECT_EQ(s.grid.RowSel(), row);
  EXPECT_EQ(s.grid.ColSel(), 39);
  EXPECT_EQ(v->horizontalScrollBar()->value(), before) << "the row is selected where it shows";
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  // A press on a header cell of the top pane leaves the selection.
  QWidget* top = v->childAt(v->viewport()->geometry().topLeft() + QPoint(v->freeArea().left() + 5, 3));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top, v->viewport());
  press(top,
        QPoint(top->mapFrom(v, v->viewport()->geometry().topLeft() + QPoint(v->freeArea().left() + 5, 3))));
  EXPECT_EQ(s.grid.Row(), row);
  EXPECT_EQ(s.grid.ColSel(), 39);
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
}

TEST_F(HeaderAndTwoFixedColumns, WheelOverAPaneScrollsTheView) {
  auto* pane = qobject_cast<QTableView*>(left->parent());
  ASSERT_NE(pane, nullptr);
  QWheelEvent wheel(QPointF(5, 100), left->mapToGlobal(QPointF(5, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(left, &wheel);
  EXPECT_GT(v->verticalScrollBar()->value(), 0);
  EXPECT_EQ(pane->verticalScrollBar()->value(), v->verticalScrollBar()->value()) << "the pane stays in line";
}

TEST_F(HeaderAndTwoFixedColumns, MouseLeavesTheChosenCellsBesideThePanes) {
  // A cell partly under the header comes wholly into view once the button is up.
  v->verticalScrollBar()->setValue(v->rowHeight(1) * 10 + 7);
  const QPoint partly(v->freeArea().left() + 5, v->freeArea().top() + 2);
  const QModelIndex cell = v->indexAt(partly);
  ASSERT_FALSE(cellInFreeArea(v, cell)) << "the case needs a partly hidden cell";
  press(vp, partly);
  release(vp, partly);
  EXPECT_EQ(v->currentIndex(), cell);
  EXPECT_TRUE(currentCellInFreeArea(v));
  // A drag over the header pane selects up to the first row beside it, not the rows beneath it.
  const QPoint from(v->freeArea().left() + 5, v->freeArea().top() + 100);
  press(vp, from);
  dragTo(vp, QPoint(from.x(), 3));
  release(vp, QPoint(from.x(), 3));
  CellRange sel;
  ASSERT_TRUE(s.grid.selection(sel));
  EXPECT_EQ(sel.row1, v->indexAt(QPoint(from.x(), v->freeArea().top())).row());
  EXPECT_TRUE(cellInFreeArea(v, s.at(sel.row1, sel.col1)));
  EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
}

TEST_F(HeaderAndTwoFixedColumns, RightPressKeepsTheUsersBlockForThePopupMenus) {
  // The user drags a block from (2,3) to (4,5).
  const QPoint from = v->visualRect(s.at(2, 3)).center(), to = v->visualRect(s.at(4, 5)).center();
  press(vp, from);
  dragTo(vp, to);
  release(vp, to);
  const CellRange block{2, 3, 4, 5};
  CellRange sel;
  ASSERT_TRUE(s.grid.selection(sel));
  ASSERT_EQ(sel, block);
  struct Case {
    const char* name;
    QWidget* target;
    QPoint at;
    int row;
  };
  const Case cases[] = {
      {"inside the block", vp, v->visualRect(s.at(3, 4)).center(), 3},
      {"on a cell outside it", vp, v->visualRect(s.at(8, 9)).center(), 8},
      {"on the fixed column", left, QPoint(3, v->rowViewportPosition(6) + 3), 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int reported = -1;
    auto heard = QObject::connect(v, &GridView::mouseDown, [&](int button, int r, int) {
      if (button == 2) reported = r;
    });
    press(k.target, k.at, Qt::RightButton);
    release(k.target, k.at, Qt::RightButton);
    QObject::disconnect(heard);
    EXPECT_EQ(reported, k.row) << "the window hears of the press";
    ASSERT_TRUE(s.grid.selection(sel));
    EXPECT_EQ(sel, block);
    EXPECT_EQ(s.grid.clip(), "2.3\t2.4\t2.5\r3.3\t3.4\t3.5\r4.3\t4.4\t4.5");
    EXPECT_EQ(selectedCells(v).size(), 9u);
  }
}

TEST_F(HeaderAndTwoFixedColumns, DragOverTheFixedColumnsStopsAtTheFirstFreeColumn) {
  // At the start and scrolled sideways: the drag ends at the column beside the pane, never beneath it.
  for (int scrolled : {0, 7}) {
    SCOPED_TRACE(scrolled);
    v->horizontalScrollBar()->setValue(v->horizontalHeader()->sectionPosition(2 + scrolled) -
                                       v->freeArea().left());
    const int firstShown = v->indexAt(QPoint(v->freeArea().left() + 1, v->freeArea().top() + 1)).column();
    ASSERT_EQ(firstShown, 2 + scrolled);
    const QPoint from(v->freeArea().left() + v->columnWidth(2) * 2 + 5, v->rowViewportPosition(5) + 3);
    const int fromCol = v->indexAt(from).column();
    ASSERT_GT(fromCol, firstShown);
    const QPoint overPane(3, v->rowViewportPosition(8) + 3);
    press(vp, from);
    dragTo(vp, overPane);
    release(vp, overPane);
    CellRange sel;
    ASSERT_TRUE(s.grid.selection(sel));
    EXPECT_EQ(sel, (CellRange{5, firstShown, 8, fromCol}));
    EXPECT_TRUE(cellInFreeArea(v, s.at(5, firstShown)));
    EXPECT_EQ(selectedFixedCells(v), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ssq
