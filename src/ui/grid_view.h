#pragma once
#include <QTableView>
#include <array>

#include "platform/grid/grid.h"

namespace ssq {

class GridModelAdapter;

// Draws a grid of the core: fixed rows and columns stay in place while the rest scrolls, merged
// fixed cells span, and the selection follows the grid's. Presses and double-clicks are reported with
// the cell under the mouse.
//
// The fixed rows and columns are panes laid over the scrolling view. A cell scrolled into view by
// keyboard or mouse comes to lie wholly in the free area below and right of them, and a view scrolled
// to its start shows the first rows and columns that are not fixed. The grid's own moves of its
// current cell never scroll; a table the grid reports rebuilt is shown from its start. Fixed cells
// are never current nor selected: the keyboard stops at them, a press on a fixed cell of a row
// selects the cells of that row that are not fixed, and a press on a header cell leaves the
// selection as it was.
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(Grid& grid, QWidget* parent = nullptr);
  ~GridView() override;
  Grid& grid() { return grid_; }
  // The part of the viewport that the fixed panes leave free, in viewport coordinates.
  QRect freeArea() const;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // button: 1 left, 2 right, 4 middle.
  void mouseDown(int button, int row, int col);
  void doubleClicked(int row, int col);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void gridChanged(unsigned changes);
  void applyLayout();
  void applySelection();
  void placeFrozen();
  // Height of the fixed rows and width of the fixed columns as drawn, within the viewport.
  QSize fixedExtent() const;
  // A left press on a fixed cell: the row it heads is selected.
  void selectFromFixedCell(int row, int col);
  QTableView* viewOf(QObject* viewport) const;

  Grid& grid_;
  GridModelAdapter* adapter_;
  // Fixed rows, fixed columns, and their corner, drawn over this view.
  std::array<QTableView*, 3> frozen_{};
  bool syncing_ = false;
  double pixelsPerTwip_ = 0;
};

}  // namespace ssq
