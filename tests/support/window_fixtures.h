#pragma once
// Helpers of the window tests (ui_tests only: they need Qt and the ui library).
#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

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

}  // namespace ssq::testing
