#pragma once
// Helpers of the window tests (ui_tests only: they need Qt and the ui library).
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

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

}  // namespace ssq::testing
