#pragma once
// The kill-learning settings (vqs, itype 1) with their settings dialog's rules, the current kill formula
// set of tDs (dstype 1) and the learning records of tSrecord.
#include <string>

namespace ssq {

// True once the settings dialog has saved; a learning run starts only then.
inline bool ShamaXuexiOK = false;

struct KillLearnSettings {
  int periods = 0;        // xxqs
  int killIndex = 0;      // dmgs: 0..3 for 6, 12, 18 or 24 kill numbers
  int allowedErrors = 0;  // rc
  double rate = 0;        // setRate, percent
};

// Reads the itype 1 row. False without a message when the row is missing, with the message shown when
// the query fails.
bool ReadKillLearnSettings(KillLearnSettings& settings);

// 6, 12, 18 or 24 for the kill-count index 0..3; 9999 for any other index.
int KillCountFromIndex(int index);

// What the dialog shows for a kill count: the allowed-errors list "0".."allowedItems - 1" with item
// allowedShown chosen, the rate text and the allow-errors box.
struct KillCountView {
  int allowedItems = 2;
  int allowedShown = 0;
  std::string rateText;
  bool allowErrors = false;
};

// The view when the kill count changes to index, from the settings the dialog loaded (all 0 when none).
KillCountView KillCountChoice(int index, const KillLearnSettings& loaded);
// The defaults of a kill count ("恢复默认值"); the periods become kDefaultKillPeriods.
KillCountView KillCountDefaults(int index);
inline constexpr const char* kDefaultKillPeriods = "5";

// The settings as the dialog holds them.
struct KillSettingsInput {
  std::string periodsText;
  std::string rateText;
  int killIndex = 0;
  bool allowErrors = false;
  int allowedIndex = 0;
};

// Checks the input (read through TypedDecimal) and stores it in the itype 1 row, adding the row when it
// is missing. False with the message shown when a check or the write fails; nothing is written then.
bool SaveKillLearnSettings(const KillSettingsInput& input);

// Adds one learning record; false with the message shown when the insert fails.
bool InsertKillLearnRecord(int endIssue, int periods, int killIndex, int allowedErrors, double rate,
                           const std::string& set, int type);

// Replaces the current kill formula set (tDs, dstype 1) with set and its rate; false with the message
// shown. The caller's transaction keeps the old set when a step fails.
bool StoreKillFormulaSet(const std::string& set, double rate);

// The current kill formula set, "" when none is stored; false with the message shown when the query fails.
bool ReadKillFormulaSet(std::string& set);

}  // namespace ssq
