#pragma once
// Kill learning: finds the combination of one to four kill formulas that would have killed correctly
// most often over the learning periods up to an end issue, and stores it as the current kill set.
#include <functional>
#include <string>

#include "learning/kill_settings.h"

namespace ssq {

enum class KillLearnEnd {
  Stopped,  // a message was shown (or a stop was requested); no back-test follows
  NothingFound,  // "该学习条件无数据,..." was shown; the old set stays; the back-test runs on the old range
  Stored,        // tDs holds the new set; the back-test runs over the learning window
};

struct KillLearnOutcome {
  KillLearnEnd end = KillLearnEnd::Stopped;
  KillLearnSettings settings;  // as read at the start of the run
  int endIssue = 0;
  std::string set;  // the stored set, Stored only
  double rate = 0;  // its rate in percent
  long long combinations = 0;
  bool ok() const { return end == KillLearnEnd::Stored; }
  bool runBackTest() const { return end != KillLearnEnd::Stopped; }
};

struct KillLearnHooks {
  // The texts of the progress label: the preparing texts, then the share done as a bare number.
  std::function<void(const std::string&)> progress;
  // Asked each time events have run; true ends the run without writing anything.
  std::function<bool()> stopRequested;
};

// One learning run of the kill recommendation window after its settings dialog was confirmed: brings the
// formula hit table up to date, reads the settings once, reads the learning window of the periods
// newest draws up to endIssueText (the end list's text), searches, and writes the set to tDs with a
// record in tSrecord in one transaction. A second call while a run is going returns Stopped at once.
KillLearnOutcome RunKillLearning(const std::string& endIssueText, const KillLearnHooks& hooks = {});

// The same run with the settings given instead of read from vqs.
KillLearnOutcome RunKillLearning(const std::string& endIssueText, const KillLearnSettings& settings,
                                 const KillLearnHooks& hooks = {});

}  // namespace ssq
