#pragma once
// The newest stored issue and the number of stored draws, loaded at start-up and after updates.
#include <string>

namespace ssq {

extern std::string MaxKjqh;
extern int KjCount;

// Reads max(kjqh) and count(kjqh) of cphm. An empty table leaves MaxKjqh empty and KjCount 0 without
// a message; a failed query shows its message and keeps the old values.
void LoadMaxKjqh();

}  // namespace ssq
