#pragma once
#include <QTableView>
#include <array>

#include "platform/grid/grid.h"

namespace ssq {

class GridModelAdapter;

// Draws a grid of the core: fixed rows and columns stay in place while the rest scrolls, merged
// fixed cells span, and the selection follows the grid's. Presses and double-clicks are reported with
// the cell under the mouse.
class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(Grid& grid, QWidget* parent = nullptr);
  ~GridView() override;
  Grid& grid() { return grid_; }

 signals:
  // button: 1 left, 2 right, 4 middle.
  void mouseDown(int button, int row, int col);
  void doubleClicked(int row, int col);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  void gridChanged(unsigned changes);
  void applyLayout();
  void applySelection();
  void placeFrozen();
  QTableView* viewOf(QObject* viewport) const;

  Grid& grid_;
  GridModelAdapter* adapter_;
  // Fixed rows, fixed columns, and their corner, drawn over this view.
  std::array<QTableView*, 3> frozen_{};
  bool syncing_ = false;
  double pixelsPerTwip_ = 0;
};

}  // namespace ssq
