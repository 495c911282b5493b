#pragma once
// Editing the banker-learning settings and restoring a learning record.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

// Checks the typed periods (5 to 100, read through TypedDecimal) and stores them with the banker count;
// false with the message shown when a check or the write fails.
bool SaveBankerSettings(const std::string& periodsText, int bankerCount);

// Fills the records grid, newest first; ids receives each row's record id (row 1 first).
bool LoadLearnRecords(Grid& vs1, std::vector<long long>& ids);

// Makes a record's periods and three sets the current ones, all or nothing; false with the message shown.
bool RestoreLearnRecord(long long id);

}  // namespace ssq
