#pragma once
#include <QApplication>

namespace ssq {

// The application object: every event of the program, also those of nested event loops and modal
// dialogs, is delivered through notify(). Each action of the user guards itself (action_guard.h); an
// exception that still reaches notify() has crossed Qt's frames. As a last resort it ends only that
// event: a transaction left open is rolled back, a message names the window, the item and the reason,
// and the program goes on. Such a catch is counted: it marks an action that forgot its guard.
class SafeApplication : public QApplication {
 public:
  SafeApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Exceptions caught here since the start or the last reset.
  static int caught();
  static void resetCaught();
};

}  // namespace ssq
