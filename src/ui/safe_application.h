#pragma once
#include <QApplication>

namespace ssq {

// The application object: every event of the program, also those of nested event loops and modal
// dialogs, is delivered through notify(). An exception that escapes an action ends only that action:
// a transaction it left open is rolled back, a message names the action and the reason, and the
// program goes on.
class SafeApplication : public QApplication {
 public:
  SafeApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ssq
