// Start-up: Qt's own texts in Chinese, updater, database, newest issue, then the main window and the
// event loop, in which an exception ends only the action that threw it.
#include "data/startup.h"
#include "ui/main_window.h"
#include "ui/qt_desktop.h"
#include "ui/safe_application.h"

int main(int argc, char** argv) {
  ssq::SafeApplication app(argc, argv);
  QApplication::setApplicationName("Kavmora");
  ssq::InstallQtChinese();  // Qt's own texts in Chinese, whatever the desktop's language
  ssq::QtDesktop desktop;
  ssq::setDesktop(&desktop);
  ssq::StartUp([] { (new ssq::frmMain)->show(); });
  return app.exec();
}
