#pragma once
// Helpers of the window tests (ui_tests only: they need Qt and the ui library).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/grid_compare.h"
#include "ui/grid_view.h"
#include "ui/window_registry.h"

namespace ssq::testing {

// Closes the window that openWindow left behind, so the next test starts from a fresh one.
template <class W>
void closeOpen() {
  if (W* w = findWindow<W>()) delete w;
}

// Closes the popup that the next right-button press shows and reports its name.
inline void closeNextPopup(QString& shown) {
  QTimer::singleShot(0, [&shown] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shown = popup->objectName();
      popup->close();
    }
  });
}

// The text a grid view shows in a cell.
inline QString cell(GridView* v, int r, int c) {
  return v->model()->index(r, c).data().toString();
}

// The cells of the given columns whose text, with the margins the view keeps beside it, is wider than
// the cell (a merged cell spans its columns), as "row,col text: needs n px, has m px".
inline std::vector<std::string> clippedCells(GridView* v, int firstCol, int lastCol) {
  std::vector<std::string> clipped;
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  const int cols = std::min(lastCol, v->model()->columnCount() - 1);
  for (int r = 0; r < v->model()->rowCount(); ++r) {
    if (v->isRowHidden(r)) continue;
    for (int c = firstCol; c <= cols; ++c) {
      if (v->isColumnHidden(c)) continue;
      const QModelIndex i = v->model()->index(r, c);
      const QString text = i.data().toString();
      if (text.isEmpty()) continue;
      const int width = v->visualRect(i).width();  // a merged cell spans its columns
      const QVariant font = i.data(Qt::FontRole);
      const int needs =
          QFontMetrics(font.isValid() ? font.value<QFont>() : v->font()).horizontalAdvance(text) + 2 * margin;
      if (needs > width)
        clipped.push_back(std::to_string(r) + "," + std::to_string(c) + " " + text.toStdString() +
                          ": needs " + std::to_string(needs) + " px, has " + std::to_string(width) + " px");
    }
  }
  return clipped;
}

// The same over the fixed columns.
inline std::vector<std::string> clippedFixedCells(GridView* v) {
  return clippedCells(v, 0, v->grid().fixedCols() - 1);
}

// ---- fixed rows and columns

// A key pressed on the grid view, as the keyboard gives it.
inline void pressKey(GridView* v, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(v, &press);
}

