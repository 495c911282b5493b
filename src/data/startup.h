#pragma once

namespace ssq {

// Starts the updater of the program folder when it is there, detached; nothing happens otherwise.
void RunUpdater(bool fromMenu);

// The start-up steps before the main window: an unreadable settings file named, updater, connection,
// newest issue.
void StartUp();

}  // namespace ssq
