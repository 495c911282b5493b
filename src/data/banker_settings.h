#pragma once

namespace ssq {

// The banker-learning row of vqs (itype 0), read anew on every call: 0 when the row is missing;
// a failed query shows its message and gives 0.
int GetLearnPeriods();
int GetBankerCount();

}  // namespace ssq
