/*
 * Turns lists of two-digit numbers joined by commas into counts. ListNumbers parses a list for the
 * spacing counters, which work on the differences between adjacent items. The shape counters pass
 * each number n of the current draw through countWhere and test its neighbours in earlier draws'
 * texts with InList. Membership is a substring search for the formatted number, so each item must
 * keep two digits with commas between items for these tests to hold. Nothing is cached: each call
 * parses its lists again.
 */
#include "charts/shape_counters.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/text/vb.h"

namespace ssq {

namespace {

// Differences between adjacent items, at most five (a draw has six numbers).
std::vector<long long> adjacentDifferences(const std::string& list) {
  // Differences follow list order and are made absolute, so an unsorted list still gives gaps:
  // "01,02,05,07" gives 1,3,2.
  const std::vector<int> items = ListNumbers(list);
  std::vector<long long> out;
  for (std::size_t i = 0; i + 1 < items.size() && i < 5; ++i)
    out.push_back(std::llabs(static_cast<long long>(items[i + 1]) - items[i]));
  return out;
}

// Numbers n of cur for which the rule holds.
int countWhere(const std::string& cur, const std::function<bool(long long)>& rule) {
  int count = 0;
  for (long long n : ListNumbers(cur))
    if (rule(n)) ++count;
  return count;
}

}  // namespace

std::vector<int> ListNumbers(const std::string& list) {
  std::vector<int> out;
  for (const std::string& item : Split(list, ",")) {
    // Blank items come from a trailing or doubled comma, so "01,05," gives 1,5.
    if (Trim(item).empty()) continue;
    out.push_back(SaturateCast<int>(Val(item)));
  }
  return out;
}

bool InList(long long m, const std::string& list) {
  // A plain substring test: with two-digit items split by commas, "01" cannot match across items,
  // so it is not found in "10,11".
  return list.find(Format00(m)) != std::string::npos;
}

int CountConsecutivePairs(const std::string& list) {
  const std::vector<long long> d = adjacentDifferences(list);
  return static_cast<int>(std::count(d.begin(), d.end(), 1));
}

int CountGap2Pairs(const std::string& list) {
  const std::vector<long long> d = adjacentDifferences(list);
  return static_cast<int>(std::count(d.begin(), d.end(), 2));
}

int CountEqualGaps(const std::string& list) {
  int count = 0;
  std::vector<long long> seen;
  for (long long d : adjacentDifferences(list)) {
    // Gaps of 1 and 2 are left out. Each later repeat counts, so "01,04,07,10" (gaps 3,3,3) gives
    // 2.
    if (d == 1 || d == 2) continue;
    if (std::find(seen.begin(), seen.end(), d) != seen.end()) ++count;
    seen.push_back(d);
  }
  return count;
}

int CountMirrorPairs(const std::string& list) {
  int count = 0;
  for (long long n : ListNumbers(list)) {
    const std::string t = Format00(n);
    // A number of three or more digits has no two-digit mirror, and a number like 11 equals its
    // own mirror and is skipped.
    if (t.size() != 2) continue;
    const std::string swapped{t[1], t[0]};
    if (swapped != t && list.find(swapped) != std::string::npos) ++count;
  }
  // Each pair is found from both of its members.
  return CInt(count / 2.0);
}

int CountSpacingPairs(const std::string& list, int k) {
  const std::vector<int> items = ListNumbers(list);
  int count = 0;
  // Only the first five items start a pair. With k = 0 this finds n, n+1, so "03,04,09" gives 1.
  for (std::size_t i = 0; i < items.size() && i < 5; ++i)
    if (InList(static_cast<long long>(items[i]) + k + 1, list)) ++count;
  return count;
}

int HasGapPattern(const std::string& list, const std::string& pattern) {
  std::string gaps;
  // Each gap is written minus one, so "01,02,05" gives "00,02,", which a pattern like "02,"
  // matches.
  for (long long d : adjacentDifferences(list)) gaps += Format00(d - 1) + ",";
  return gaps.find(pattern) != std::string::npos ? 1 : 0;
}

int CountDiagonal3(const std::string& cur, const std::string& p1, const std::string& p2) {
  int count = 0;
  for (long long n : ListNumbers(cur)) {
    // With cur "10", p1 "09,11" and p2 "08,12", this gives 2.
    if (InList(n + 1, p1) && InList(n + 2, p2)) ++count;
    if (InList(n - 1, p1) && InList(n - 2, p2)) ++count;
  }
  return count;
}

int CountZigzag(const std::string& cur, const std::string& p1, const std::string& p2) {
  return countWhere(cur,
                    [&](long long n) { return InList(n, p2) && (InList(n + 1, p1) || InList(n - 1, p1)); });
}

int CountVee(const std::string& cur, const std::string& p1) {
  // With cur "05" and p1 "04,06" the count is 1. With p1 "04,05,06" it is 0.
  return countWhere(cur,
                    [&](long long n) { return InList(n + 1, p1) && InList(n - 1, p1) && !InList(n, p1); });
}

int CountWedge(const std::string& cur, const std::string& p1) {
  return countWhere(
      cur, [&](long long n) { return InList(n + 2, cur) && !InList(n + 1, cur) && InList(n + 1, p1); });
}

int CountCornerLeft(const std::string& cur, const std::string& p1) {
  return countWhere(cur,
                    [&](long long n) { return InList(n, p1) && InList(n + 1, p1) && !InList(n + 1, cur); });
}

int CountCornerRight(const std::string& cur, const std::string& p1) {
  return countWhere(cur,
                    [&](long long n) { return InList(n, p1) && InList(n - 1, p1) && !InList(n - 1, cur); });
}

int CountVee1(const std::string& cur, const std::string& p1, const std::string& p2) {
  return countWhere(cur,
                    [&](long long n) { return !InList(n, p1) && InList(n - 1, p2) && InList(n + 1, p2); });
}

int CountVee2(const std::string& cur, const std::string& p1, const std::string& p2, const std::string& p3) {
  return countWhere(cur, [&](long long n) {
    return !InList(n, p1) && !InList(n, p2) && InList(n - 1, p3) && InList(n + 1, p3);
  });
}

int CountDiamond(const std::string& cur, const std::string& p1, const std::string& p2) {
  return countWhere(cur, [&](long long n) {
    return InList(n + 1, p1) && InList(n - 1, p1) && !InList(n, p1) && InList(n, p2);
  });
}

int CountRepeatDiagonal(const std::string& cur, const std::string& p1, const std::string& p2) {
  return countWhere(cur, [&](long long n) {
    // A number whose neighbours on both sides qualify still counts once.
    return (InList(n + 1, p1) && InList(n + 1, p2)) || (InList(n - 1, p1) && InList(n - 1, p2));
  });
}

int CountConsecutiveDiagonal(const std::string& cur, const std::string& p1) {
  return countWhere(cur, [&](long long n) {
    return (InList(n + 1, p1) && InList(n + 2, p1)) || (InList(n - 1, p1) && InList(n - 2, p1));
  });
}

int CountJumpDiagonal(const std::string& cur, const std::string& p1) {
  return countWhere(cur, [&](long long n) {
    return (InList(n + 1, p1) && InList(n + 3, p1) && !InList(n + 2, p1)) ||
           (InList(n - 1, p1) && InList(n - 3, p1) && !InList(n - 2, p1));
  });
}

int CountVerticalJumpDiagonal(const std::string& cur, const std::string& p1, const std::string& p2,
                              const std::string& p3) {
  return countWhere(cur, [&](long long n) {
    // p2 must lack the same neighbour that is found in p1 and p3. n = 10 with 11 in p1 and p3 but
    // not in p2 counts once, even if 9 also qualifies.
    return (InList(n + 1, p1) && !InList(n + 1, p2) && InList(n + 1, p3)) ||
           (InList(n - 1, p1) && !InList(n - 1, p2) && InList(n - 1, p3));
  });
}

int CountAlternateEdge(const std::string& cur, const std::string& p1, const std::string& p2) {
  return countWhere(cur, [&](long long n) {
    return !InList(n, p1) &&
           ((!InList(n + 1, p1) && InList(n + 1, p2)) || (!InList(n - 1, p1) && InList(n - 1, p2)));
  });
}

int CountEquidistant(const std::string& cur, const std::string& p1, int k) {
  // With k = 3, cur "10" and p1 "07,13" give 1. With k = 0, n itself must be in p1.
  return countWhere(cur, [&](long long n) { return InList(n - k, p1) && InList(n + k, p1); });
}

}  // namespace ssq
