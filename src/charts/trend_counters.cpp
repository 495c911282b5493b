/*
 * Counts how the numbers of one draw's comma list relate to earlier draws' lists: neighbours
 * within three places, numbers coming back after a gap, two-apart pairs and repeats, and last
 * digits. Each count walks ListNumbers of the current list and asks InList of the others, so an
 * empty earlier list matches nothing.
 */
#include "charts/trend_counters.h"

#include <algorithm>
#include <vector>

#include "charts/shape_counters.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Last digits in first-seen order, each kept once: "03,13,25" gives 3, 5.
std::vector<int> distinctTails(const std::string& list) {
  std::vector<int> tails;
  for (long long n : ListNumbers(list)) {
    const int t = static_cast<int>(n % 10);
    if (std::find(tails.begin(), tails.end(), t) == tails.end()) tails.push_back(t);
  }
  return tails;
}

}  // namespace

EdgeCounts CountEdges(const std::string& cur, const std::string& prev) {
  EdgeCounts e;
  // A number counts once at each distance that matches, so cur 05 against prev 04,08 adds to both
  // e1 and e3.
  int* counts[] = {&e.e1, &e.e2, &e.e3};
  for (long long n : ListNumbers(cur))
    for (int d = 1; d <= 3; ++d)
      if (InList(n + d, prev) || InList(n - d, prev)) ++*counts[d - 1];
  return e;
}

JumpCounts CountJumps(const std::string& cur, const std::string& p1, const std::string& p2,
                      const std::string& p3, const std::string& p4) {
  JumpCounts j;
  for (long long n : ListNumbers(cur)) {
    // The tests exclude each other, so a number adds to at most one of j1, j2, j3: the nearest
    // earlier draw that holds it.
    const bool in1 = InList(n, p1), in2 = InList(n, p2), in3 = InList(n, p3);
    if (!in1 && in2) ++j.j1;
    if (!in1 && !in2 && in3) ++j.j2;
    if (!in1 && !in2 && !in3 && InList(n, p4)) ++j.j3;
  }
  return j;
}

JumpRepeatCounts CountJumpAndRepeat(const std::string& cur, const std::string& prev) {
  JumpRepeatCounts c;
  std::string remembered;
  for (long long n : ListNumbers(cur)) {
    // For an ascending list each two-apart pair counts once: at 05 of "05,07" h rises and 05 is
    // remembered, so the check made at 07 skips the pair.
    if (InList(n + 2, cur) && !InList(n + 1, cur)) {
      ++c.h;
      remembered += Format00(n) + ",";
    }
    if (InList(n - 2, cur) && !InList(n - 2, remembered) && !InList(n - 1, cur)) ++c.h;
    if (InList(n, prev)) ++c.r;
  }
  return c;
}

int CountTailGroups(const std::string& cur) {
  return static_cast<int>(distinctTails(cur).size());
}

int CountRepeatTails(const std::string& cur, const std::string& prev) {
  if (cur.empty() || prev.empty()) return 0;
  const std::vector<int> prevTails = distinctTails(prev);
  int count = 0;
  for (int t : distinctTails(cur))
    if (std::find(prevTails.begin(), prevTails.end(), t) != prevTails.end()) ++count;
  return count;
}

}  // namespace ssq
