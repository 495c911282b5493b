/*
 * Installs Qt's Chinese texts and the desktop, then runs start-up, whose callback creates and
 * shows the main window.
 */
#include "ui/program_start.h"

#include "data/startup.h"
#include "ui/main_window.h"
#include "ui/qt_chinese.h"

namespace ssq {

StartedProgram StartProgram(Desktop& desk) {
  StartedProgram started;
  started.translator = InstallQtChinese();  // whatever the desktop's language
  setDesktop(&desk);
  StartUp([&started] {
    started.window = new frmMain;
    started.window->show();
  });
  return started;
}

}  // namespace ssq
