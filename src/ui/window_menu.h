#pragma once
class QWidget;

namespace ssq {

// Takes commands out of a window's title bar: flag 0 the Close command, any other flag the Minimize
// and Maximize commands.
void RemoveCloseMenu(QWidget* window, int flag);

}  // namespace ssq
