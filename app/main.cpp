// Start-up: Qt's own texts in Chinese, the desktop, updater, database, newest issue, then the main window
// and the event loop, in which an exception ends only the action that threw it.
#include "ui/program_start.h"
#include "ui/qt_desktop.h"
#include "ui/safe_application.h"

int main(int argc, char** argv) {
  ssq::SafeApplication app(argc, argv);
  QApplication::setApplicationName("Kavmora");
  ssq::QtDesktop desktop;
  ssq::StartProgram(desktop);
  return app.exec();
}
