#pragma once
// Watches the events a run lets run: how many, how many of them while a transaction was open, and
// what a test looked at each time.
#include <functional>
#include <utility>

#include "data/database.h"
#include "platform/desktop/recording_desktop.h"

namespace ssq::testing {

class EventWatch {
 public:
  // look, when given, runs at each event after it was counted.
  explicit EventWatch(RecordingDesktop& desk, std::function<void()> look = {})
      : desk_(desk), look_(std::move(look)) {
    desk_.duringEvents = [this] {
      ++events;
      if (Conn().inTransaction()) ++insideTransaction;
      if (look_) look_();
    };
  }
  ~EventWatch() { desk_.duringEvents = nullptr; }
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;

  int events = 0;
  int insideTransaction = 0;

 private:
  RecordingDesktop& desk_;
  std::function<void()> look_;
};

}  // namespace ssq::testing
