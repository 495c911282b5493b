#pragma once
// A recording desktop that lets a test look at a window before each box shows, as a run shows it
// (ui_tests and core_tests alike: it needs no Qt).
#include <functional>
#include <string>

#include "platform/desktop/recording_desktop.h"

namespace ssq::testing {

class WatchingDesktop : public RecordingDesktop {
 public:
  MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override {
    if (beforeBox) beforeBox(text);
    return RecordingDesktop::messageBox(text, title, icon, buttons);
  }
  // Called with the box's text before it shows (or fails to show).
  std::function<void(const std::string&)> beforeBox;
};

}  // namespace ssq::testing
