#pragma once
// Boxes and dialogs shown while the shared connection holds a transaction: the database would stay
// locked for another copy of the program until the user answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "support/watching_desktop.h"

namespace ssq::testing {

// Fails the running test when a message box, question or file dialog shows while Conn is locked.
inline void FailModalsWhileLocked() {
  setBeforeModal([](const std::string& shown) {
    if (Conn().inTransaction()) ADD_FAILURE() << "shown while a transaction holds the database: " << shown;
  });
}

// A recording desktop that also keeps the texts of the boxes shown while Conn was locked.
class LockNotingDesktop : public WatchingDesktop {
 public:
  LockNotingDesktop() {
    beforeBox = [this](const std::string& text) {
      if (Conn().inTransaction()) shownLocked.push_back(text);
    };
  }
  std::vector<std::string> shownLocked;
};

}  // namespace ssq::testing
