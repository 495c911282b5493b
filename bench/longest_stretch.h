#pragma once
// The longest stretch of a run in which no events ran: from its start to the first pump, between two
// pumps, and from the last pump to its end; reported with its share of the whole run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/desktop/recording_desktop.h"

namespace ssq::bench {

class LongestStretch {
 public:
  using Clock = std::chrono::steady_clock;

  // Watches the pumps of desk for as long as this lives.
  explicit LongestStretch(RecordingDesktop& desk) : desk_(desk) {
    desk_.duringEvents = [this] {
      const auto now = Clock::now();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    };
  }
  ~LongestStretch() { desk_.duringEvents = nullptr; }
  LongestStretch(const LongestStretch&) = delete;
  LongestStretch& operator=(const LongestStretch&) = delete;

  // Marks the start and the end of one run; the figures are those of the last run.
  void start() {
    longest_ = {};
    start_ = last_ = Clock::now();
  }
  void stop() {
    const auto now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    whole_ = now - start_;
  }

  double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

  // Adds longest_ms and longest_share to the benchmark's counters.
  void report(benchmark::State& state) const {
    state.counters["longest_ms"] = longestMs();
    state.counters["longest_share"] =
        whole_.count() > 0 ? std::chrono::duration<double>(longest_) / std::chrono::duration<double>(whole_)
                           : 0.0;
  }

 private:
  RecordingDesktop& desk_;
  Clock::time_point start_, last_;
  Clock::duration longest_{}, whole_{};
};

}  // namespace ssq::bench
