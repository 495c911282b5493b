#pragma once
// Positions of red combinations among all 1,107,568 six-of-33 combinations in lexicographic order,
// their sixteen sections, and the table hm1107568 that stores them per draw.
#include <array>
#include <functional>
#include <string>

namespace ssq {

inline constexpr int kCombinationCount = 1107568;  // C(33, 6)
inline constexpr int kSectionSize = 69223;         // 16 sections of equal size
inline constexpr int kSectionCount = 16;

// The 1-based lexicographic position of six ascending numbers 1..33, computed arithmetically;
// 0 when the numbers are not strictly ascending within 1..33.
int CombinationRank(const std::array<int, 6>& reds);

// The position of a combination text "01,02,03,04,05,06" (six ascending two-digit numbers joined by
// ","); 0 for any other text.
int GetCombPosition(const std::string& kjhm);

// The section 1..16 of a position 1..1,107,568; 0 outside.
int SectionOf(long long position);
// First and last position of section 1..16.
int SectionFirst(int section);
int SectionLast(int section);

// The flags and distance of a draw's row, from its own section and position and the up to four rows
// before it (newest first; a missing row has section 0 and position 0).
struct PositionRow {
  int wz = 0, qd = 0;
  int t1 = 0, t2 = 0, t3 = 0, b1 = 0, b2 = 0, b3 = 0, ch = 0;
  long long sqc = 0;
  int sqcqd = 0;
};
PositionRow ComputePositionRow(int wz, const std::array<int, 4>& prevSections, int prevPosition);

// Appends to hm1107568 a row for every draw of cphm above its highest stored issue. The rows are computed
// first, letting events run before each draw, then written in one transaction: a failure, or a draw whose
// reds cannot be read, shows its message and leaves the table as it was. False on failure, and without a
// message, table untouched, when stopRequested, asked after events have run, said so.
bool UpdateWeizhiTable(const std::function<bool()>& stopRequested = {});

}  // namespace ssq
