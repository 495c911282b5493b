// Start-up: updater, database, newest issue, then the main window and the event loop.
#include <QApplication>

#include "data/startup.h"
#include "ui/main_window.h"
#include "ui/qt_desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kavmora");
  ssq::QtDesktop desktop;
  ssq::setDesktop(&desktop);
  ssq::StartUp();
  auto* main = new ssq::frmMain;
  main->show();
  return app.exec();
}
