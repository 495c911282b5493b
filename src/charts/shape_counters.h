#pragma once
// Counts of small shapes that a draw forms with the draws before it on a number-by-column chart, and of
// the spacing of its own numbers. Lists are two-digit numbers joined by ","; an earlier draw that does not
// exist is the empty text. A number belongs to a list when its two-digit text occurs in it, so nothing
// below 1 or above 33 ever belongs to a draw and nothing wraps from 33 to 1.
#include <string>
#include <vector>

namespace ssq {

// The numbers of a list in list order; blank items are left out.
std::vector<int> ListNumbers(const std::string& list);
// m formatted "00" occurs in the list text.
bool InList(long long m, const std::string& list);

// Adjacent items with a difference of exactly 1.
int CountConsecutivePairs(const std::string& list);
// Adjacent items with a difference of exactly 2.
int CountGap2Pairs(const std::string& list);
// Differences between adjacent items, other than 1 and 2, that repeat an earlier such difference.
int CountEqualGaps(const std::string& list);
// Pairs of items whose two digits are swapped (01/10, 12/21, ...).
int CountMirrorPairs(const std::string& list);
// Items among the first five with another item k + 1 above them.
int CountSpacingPairs(const std::string& list, int k);
// 1 when the text of inner gaps ("00,01,11,04,04,") holds the pattern, else 0.
int HasGapPattern(const std::string& list, const std::string& pattern);

// n+1 in p1 and n+2 in p2, and separately n-1 in p1 and n-2 in p2: one number may add 2.
int CountDiagonal3(const std::string& cur, const std::string& p1, const std::string& p2);
// n in p2, and n+1 or n-1 in p1.
int CountZigzag(const std::string& cur, const std::string& p1, const std::string& p2);
// n+1 and n-1 in p1, n not in p1.
int CountVee(const std::string& cur, const std::string& p1);
// n+2 in cur, n+1 not in cur but in p1.
int CountWedge(const std::string& cur, const std::string& p1);
// n and n+1 in p1, n+1 not in cur.
int CountCornerLeft(const std::string& cur, const std::string& p1);
// n and n-1 in p1, n-1 not in cur.
int CountCornerRight(const std::string& cur, const std::string& p1);
// n not in p1, n-1 and n+1 in p2.
int CountVee1(const std::string& cur, const std::string& p1, const std::string& p2);
// n in neither p1 nor p2, n-1 and n+1 in p3.
int CountVee2(const std::string& cur, const std::string& p1, const std::string& p2, const std::string& p3);
// n+1 and n-1 in p1, n not in p1 but in p2.
int CountDiamond(const std::string& cur, const std::string& p1, const std::string& p2);
// The same neighbour (n+1 or n-1) in both p1 and p2.
int CountRepeatDiagonal(const std::string& cur, const std::string& p1, const std::string& p2);
// n+1 and n+2, or n-1 and n-2, in p1.
int CountConsecutiveDiagonal(const std::string& cur, const std::string& p1);
// n+1 and n+3 in p1 without n+2, or the same downwards.
int CountJumpDiagonal(const std::string& cur, const std::string& p1);
// A neighbour in p1 and p3 but not in p2.
int CountVerticalJumpDiagonal(const std::string& cur, const std::string& p1, const std::string& p2,
                              const std::string& p3);
// n not in p1, and a neighbour missing from p1 but present in p2.
int CountAlternateEdge(const std::string& cur, const std::string& p1, const std::string& p2);
// n-k and n+k in p1.
int CountEquidistant(const std::string& cur, const std::string& p1, int k);

}  // namespace ssq
