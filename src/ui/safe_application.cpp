#include "ui/safe_application.h"

#include <cxxabi.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <exception>

#include "ui/action_guard.h"

namespace ssq {

namespace {

std::atomic<int> caughtCount{0};

// The button, menu item or action the event went to, when it names one.
QString actionName(QObject* receiver) {
  if (auto* m = qobject_cast<QMenu*>(receiver); m && m->activeAction()) return m->activeAction()->text();
  return ItemCaption(receiver);
}

// The window the event went to; a menu belongs to the window that holds it.
QWidget* windowOf(QObject* receiver) {
  QWidget* w = qobject_cast<QWidget*>(receiver);
  if (auto* a = qobject_cast<QAction*>(receiver)) w = qobject_cast<QWidget*>(a->parent());
  while (qobject_cast<QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
  return w;
}

void eventFailed(QObject* receiver, const char* what) {
  ++caughtCount;
  ActionFailed(WindowCaption(windowOf(receiver)), actionName(receiver), what);
}

}  // namespace

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

int SafeApplication::caught() {
  return caughtCount;
}

void SafeApplication::resetCaught() {
  caughtCount = 0;
}

// Catches a thread's cancellation by reference only to rethrow it; it carries no object (see RunAction).
__attribute__((no_sanitize("undefined"))) bool SafeApplication::notify(QObject* receiver, QEvent* event) {
  const QPointer<QObject> target(receiver);  // the event may take its receiver with it
  try {
    return QApplication::notify(receiver, event);
  } catch (abi::__forced_unwind&) {
    throw;  // a thread being cancelled must unwind
  } catch (const std::exception& e) {
    eventFailed(target, e.what());
  } catch (...) {
    eventFailed(target, nullptr);
  }
  return false;
}

}  // namespace ssq
