#pragma once
#include <QTranslator>

#include "platform/desktop/desktop.h"

namespace ssq {

class frmMain;

// What the program has running once it started.
struct StartedProgram {
  QTranslator* translator = nullptr;  // Qt's Chinese texts; nullptr without Qt's translation
  frmMain* window = nullptr;          // the main window, shown
};

// The program's start, before the event loop: Qt's own texts in Chinese, desk as the desktop every
// message goes through, the start-up steps (settings, updater, database, newest issue), then the main
// window shown. desk outlives the program's windows.
StartedProgram StartProgram(Desktop& desk);

}  // namespace ssq
