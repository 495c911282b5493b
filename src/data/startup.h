#pragma once
#include <functional>

namespace ssq {

// Starts the updater of the program folder when it is there, detached; nothing happens otherwise.
void RunUpdater(bool fromMenu);

// The start-up steps: an unreadable settings file named, updater, connection, newest issue, then
// showMainWindow. A message that several steps meet (a database that did not open) is shown once.
void StartUp(const std::function<void()>& showMainWindow = {});

}  // namespace ssq
