#pragma once
// The sets kept by the last banker learning run (table trate).
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace ssq {

struct LearnedSet {
  std::string gs;  // positions joined by ","
  Value rate;      // percent, two decimals
};

// The three best sets, best first: by rate, then in the order they were found (stored). False with the
// message shown when the query fails.
bool ReadBestSets(std::vector<LearnedSet>& sets);

// Empties trate and stores the sets in their order, all or nothing; false with the message shown.
bool ReplaceLearnedSets(const std::vector<LearnedSet>& sets);
// The same inside a transaction the caller holds and rolls back on failure; no savepoint of its own,
// which would cost every row of a large run.
bool ReplaceLearnedSetsIn(const Transaction& held, const std::vector<LearnedSet>& sets);

}  // namespace ssq
