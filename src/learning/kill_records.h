#pragma once
// The kill-learning records (tSrecord, type 1): listing them and putting one back into force.
#include "platform/grid/grid.h"

namespace ssq {

// Lists the 250 newest records, newest first: id, learning date, end issue, kill count, periods,
// allowed wrong kills and rate. False with the message shown when the query fails or there is none;
// the grid is then left with no rows.
bool LoadKillRecords(Grid& vs1);

// Where the kill window replays a restored record.
struct KillRecordReplay {
  int endIssue = 0;
  int periods = 0;
};

// Makes the record's set and rate the current kill set and its settings the kill-learning settings,
// both or neither. False with the message shown.
bool RestoreKillRecord(long long id, KillRecordReplay& replay);

// The record id of a listed row, or false for the header or a row beyond the list.
bool KillRecordIdAt(const Grid& vs1, int row, long long& id);

}  // namespace ssq
