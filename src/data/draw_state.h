#pragma once
// The newest stored issue and the number of stored draws, loaded at start-up and after updates.
#include <string>

namespace ssq {

extern std::string MaxKjqh;
extern int KjCount;

// Reads max(kjqh) and count(kjqh) of cphm. An empty table leaves MaxKjqh empty and KjCount 0 without
// a message; a failed query shows its message and keeps the old values.
void LoadMaxKjqh();

// The newest stored issue (empty when there is none) and the number of stored draws as the database holds
// them now, for an action that depends on them: another copy of the program may have stored draws since
// MaxKjqh and KjCount were loaded. False after a failed query (shown), with both left as they were.
bool ReadStoredDrawState(std::string& newest, int& count);

}  // namespace ssq
