/*
 * Rebuilds a window's title-bar flags without Close, or without Minimize and Maximize, keeping
 * whether it was shown.
 */
#include "ui/window_menu.h"

#include <QWidget>

namespace ssq {

void RemoveCloseMenu(QWidget* window, int flag) {
  if (!window) return;
  Qt::WindowFlags flags = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (flag == 0)
    flags &= ~Qt::WindowCloseButtonHint;
  else
    flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  bool visible = window->isVisible();
  // Changing the flags hides the window, so one that was visible is shown again.
  window->setWindowFlags(flags);
  if (visible) window->show();
}

}  // namespace ssq
