#pragma once
// One instance per window: created on first use, shown again while open, loaded anew after closing.
#include <QPointer>
#include <QWidget>

namespace ssq {

template <class W>
QPointer<W>& windowSlot() {
  static QPointer<W> slot;
  return slot;
}

// The open instance, or nullptr.
template <class W>
W* findWindow() {
  return windowSlot<W>().data();
}

// Shows the window modeless without owner, creating it when needed.
template <class W>
W* openWindow() {
  auto& slot = windowSlot<W>();
  if (!slot) {
    slot = new W;
    slot->setAttribute(Qt::WA_DeleteOnClose);
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
  return slot.data();
}

// Shows the window modal and returns when it closes.
template <class W>
void openModal(QWidget* parent = nullptr) {
  W w(parent);
  windowSlot<W>() = &w;
  w.setWindowModality(Qt::ApplicationModal);
  w.exec();
}

}  // namespace ssq

namespace ssq {

// Takes a window that is going out of the registry, so the menu opens a new one.
template <class W>
void forgetWindow(W* w) {
  if (windowSlot<W>() == w) windowSlot<W>() = nullptr;
}

}  // namespace ssq
