/*
 * Table tests for the shape counters, which count patterns among the red numbers of a draw and of
 * up to three earlier draws, each passed as comma-separated two-digit text. Counter gives every
 * counter one four-string signature: the current draw first, then the draws one, two and three
 * back. That lets a single Case table hold counters of one to four arguments, plus the k or gap
 * pattern some of them take. Further tests cover empty earlier draws and blank items in a list.
 */
#include "charts/shape_counters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ssq {
namespace {

using Counter =
    std::function<int(const std::string&, const std::string&, const std::string&, const std::string&)>;

// One table row: a label printed on failure, the wrapped counter, the current draw, the draws one
// to three back, and the expected count. Draws a counter does not read stay empty.
struct Case {
  const char* name;
  Counter count;
  std::string cur, p1, p2, p3;
  int expected;
};

// Wraps a counter that reads the current draw only and ignores the three earlier texts.
Counter list(int (*f)(const std::string&)) {
  return
      [f](const std::string& c, const std::string&, const std::string&, const std::string&) { return f(c); };
}
// Wraps a counter that compares the current draw with the draw just before it.
Counter one(int (*f)(const std::string&, const std::string&)) {
  return [f](const std::string& c, const std::string& p1, const std::string&, const std::string&) {
    return f(c, p1);
  };
}
// Wraps a counter that also reads the draw two back.
Counter two(int (*f)(const std::string&, const std::string&, const std::string&)) {
  return [f](const std::string& c, const std::string& p1, const std::string& p2, const std::string&) {
    return f(c, p1, p2);
  };
}
// The function already has the four-string shape, so it is returned as it is.
Counter three(int (*f)(const std::string&, const std::string&, const std::string&, const std::string&)) {
  return f;
}
// Binds the spacing k; with k of 3, adjacent items must be 4 apart, as 01 and 05 are.
Counter spacing(int k) {
  return [k](const std::string& c, const std::string&, const std::string&, const std::string&) {
    return CountSpacingPairs(c, k);
  };
}
// Binds k: a current number counts when both its k-lower and k-higher neighbours are in the draw
// before, so 05 with k of 2 needs 03 and 07.
Counter equidistant(int k) {
  return [k](const std::string& c, const std::string& p1, const std::string&, const std::string&) {
    return CountEquidistant(c, p1, k);
  };
}
// Binds the gap text, which lists how many numbers lie between adjacent items; 05,06,08 has gaps
// 00 then 01 and so contains 00,01.
Counter gapPattern(const std::string& pattern) {
  return [pattern](const std::string& c, const std::string&, const std::string&, const std::string&) {
    return HasGapPattern(c, pattern);
  };
}

// Zigzag counts a number drawn now and two back with a neighbour one back: 05, 10 and 20 qualify
// in their case, while 30 lacks 29 or 31 one back.
TEST(ShapeCounters, TableOfCases) {
  // Equal gaps set gaps 1 and 2 aside and count each gap that repeats an earlier one. So
  // 01,05,06,10,12,16 has gaps 4,1,4,2,4, and its three 4s give 2; 01,01,01,05,09,09 has 0,0,4,4,0
  // for 3. Mirror pairs need both orders, as 12 and 21 do, so 11, 22 and 33 never count alone.
  // Spacing 5 wants adjacent items 6 apart: 01,07,13,20,26,32 has four such steps.
  const std::vector<Case> cases = {
      // Adjacent items.
      {"consecutive", list(CountConsecutivePairs), "01,02,03,10,11,20", "", "", "", 3},
      {"consecutive none", list(CountConsecutivePairs), "01,03,05,07,09,11", "", "", "", 0},
      {"gap2", list(CountGap2Pairs), "01,03,05,07,09,11", "", "", "", 5},
      {"equal gaps of 3", list(CountEqualGaps), "01,04,07,10,13,16", "", "", "", 4},
      {"equal gaps ignore 1", list(CountEqualGaps), "01,02,03,04,05,06", "", "", "", 0},
      {"equal gaps ignore 2", list(CountEqualGaps), "01,03,05,07,09,11", "", "", "", 0},
      {"equal gaps of 0 in tails", list(CountEqualGaps), "01,01,01,05,09,09", "", "", "", 3},
      {"equal gaps mixed", list(CountEqualGaps), "01,05,06,10,12,16", "", "", "", 2},
      {"mirror", list(CountMirrorPairs), "01,10,12,21,30,33", "", "", "", 2},
      {"mirror 11 22 33", list(CountMirrorPairs), "11,22,23,32,33,13", "", "", "", 1},
      {"spacing 3", spacing(3), "01,05,09,13,17,21", "", "", "", 5},
      {"spacing 3 sixth never lower", spacing(3), "05,10,15,20,25,01", "", "", "", 0},
      {"spacing 5", spacing(5), "01,07,13,20,26,32", "", "", "", 4},
      {"gap pattern found", gapPattern("00,01"), "05,06,08,20,25,30", "", "", "", 1},
      {"gap pattern absent", gapPattern("00,01"), "05,06,07,20,25,30", "", "", "", 0},
      {"gap pattern at the end", gapPattern("00,01"), "01,10,20,25,26,28", "", "", "", 1},
      {"gap pattern starts on a boundary", gapPattern("00,01"), "01,12,13,20,30,33", "", "", "", 0},
      // Neighbours in earlier draws.
      {"diagonal3 both ways from one number", two(CountDiagonal3), "03,10,15,21,26,30", "09,11,17,23,28,33",
       "08,12,19,25,29,31", "", 2},
      {"diagonal3 no wrap", two(CountDiagonal3), "01,10,15,20,25,33", "02,32,", "03,31", "", 2},
      {"zigzag", two(CountZigzag), "05,10,20,25,30,33", "04,11,21,26", "05,10,20,30", "", 3},
      {"vee", one(CountVee), "05,10,20,25,30,33", "04,06,09,11,10,32", "", "", 1},
      {"vee never at 1", one(CountVee), "01,10,15,20,25,30", "02,33", "", "", 0},
      {"wedge", one(CountWedge), "05,07,10,11,12,20", "06,11", "", "", 1},
      {"corner left", one(CountCornerLeft), "05,06,10,20,25,33", "05,06,10,11,33", "", "", 1},
      {"corner left no 34", one(CountCornerLeft), "05,10,15,20,25,33", "33", "", "", 0},
      {"corner right", one(CountCornerRight), "05,06,10,20,25,33", "04,05,06,09,10,32,33", "", "", 3},
      {"vee1", two(CountVee1), "05,10,20,25,30,33", "10", "04,06,09,11", "", 1},
      {"vee2", three(CountVee2), "05,10,20,25,30,33", "", "10", "04,06,09,11", 1},
      {"diamond", two(CountDiamond), "05,10,20,25,30,33", "04,06,09,11", "05,10", "", 2},
      {"diamond needs the number two draws back", two(CountDiamond), "05,10,20,25,30,33", "04,06,09,11", "10",
       "", 1},
      {"repeat diagonal once per number", two(CountRepeatDiagonal), "05,10,20,25,30,33", "04,06,11",
       "04,06,11", "", 2},
      {"repeat diagonal from the left", two(CountRepeatDiagonal), "05,10,20,25,30,33", "04,09", "04,09", "",
       2},
      {"consecutive diagonal", one(CountConsecutiveDiagonal), "05,10,20,25,30,33", "03,04,11,12,31,32", "",
       "", 4},
      {"jump diagonal", one(CountJumpDiagonal), "05,10,20,25,30,33", "06,08,11,12,13,30,32", "", "", 2},
      {"jump diagonal needs the gap", one(CountJumpDiagonal), "05,10,15,20,25,30", "06,07,08", "", "", 0},
      {"vertical jump diagonal", three(CountVerticalJumpDiagonal), "05,10,20,25,30,33", "06,09,21", "09",
       "06,09,21", 2},
      {"vertical jump diagonal needs the gap", three(CountVerticalJumpDiagonal), "05,10,20,25,30,33", "06,09",
       "06,09", "06,09", 0},
      {"alternate edge", two(CountAlternateEdge), "05,10,20,25,30,33", "10,24", "06,11,24,34", "", 2},
      {"alternate edge skips a neighbour drawn last time", two(CountAlternateEdge), "05,10,20,25,30,33",
       "06,09", "06,09", "", 0},
      {"equidistant 2", equidistant(2), "05,10,20,25,30,33", "03,07,08,12,31", "", "", 2},
      {"equidistant 3 no wrap", equidistant(3), "01,02,03,31,32,33", "04,05,06,28,29,30,30", "", "", 0},
  };
  // Diagonal3 needs n+1 one back and n+2 two back, or the same downwards, and it counts both
  // directions for 10 in the first case; nothing wraps from 01 to 33. Diamond needs n-1 and n+1
  // one back and n itself two back, so dropping 05 from the draw two back leaves 1. Jump diagonal
  // needs n±1 and n±3 one back with n±2 absent: 33 counts with 32 and 30, while 10 fails because
  // 12 is present.
  for (const Case& c : cases) EXPECT_EQ(c.count(c.cur, c.p1, c.p2, c.p3), c.expected) << c.name;
}

// Each two-sided rule on one number, 10, with its upward side alone, its downward side alone, the sides
// crossed, and each side's exclusion.
TEST(ShapeCounters, MirroredRulesHoldOnBothSides) {
  // Each case holds one current number, 10, so a count above 1 would mean a number counted twice.
  // Vertical jump diagonal needs the same neighbour one and three draws back and the draw between
  // without it. Alternate edge needs the neighbour two back but not one back.
  const std::vector<Case> cases = {
      {"diagonal3 up", two(CountDiagonal3), "10", "11", "12", "", 1},
      {"diagonal3 down", two(CountDiagonal3), "10", "09", "08", "", 1},
      {"diagonal3 up then down", two(CountDiagonal3), "10", "11", "08", "", 0},
      {"diagonal3 down then up", two(CountDiagonal3), "10", "09", "12", "", 0},
      {"zigzag over the upper neighbour", two(CountZigzag), "10", "11", "10", "", 1},
      {"zigzag over the lower neighbour", two(CountZigzag), "10", "09", "10", "", 1},
      {"zigzag over both, once", two(CountZigzag), "10", "09,11", "10", "", 1},
      {"vee upper side only", one(CountVee), "10", "11", "", "", 0},
      {"vee lower side only", one(CountVee), "10", "09", "", "", 0},
      {"wedge over a drawn middle", one(CountWedge), "10,11,12", "11", "", "", 0},
      {"wedge never downwards", one(CountWedge), "12", "11", "", "", 0},
      {"corner left beside a lower drawn number", one(CountCornerLeft), "04,05", "05,06", "", "", 1},
      {"corner left with the upper one drawn", one(CountCornerLeft), "05,06", "05,06", "", "", 0},
      {"corner right beside an upper drawn number", one(CountCornerRight), "05,06", "04,05", "", "", 1},
      {"corner right with the lower one drawn", one(CountCornerRight), "04,05", "04,05", "", "", 0},
      {"vee1 upper side only", two(CountVee1), "10", "", "11", "", 0},
      {"vee1 lower side only", two(CountVee1), "10", "", "09", "", 0},
      {"vee1 both sides", two(CountVee1), "10", "", "09,11", "", 1},
      {"vee2 upper side only", three(CountVee2), "10", "", "", "11", 0},
      {"vee2 lower side only", three(CountVee2), "10", "", "", "09", 0},
      {"diamond upper side only", two(CountDiamond), "10", "11", "10", "", 0},
      {"diamond lower side only", two(CountDiamond), "10", "09", "10", "", 0},
      {"repeat diagonal up", two(CountRepeatDiagonal), "10", "11", "11", "", 1},
      {"repeat diagonal down", two(CountRepeatDiagonal), "10", "09", "09", "", 1},
      {"repeat diagonal down then up", two(CountRepeatDiagonal), "10", "09", "11", "", 0},
      {"repeat diagonal up then down", two(CountRepeatDiagonal), "10", "11", "09", "", 0},
      {"consecutive diagonal up", one(CountConsecutiveDiagonal), "10", "11,12", "", "", 1},
      {"consecutive diagonal down", one(CountConsecutiveDiagonal), "10", "08,09", "", "", 1},
      {"consecutive diagonal across", one(CountConsecutiveDiagonal), "10", "09,11", "", "", 0},
      {"consecutive diagonal one below", one(CountConsecutiveDiagonal), "10", "09", "", "", 0},
      {"consecutive diagonal one above", one(CountConsecutiveDiagonal), "10", "11", "", "", 0},
      {"jump diagonal up", one(CountJumpDiagonal), "10", "11,13", "", "", 1},
      {"jump diagonal down", one(CountJumpDiagonal), "10", "07,09", "", "", 1},
      {"jump diagonal up without the gap", one(CountJumpDiagonal), "10", "11,12,13", "", "", 0},
      {"jump diagonal down without the gap", one(CountJumpDiagonal), "10", "07,08,09", "", "", 0},
      {"vertical jump diagonal up", three(CountVerticalJumpDiagonal), "10", "11", "", "11", 1},
      {"vertical jump diagonal down", three(CountVerticalJumpDiagonal), "10", "09", "", "09", 1},
      {"vertical jump diagonal up, not skipped", three(CountVerticalJumpDiagonal), "10", "11", "11", "11", 0},
      {"vertical jump diagonal down, not skipped", three(CountVerticalJumpDiagonal), "10", "09", "09", "09",
       0},
      {"vertical jump diagonal crossed", three(CountVerticalJumpDiagonal), "10", "11", "", "09", 0},
      {"alternate edge up", two(CountAlternateEdge), "10", "", "11", "", 1},
      {"alternate edge down", two(CountAlternateEdge), "10", "", "09", "", 1},
      {"alternate edge up, drawn last time", two(CountAlternateEdge), "10", "11", "11", "", 0},
      {"alternate edge down, drawn last time", two(CountAlternateEdge), "10", "09", "09", "", 0},
      {"equidistant 2 upper side only", equidistant(2), "10", "12", "", "", 0},
      {"equidistant 2 lower side only", equidistant(2), "10", "08", "", "", 0},
      {"equidistant 3 both sides", equidistant(3), "10", "07,13", "", "", 1},
  };
  // Consecutive diagonal needs n±1 and n±2 on the same side, so 09 and 11 on either side of 10
  // give nothing. Equidistant 3 counts 10 because 07 and 13 are both in the draw before.
  for (const Case& c : cases) EXPECT_EQ(c.count(c.cur, c.p1, c.p2, c.p3), c.expected) << c.name;
}

// Empty text for every earlier draw gives no numbers to compare, so each counter yields 0 whatever
// the current draw holds.
TEST(ShapeCounters, EmptyEarlierDrawsCountNothing) {
  const std::string cur = "01,02,05,13,21,31";
  EXPECT_EQ(CountDiagonal3(cur, "", ""), 0);
  EXPECT_EQ(CountZigzag(cur, "", ""), 0);
  EXPECT_EQ(CountVee(cur, ""), 0);
  EXPECT_EQ(CountWedge(cur, ""), 0);
  EXPECT_EQ(CountCornerLeft(cur, ""), 0);
  EXPECT_EQ(CountCornerRight(cur, ""), 0);
  EXPECT_EQ(CountVee1(cur, "", ""), 0);
  EXPECT_EQ(CountVee2(cur, "", "", ""), 0);
  EXPECT_EQ(CountDiamond(cur, "", ""), 0);
  EXPECT_EQ(CountRepeatDiagonal(cur, "", ""), 0);
  EXPECT_EQ(CountConsecutiveDiagonal(cur, ""), 0);
  EXPECT_EQ(CountJumpDiagonal(cur, ""), 0);
  EXPECT_EQ(CountVerticalJumpDiagonal(cur, "", "", ""), 0);
  EXPECT_EQ(CountAlternateEdge(cur, "", ""), 0);
  EXPECT_EQ(CountEquidistant(cur, "", 2), 0);
}

TEST(ShapeCounters, BlankItemsAreNoNumbers) {
  // A blank item must not act as the number 0, whose neighbour 1 would then count.
  EXPECT_EQ(ListNumbers("01,,05,"), (std::vector<int>{1, 5}));
  // With blank items ignored, the 01 and 02 in earlier draws have no current number to line up
  // with.
  EXPECT_EQ(CountDiagonal3("", "01", "02"), 0);
  // 0, -1 and 34 are not found, even in lists that hold their neighbours 01 or 33.
  EXPECT_FALSE(InList(0, "01,02"));
  EXPECT_FALSE(InList(-1, "01,02"));
  EXPECT_FALSE(InList(34, "01,33"));
}

}  // namespace
}  // namespace ssq
