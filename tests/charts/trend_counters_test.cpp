/*
 * Checks the draw-comparison counters on hand-worked draws, each a comma-separated list of
 * two-digit numbers, with an empty string standing for a draw that holds none.
 */
#include "charts/trend_counters.h"

#include <gtest/gtest.h>

namespace ssq {
namespace {

TEST(TrendCounters, Edges) {
  struct Case {
    std::string cur, prev;
    EdgeCounts expected;
  };
  // Each expected triple counts the current numbers that have a previous number at distance 1, 2
  // and 3; in the first case 05 sees 07 and 02, so it counts at both 2 and 3, giving {2, 3, 4}.
  const Case cases[] = {
      {"01,05,12,20,28,33", "02,07,15,21,30,31", {2, 3, 4}},
      {"01,05,12,20,28,33", "", {0, 0, 0}},
      {"01,10,15,20,25,33", "32", {1, 0, 0}},        // 33 finds 32, never 34
      {"01,10,15,20,25,30", "02,03,04", {1, 1, 1}},  // 1 never finds 0 or below
      {"10,15,20,25,30,33", "09,11", {1, 0, 0}},     // both sides add once
  };
  for (const Case& c : cases) EXPECT_EQ(CountEdges(c.cur, c.prev), c.expected) << c.cur << " / " << c.prev;
}

TEST(TrendCounters, Jumps) {
  // Each current number counts once, by the nearest earlier list holding it: 03 and 22 first
  // appear in the second list, 15 in the third, and 27 and 31 in the fourth.
  EXPECT_EQ(CountJumps("03,08,15,22,27,31", "01,08,10,19,25,30", "03,09,14,22,26,33", "15,16,17,18,20,21",
                       "27,28,29,30,31,32"),
            (JumpCounts{2, 1, 2}));
  EXPECT_EQ(CountJumps("03,08,15,22,27,31", "", "03,08", "", ""), (JumpCounts{2, 0, 0}));
  EXPECT_EQ(CountJumps("03,08,15,22,27,31", "", "", "", ""), (JumpCounts{0, 0, 0}));
  // 15 was drawn two and three draws back: a jump of two, not of three.
  EXPECT_EQ(CountJumps("03,08,15,22,27,31", "", "", "15", "15"), (JumpCounts{0, 1, 0}));
  // A number present in p1 is no jump, whatever came before.
  EXPECT_EQ(CountJumps("03,08,15,22,27,31", "03,08,15,22,27,31", "03", "08", "15"), (JumpCounts{0, 0, 0}));
}

TEST(TrendCounters, JumpAndRepeat) {
  struct Case {
    std::string cur, prev;
    JumpRepeatCounts expected;
  };
  // The first count is pairs of current numbers two apart whose middle number is absent; the
  // second is current numbers also in the previous draw.
  const Case cases[] = {
      {"01,03,05,10,20,22", "03,11,20,25,30,33", {3, 2}},
      {"01,03,05,10,20,22", "", {3, 0}},
      {"01,02,03,10,20,30", "01,02,03,10,20,30", {0, 6}},  // 01/03 has 02 between
      {"05,10,15,20,25,30", "", {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CountJumpAndRepeat(c.cur, c.prev), c.expected) << c.cur;
}

TEST(TrendCounters, Tails) {
  // Tails are distinct last digits, so 01, 11 and 21 share tail 1 and six numbers give three
  // groups.
  EXPECT_EQ(CountTailGroups("01,11,21,02,12,03"), 3);
  EXPECT_EQ(CountTailGroups("01,02,03,04,15,26"), 6);
  EXPECT_EQ(CountTailGroups("10,20,30,11,21,31"), 2);
  EXPECT_EQ(CountRepeatTails("01,11,12,23,28,30", "05,07,13,21,24,31"), 2);
  EXPECT_EQ(CountRepeatTails("01,11,12,23,28,30", ""), 0);
  EXPECT_EQ(CountRepeatTails("", "01,11,12,23,28,30"), 0);
  EXPECT_EQ(CountRepeatTails("10,20,30,01,02,03", "11,12,13,14,15,16"), 3) << "tail 0 of cur not in prev";
}

}  // namespace
}  // namespace ssq