// Mouse presses, releases and drags on a widget, as the mouse gives them.
inline void press(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent e(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}
inline void release(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent e(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}
inline void dragTo(QWidget* target, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// The user chooses the block from (r1, c1) to (r2, c2) in the view, (r1, c1) current.
inline void chooseBlock(GridView* v, int r1, int c1, int r2, int c2) {
  const QAbstractItemModel* m = v->model();
  v->selectionModel()->setCurrentIndex(m->index(r1, c1), QItemSelectionModel::NoUpdate);
  v->selectionModel()->select(QItemSelection(m->index(r1, c1), m->index(r2, c2)),
                              QItemSelectionModel::ClearAndSelect);
}

// The cells the view holds selected, as "row,col" in row order.
inline std::vector<std::string> selectedCells(GridView* v) {
  QApplication::processEvents();
  QModelIndexList selected = v->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end());
  std::vector<std::string> out;
  for (const QModelIndex& i : selected)
    out.push_back(std::to_string(i.row()) + "," + std::to_string(i.column()));
  return out;
}

// Scrolls the view to its last rows and columns.
inline void scrollToEnd(GridView* v) {
  v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
  v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
}

inline std::string rectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The cell lies wholly in the part of the viewport that the fixed panes leave free.
inline ::testing::AssertionResult cellInFreeArea(GridView* v, const QModelIndex& cell) {
  if (!cell.isValid()) return ::testing::AssertionFailure() << "no cell";
  const QRect rect = v->visualRect(cell), free = v->freeArea();
  if (free.contains(rect)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cell " << cell.row() << "," << cell.column() << " at "
                                       << rectText(rect) << " outside the free area " << rectText(free);
}

// The same for the current cell, which is the grid's current cell too.
inline ::testing::AssertionResult currentCellInFreeArea(GridView* v) {
  const QModelIndex cur = v->currentIndex();
  if (cur.isValid() && (cur.row() != v->grid().Row() || cur.column() != v->grid().Col()))
    return ::testing::AssertionFailure()
           << "the view's current cell " << cur.row() << "," << cur.column() << " is not the grid's "
           << v->grid().Row() << "," << v->grid().Col();
  return cellInFreeArea(v, cur);
}

// The first column that is neither fixed nor hidden.
inline int firstDataColumn(GridView* v) {
  const Grid& g = v->grid();
  int c = g.fixedCols();
  while (c < g.cols() && v->isColumnHidden(c)) ++c;
  return c;
}

// The first row and column that are not fixed start where the free area starts.
inline ::testing::AssertionResult showsFirstDataCellAtTop(GridView* v) {
  const Grid& g = v->grid();
  const int c = firstDataColumn(v);
  const QRect cell = v->visualRect(v->model()->index(g.fixedRows(), c)), free = v->freeArea();
  if (cell.topLeft() == free.topLeft() && free.contains(cell)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "first data cell " << g.fixedRows() << "," << c << " at "
                                       << rectText(cell) << ", the free area at " << rectText(free);
}

// Whether most of the given part of a picture of the view shows the view's selection colour.
inline bool paintedSelected(GridView* v, const QImage& shot, const QRect& part) {
  const QColor marks[] = {v->palette().color(QPalette::Active, QPalette::Highlight),
                          v->palette().color(QPalette::Inactive, QPalette::Highlight)};
  int marked = 0;
  for (int py = part.top(); py <= part.bottom(); ++py)
    for (int px = part.left(); px <= part.right(); ++px) {
      const QColor p = shot.pixelColor(px, py);
      for (const QColor& m : marks)
        if (std::abs(p.red() - m.red()) + std::abs(p.green() - m.green()) + std::abs(p.blue() - m.blue()) <=
            8) {
          ++marked;
          break;
        }
    }
  return marked * 2 > part.width() * part.height();
}

// The fixed cells that are current or selected in the grid or in the view, or that the view paints
// in its selection colour (over most of what shows of them), as "row,col text".
inline std::vector<std::string> selectedFixedCells(GridView* v) {
  QApplication::processEvents();
  std::vector<std::string> found;
  const Grid& g = v->grid();
  const int fr = std::min(g.fixedRows(), g.rows()), fc = std::min(g.fixedCols(), g.cols());
  auto name = [&](int r, int c) {
    return std::to_string(r) + "," + std::to_string(c) + " " + g.textMatrix(r, c);
  };
  if (g.isFixed(g.Row(), g.Col()) && g.Row() >= 0) found.push_back("grid current " + name(g.Row(), g.Col()));
  if (g.isFixed(g.RowSel(), g.ColSel()) && g.RowSel() >= 0)
    found.push_back("grid selection end " + name(g.RowSel(), g.ColSel()));
  const QModelIndex cur = v->currentIndex();
  if (cur.isValid() && g.isFixed(cur.row(), cur.column()))
    found.push_back("view current " + name(cur.row(), cur.column()));

  // The picture: fixed rows in the top pane (unscrolled downwards), fixed columns in the left pane
  // (unscrolled sideways); both as the view places them beside its own scrolling cells.
  const QImage shot = v->grab().toImage();
  const QRect vp = v->viewport()->geometry();
  const QRect free = v->freeArea().translated(vp.topLeft());
  auto fixedOffset = [&](bool rows, int n) {
    int at = 0;
    for (int i = 0; i < n; ++i)
      if (rows ? !v->isRowHidden(i) : !v->isColumnHidden(i)) at += rows ? v->rowHeight(i) : v->columnWidth(i);
    return at;
  };
  for (int r = 0; r < g.rows(); ++r) {
    for (int c = 0; c < g.cols(); ++c) {
      if (!g.isFixed(r, c) || v->isColumnHidden(c)) continue;
      const QModelIndex i = v->model()->index(r, c);
      if (v->selectionModel()->isSelected(i)) found.push_back("view selection " + name(r, c));
      const int x = vp.x() + (c < fc ? fixedOffset(false, c) : v->columnViewportPosition(c));
      const int y = vp.y() + (r < fr ? fixedOffset(true, r) : v->rowViewportPosition(r));
      QRect pane = vp;  // what shows of the cell: its pane less the panes drawn over it
      if (r < fr && c >= fc) pane = QRect(free.left(), vp.top(), free.width(), free.top() - vp.top());
      if (r >= fr && c < fc) pane = QRect(vp.left(), free.top(), free.left() - vp.left(), free.height());
      if (r < fr && c < fc) pane = QRect(vp.topLeft(), free.topLeft() - QPoint(1, 1));
      const QRect shown = QRect(x, y, v->columnWidth(c), v->rowHeight(r)).intersected(pane);
      if (shown.width() < 3 || shown.height() < 3) continue;
      if (paintedSelected(v, shot, shown)) found.push_back("painted selected " + name(r, c));
    }
  }
  return found;
}

}  // namespace ssq::testing
