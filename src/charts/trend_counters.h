#pragma once
// The trend chart's own pattern counts of one draw against the draws before it: jumps, edges, the
// horizontal jump and repeats, and tail digits. Lists as in shape_counters.h; an earlier draw that does
// not exist is the empty text.
#include <string>

namespace ssq {

// Numbers of this draw with a number of the previous draw 1, 2 or 3 places to either side.
struct EdgeCounts {
  int e1 = 0, e2 = 0, e3 = 0;
  bool operator==(const EdgeCounts&) const = default;
};
EdgeCounts CountEdges(const std::string& cur, const std::string& prev);

// Numbers that missed exactly one, two or three draws before coming back.
struct JumpCounts {
  int j1 = 0, j2 = 0, j3 = 0;
  bool operator==(const JumpCounts&) const = default;
};
JumpCounts CountJumps(const std::string& cur, const std::string& p1, const std::string& p2,
                      const std::string& p3, const std::string& p4);

// h: pairs of this draw two apart with the number between them not drawn; r: numbers repeated from prev.
struct JumpRepeatCounts {
  int h = 0, r = 0;
  bool operator==(const JumpRepeatCounts&) const = default;
};
JumpRepeatCounts CountJumpAndRepeat(const std::string& cur, const std::string& prev);

// Distinct last digits among the numbers of the draw.
int CountTailGroups(const std::string& cur);
// Distinct last digits of cur that also end a number of prev; 0 when either is empty.
int CountRepeatTails(const std::string& cur, const std::string& prev);

}  // namespace ssq
