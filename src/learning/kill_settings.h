#pragma once
// The kill-learning settings row of vqs (itype 1), the current kill formula set of tDs (dstype 1) and
// the learning records of tSrecord.
#include <string>

namespace ssq {

struct KillLearnSettings {
  int periods = 0;        // xxqs
  int killIndex = 0;      // dmgs: 0 to 3 for 6, 12, 18 or 24 numbers
  int allowedErrors = 0;  // rc
  double rate = 0;        // setRate, percent
};

// Reads the row; false without a message when it is missing (or read is false), false with the message
// shown when the query fails. Whole-number parts of xxqs, dmgs and rc; setRate as it is stored.
bool ReadKillLearnSettings(bool read, KillLearnSettings& settings);

// Adds one learning record; false with the message shown when the insert fails.
bool InsertKillLearnRecord(int endIssue, int periods, int killIndex, int allowedErrors, double rate,
                           const std::string& set, int type);

// Replaces the current kill formula set (tDs, dstype 1) with set and its rate; false with the message
// shown. The caller's transaction keeps the old set when a step fails.
bool StoreKillFormulaSet(const std::string& set, double rate);

// The current kill formula set, "" when none is stored; false with the message shown when the query fails.
bool ReadKillFormulaSet(std::string& set);

}  // namespace ssq
