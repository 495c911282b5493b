/*
 * Checks the edge-code chart and its three summaries cell by cell against a plain recomputation
 * from the draw list. Codes shifts each red of a source draw down and/or up by an interval with
 * wrapping, and Hits counts how many of those codes a target draw holds. Every expected text,
 * colour and rate below is rebuilt from these two helpers. The EdgeCode fixture inserts 40
 * generated draws into a temporary database before each test, and issue numbers are read back from
 * those draws. Refusals are checked through the texts the recording desktop collected and through
 * an unchanged grid revision or row count.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "stats/edge_code_analysis.h"
#include "stats/edge_code_chart.h"
#include "stats/edge_code_summaries.h"
#include "stats_draws.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::Draw;
using testing::Holds;

// Plain edge codes of one draw: each red moved down and/or up by d, wrapping within 1..33.
std::vector<int> Codes(const std::array<int, 6>& reds, int d, int side) {
  std::vector<int> out;
  for (int n : reds) {
    // Side 1 gives only this down code, side 0 gives both. Below 1 the value wraps to 33 minus its
    // magnitude: 1 moved down by 13 is -12, giving 21, and a result of 0 gives 33.
    if (side != 2) out.push_back(n - d < 1 ? 33 - std::abs(n - d) : n - d);
    // Above 33 the value wraps by subtracting 33: 33 moved up by 13 is 46, giving 13. With side 0
    // each red adds its down code and then its up code, so code j belongs to red j/2.
    if (side != 1) out.push_back(n + d > 33 ? n + d - 33 : n + d);
  }
  return out;
}

// Each code the target holds adds one, so a side-0 call counts down and up hits together. The
// chart's left and right tallies are this call with side 1 and side 2.
int Hits(const Draw& target, const std::array<int, 6>& source, int d, int side) {
  int hits = 0;
  for (int c : Codes(source, d, side)) hits += Holds(target, c);
  return hits;
}

class EdgeCode : public ::testing::Test {
 protected:
  void SetUp() override {
    // These go into the temporary database db, which is built before SetUp runs, so every call
    // below reads these draws by issue.
    draws = testing::GenerateDraws(40, 7);
    testing::InsertDraws(draws);
  }
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<Draw> draws;
  Grid g;
};

TEST(EdgeCodes, WrapAsTheShiftDoes) {
  // Index 0 is the first red's down code: 1-13 = -12 wraps to 21, and with interval 14, -13 wraps
  // to 20.
  EXPECT_EQ(Codes({1, 2, 3, 4, 5, 33}, 13, 1)[0], 21);
  EXPECT_EQ(Codes({1, 2, 3, 4, 5, 33}, 13, 2)[5], 13);
  EXPECT_EQ(Codes({1, 2, 3, 4, 5, 33}, 14, 1)[0], 20);
}

// The whole chart against a plain computation over the draw list: source draw = the draw `distance`
// places before, whether inside the range or not.
TEST_F(EdgeCode, ChartMatchesPlainComputation) {
  // n = 16 rows. With distance up to 10, the earliest source read is draws[5] and the previous
  // row's source is draws[4], so every index stays inside the 40 draws.
  const int first = 15, last = 30, n = last - first + 1;
  for (int side : {0, 1, 2})
    for (auto [distance, interval] : {std::pair{1, 1}, {3, 13}, {10, 5}}) {
      SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(distance) + "/" + std::to_string(interval));
      ShowEdgeChart(g, distance, interval, draws[first].kjqh, draws[last].kjqh, side, 11, "kjhm");
      // The columns are issue, draw text and hit count, then one per code. Side 0 adds 左中 and 右中
      // before the closing 重号, giving 3+12+3 = 18; the other sides give 3+6+1 = 10. The rows are
      // the header, n draws, 下一期 and 概率.
      const int codes = side == 0 ? 12 : 6;
      ASSERT_EQ(g.cols(), side == 0 ? 18 : 10);
      ASSERT_EQ(g.rows(), n + 3);
      EXPECT_EQ(g.fixedCols(), 3);
      EXPECT_EQ(g.textMatrix(0, 3 + codes - 1), Format00(codes));
      const int repeatCol = g.cols() - 1;
      EXPECT_EQ(g.textMatrix(0, repeatCol), "重号");
      if (side == 0) {
        EXPECT_EQ(g.textMatrix(0, 15), "左中");
        EXPECT_EQ(g.textMatrix(0, 16), "右中");
      }
      // hitRows[0] counts draws with any hit, for the rate under column 2. hitRows[j+1] counts
      // draws hitting code j, so rate column c reads hitRows[c-2].
      std::vector<int> hitRows(codes + 1, 0);
      int leftRows = 0, rightRows = 0, repeatRows = 0;
      for (int r = 1; r <= n; ++r) {
        const Draw& t = draws[first + r - 1];
        // The source is taken distance places before the target in the whole list, so for the
        // first rows it falls before the range start.
        const Draw& src = draws[first + r - 1 - distance];
        const Draw& prev = draws[first + r - 2];
        const Draw& prevSrc = draws[first + r - 2 - distance];
        EXPECT_EQ(g.textMatrix(r, 0), std::to_string(t.kjqh).substr(2));
        EXPECT_EQ(g.textMatrix(r, 1), t.kjhm());
        const auto cs = Codes(src.reds, interval, side);
        const auto prevCs = Codes(prevSrc.reds, interval, side);
        int hits = 0, repeats = 0;
        for (int j = 0; j < codes; ++j) {
          EXPECT_EQ(g.textMatrix(r, j + 3), Format00(cs[j]));
          const bool hit = Holds(t, cs[j]);
          EXPECT_EQ(g.cellBackColor(r, j + 3), hit ? kEdgeHit : g.backColor()) << r << "," << j;
          hits += hit;
          hitRows[j + 1] += hit;
          // A repeat is a code position hit in this draw whose same position, among the previous
          // row's source codes, was hit in the previous draw. The first row has no previous row
          // inside the range, so it never repeats.
          repeats += hit && r > 1 && Holds(prev, prevCs[j]);
        }
        EXPECT_EQ(g.textMatrix(r, 2), std::to_string(hits));
        hitRows[0] += hits > 0;
        repeatRows += repeats > 0;
        EXPECT_EQ(g.textMatrix(r, repeatCol), std::to_string(repeats)) << r;
        if (side == 0) {
          const int left = Hits(t, src.reds, interval, 1), right = Hits(t, src.reds, interval, 2);
          EXPECT_EQ(g.textMatrix(r, 15), std::to_string(left));
          EXPECT_EQ(g.textMatrix(r, 16), std::to_string(right));
          leftRows += left > 0;
          rightRows += right > 0;
        }
      }
      // The 下一期 row shows the codes the draw after last would get; its source lies distance places
      // before that draw, which is draws[last + 1 - distance].
      const auto nextCs = Codes(draws[last + 1 - distance].reds, interval, side);
      EXPECT_EQ(g.textMatrix(n + 1, 1), "下一期");
      EXPECT_EQ(g.textMatrix(n + 1, 2), "");
      for (int j = 0; j < codes; ++j) EXPECT_EQ(g.textMatrix(n + 1, j + 3), Format00(nextCs[j]));
      EXPECT_EQ(g.textMatrix(n + 2, 1), "概率");
      for (int c = 2; c < 3 + codes; ++c) EXPECT_EQ(g.textMatrix(n + 2, c), PercentText(hitRows[c - 2], n));
      if (side == 0) {
        EXPECT_EQ(g.textMatrix(n + 2, 15), PercentText(leftRows, n));
        EXPECT_EQ(g.textMatrix(n + 2, 16), PercentText(rightRows, n));
      }
      // Only rows 2..n can repeat, so the repeat rate divides by n - 1.
      EXPECT_EQ(g.textMatrix(n + 2, repeatCol), PercentText(repeatRows, n - 1));
      EXPECT_EQ(g.cellBackColor(n + 2, repeatCol), kEdgeShade);
    }
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(EdgeCode, TooFewEarlierDrawsOrEmptyRangeLeaveTheGrid) {
  ShowEdgeChart(g, 1, 1, draws[11].kjqh, draws[12].kjqh, 0, 11, "kjhm");
  ASSERT_EQ(g.rows(), 5);
  const auto before = g.textMatrix(1, 1);
  // Both calls are refused with 数据不足. Starting at draws[10] leaves too few earlier draws, while
  // draws[11] was enough above, and the second pair ends before it starts. The grid keeps the
  // first chart's rows and text.
  for (auto [start, end] : {std::pair{draws[10].kjqh, draws[20].kjqh}, {draws[20].kjqh, draws[19].kjqh}}) {
    desk.clear();
    ShowEdgeChart(g, 1, 1, start, end, 0, 11, "kjhm");
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足！"});
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(1, 1), before);
  }
  // The summaries need 10 earlier draws, the repeat summary 12.
  desk.clear();
  EdgeSummaryByIssue(g, draws[10].kjqh, draws[12].kjqh, 1, 0);
  // Starting at draws[11] only 11 earlier draws exist, so this summary alone is refused, giving
  // exactly one message.
  EdgeRepeatSummaryByInterval(g, draws[11].kjqh, draws[12].kjqh, 1, 0);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足！"});
  EXPECT_EQ(g.cols(), 14) << "the first summary ran: 10 earlier draws are enough";

  // A draw text without six numbers, in the range or among the earlier draws, gives no codes.
  ShowEdgeChart(g, 1, 1, draws[11].kjqh, draws[12].kjqh, 0, 11, "kjhm");
  const std::uint64_t revision = g.revision();
  // draws[12] lies in the range and draws[3] among the earlier draws. The shortened text of
  // draws[12] stays in place for the second pass, yet only draws[3] is named, so the earliest
  // broken draw is the one reported; the revision shows nothing was redrawn.
  for (int bad : {12, 3}) {
    desk.clear();
    db.exec("update cphm set kjhm='01,02,03' where kjqh=" + std::to_string(draws[bad].kjqh));
    ShowEdgeChart(g, 1, 1, draws[11].kjqh, draws[12].kjqh, 0, 11, "kjhm");
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"第" + std::to_string(draws[bad].kjqh) +
                                                     "期开奖号码不是六个红球号码，无法分析！"})
        << bad;
    EXPECT_EQ(g.revision(), revision);
  }
}

TEST_F(EdgeCode, SingleDrawRangeHasNoRepeatRate) {
  // One draw with side 1: six codes put the 重号 column at 9, and the rows are header, the draw, 下一期
  // and 概率.
  ShowEdgeChart(g, 1, 2, draws[20].kjqh, draws[20].kjqh, 1, 11, "kjhm");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 9), "0");
  EXPECT_EQ(g.textMatrix(3, 9), "") << "nothing to compare: no rate";
  // With n = 1 the hit rate is 100 when the draw has any hit and 0 otherwise; the bool converts to
  // 1 or 0.
  EXPECT_EQ(g.textMatrix(3, 2), PercentText(g.textMatrix(1, 2) != "0", 1));
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(EdgeCode, BallOutOrderIsUsedAndMissingOnesAreRefused) {
  auto reversed = [](const Draw& d) {
    std::string t;
    // Writes the six reds from last to first as two-digit items joined by commas, so the stored
    // ball-out order differs from the sorted draw text.
    for (int i = 5; i >= 0; --i) t += Format00(d.reds[i]) + (i ? "," : "");
    return t;
  };
  for (const auto& d : draws)
    db.exec("update cphm set cqsx='" + reversed(d) + "' where kjqh=" + std::to_string(d.kjqh));
  ShowEdgeChart(g, 1, 1, draws[20].kjqh, draws[22].kjqh, 1, 11, "cqsx");
  ASSERT_EQ(g.rows(), 6);
  EXPECT_EQ(g.textMatrix(1, 1), reversed(draws[20]));
  // Reversed order puts reds[5] first, so the first code column holds the down code of the last
  // red of draws[19].
  EXPECT_EQ(g.textMatrix(1, 3), Format00(Codes(draws[19].reds, 1, 1)[5])) << "codes in ball-out order";

  // draws[15] is before the range and farther back than distance 1 needs, yet its blank order
  // still stops the chart.
  db.exec("update cphm set cqsx='' where kjqh=" + std::to_string(draws[15].kjqh));
  ShowEdgeChart(g, 1, 1, draws[21].kjqh, draws[22].kjqh, 1, 11, "cqsx");
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"有开奖号码缺少出球顺序，请先更新出球顺序！"});
  EXPECT_EQ(g.rows(), 6) << "nothing drawn";
}

// Summary cells against the plain computation: hits of the draw against the draw k places before.
TEST_F(EdgeCode, SummariesMatchPlainComputation) {
  // n = 14; the farthest source, 10 draws back, is draws[2].
  const int first = 12, last = 25, n = last - first + 1;
  struct Case {
    bool byIssue;
    int fixed, side;
  };
  for (const Case c : {Case{true, 3, 0}, Case{true, 14, 1}, Case{false, 2, 1}, Case{false, 10, 2}}) {
    SCOPED_TRACE(std::to_string(c.byIssue) + "/" + std::to_string(c.fixed));
    if (c.byIssue)
      EdgeSummaryByIssue(g, draws[first].kjqh, draws[last].kjqh, c.fixed, c.side);
    else
      EdgeSummaryByInterval(g, draws[first].kjqh, draws[last].kjqh, c.fixed, c.side);
    // The columns are issue, draw text, one count per distance (1期..10期) or per interval
    // (边1..边13), then 中0 and 中1, so counts + 4. Case{true,14,1} covers distances 1..10 at interval
    // 14.
    const int counts = c.byIssue ? 10 : 13;
    ASSERT_EQ(g.cols(), counts + 4);
    ASSERT_EQ(g.rows(), n + 2);
    EXPECT_EQ(g.textMatrix(0, 2), c.byIssue ? "1期" : "边1");
    EXPECT_EQ(g.textMatrix(0, counts + 2), "中0");
    std::vector<int> colRows(counts + 1, 0);
    int zeroRows = 0, oneRows = 0;
    for (int r = 1; r <= n; ++r) {
      const Draw& t = draws[first + r - 1];
      int zero = 0, one = 0;
      for (int i = 1; i <= counts; ++i) {
        // By issue, the column number is the distance and the fixed value is the interval; by
        // interval the roles swap.
        const int k = c.byIssue ? i : c.fixed, d = c.byIssue ? c.fixed : i;
        const int hits = Hits(t, draws[first + r - 1 - k].reds, d, c.side);
        EXPECT_EQ(g.textMatrix(r, i + 1), std::to_string(hits)) << r << "," << i;
        // Zero hits and one hit each take their own colour; two or more keep the grid's colour.
        EXPECT_EQ(g.cellBackColor(r, i + 1), hits == 0   ? kEdgeNoHit
                                             : hits == 1 ? kEdgeOneHit
                                                         : g.backColor());
        colRows[i] += hits > 0;
        zero += hits == 0;
        one += hits == 1;
      }
      EXPECT_EQ(g.textMatrix(r, counts + 2), std::to_string(zero));
      EXPECT_EQ(g.textMatrix(r, counts + 3), std::to_string(one));
      // The 中0 and 中1 tallies of a draw row are shaded, whatever they hold.
      EXPECT_EQ(g.cellBackColor(r, counts + 2), rgb(236, 241, 241)) << r;
      EXPECT_EQ(g.cellBackColor(r, counts + 3), rgb(236, 241, 241)) << r;
      // A row counts toward the 中0 rate when any of its columns had no hit, and toward the 中1 rate
      // when any had exactly one.
      zeroRows += zero > 0;
      oneRows += one > 0;
    }
    EXPECT_EQ(g.textMatrix(n + 1, 1), "概率");
    for (int i = 1; i <= counts; ++i) EXPECT_EQ(g.textMatrix(n + 1, i + 1), PercentText(colRows[i], n));
    EXPECT_EQ(g.textMatrix(n + 1, counts + 2), PercentText(zeroRows, n));
    EXPECT_EQ(g.textMatrix(n + 1, counts + 3), PercentText(oneRows, n));
    for (int col = counts + 2; col <= counts + 3; ++col)
      EXPECT_EQ(g.cellBackColor(n + 1, col), g.backColor()) << "the 概率 row is not shaded: " << col;
  }
}

TEST_F(EdgeCode, RepeatSummaryMatchesPlainComputation) {
  // Each cell compares the codes of the draw 2 back with those of the draw 2 back from the
  // previous draw, so draws[at - k - 1] reaches back to draws[9].
  const int first = 12, last = 25, n = last - first + 1, k = 2, side = 0;
  EdgeRepeatSummaryByInterval(g, draws[first].kjqh, draws[last].kjqh, k, side);
  ASSERT_EQ(g.cols(), 19);
  EXPECT_EQ(g.textMatrix(0, 18), "中3");
  // Unlike the other summaries, this rate row leaves column 1 empty.
  EXPECT_EQ(g.textMatrix(n + 1, 1), "");
  std::vector<int> colRows(14, 0), tallyRows(4, 0);
  for (int r = 1; r <= n; ++r) {
    const int at = first + r - 1;
    int tally[4] = {0, 0, 0, 0};
    for (int i = 1; i <= 13; ++i) {
      // cur and prev line up position by position, so repeats counts the positions hit now that
      // were also hit one draw earlier at the same interval.
      const auto cur = Codes(draws[at - k].reds, i, side), prev = Codes(draws[at - k - 1].reds, i, side);
      int repeats = 0;
      if (Hits(draws[at], draws[at - k].reds, i, side) > 0)
        for (std::size_t j = 0; j < cur.size(); ++j)
          repeats += Holds(draws[at], cur[j]) && Holds(draws[at - 1], prev[j]);
      EXPECT_EQ(g.textMatrix(r, i + 1), std::to_string(repeats)) << r << "," << i;
      colRows[i] += repeats > 0;
      // Only 0 to 3 repeats are tallied. A cell with more repeats adds to no tally column, so the
      // four tallies may sum to less than 13.
      if (repeats <= 3) ++tally[repeats];
    }
    for (int t = 0; t < 4; ++t) EXPECT_EQ(g.textMatrix(r, 15 + t), std::to_string(tally[t]));
    // The 中0 rate counts a draw only when more than 10 of its 13 intervals had no repeat. The
    // other rates count any draw with at least one such interval.
    tallyRows[0] += tally[0] > 10;
    for (int t = 1; t < 4; ++t) tallyRows[t] += tally[t] > 0;
  }
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(g.textMatrix(n + 1, i + 1), PercentText(colRows[i], n));
  for (int t = 0; t < 4; ++t) EXPECT_EQ(g.textMatrix(n + 1, 15 + t), PercentText(tallyRows[t], n));
}

// One draw after A and B, edges one draw back, moved down: at interval 1 the codes of B (01,04,07 of
// 01,04,07,09,10,11) are drawn where A's codes (10,11,12) were drawn in B, so three positions repeat.
// By hand the intervals 1..13 repeat 3,0,0,1,0,0,0,1,1,1,0,0,0 times.
TEST(EdgeRepeatSummary, ThreeRepeatsAreTheLastTallied) {
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<std::array<int, 6>> reds(10, {1, 2, 3, 4, 5, 6});
  reds.push_back({11, 12, 13, 20, 25, 30});  // A
  reds.push_back({2, 5, 8, 10, 11, 12});     // B
  reds.push_back({1, 4, 7, 20, 25, 33});
  const auto draws = testing::InsertHandDraws(reds);
  Grid g;
  // Ten filler draws plus A and B give the repeat summary its 12 earlier draws. The range is the
  // single draw after B, at distance 1.
  EdgeRepeatSummaryByInterval(g, draws[12].kjqh, draws[12].kjqh, 1, kEdgeLeft);
  ASSERT_EQ(g.rows(), 3);
  ASSERT_EQ(g.cols(), 19);
  EXPECT_EQ(g.textMatrix(1, 2), "3");
  EXPECT_EQ(g.cellBackColor(1, 2), kEdgeOneHit);
  // From the hand counts: eight intervals with 0 repeats, four with 1 (intervals 4, 8, 9 and 10),
  // none with 2 and one with 3.
  const char* tallies[] = {"8", "4", "0", "1"};
  for (int t = 0; t < 4; ++t) EXPECT_EQ(g.textMatrix(1, 15 + t), tallies[t]) << "中" << t;
  const char* rates[] = {"0", "100", "0", "100"};  // eight rows without repeats are not above ten
  for (int t = 0; t < 4; ++t) EXPECT_EQ(g.textMatrix(2, 15 + t), rates[t]) << "中" << t;
  EXPECT_TRUE(desk.boxes.empty());
}

TEST(CountPairedHits, PositionsHitInBothDraws) {
  // Positions pair up. Item 0 is 01 in the first draw text and 04 in the second, so it counts. 03
  // at item 2 is found, but 06 is not, so it does not count.
  EXPECT_EQ(CountPairedHits("01,02,03", "04,05,06", "01,03,10", "04,05,20"), 1);
  // An empty first list has no positions, so the count is 0 even though 04 appears in the other
  // texts.
  EXPECT_EQ(CountPairedHits("", "04", "04", "04"), 0);
}

TEST_F(EdgeCode, DispatchFollowsTheLists) {
  EdgeChoice c;
  c.startIssue = draws[12].kjqh;
  c.endIssue = draws[20].kjqh;
  // A default choice has distance 1, interval 1 and both sides, and it runs the chart: 12 codes
  // give 18 columns.
  EXPECT_EQ(EdgeResultCaption(c), "上1期边码--1--左右");
  RunEdgeAnalysis(g, c);
  EXPECT_EQ(g.cols(), 18) << "the chart";
  EXPECT_TRUE(EdgeCopyMenuOffered(EdgeResultCaption(c)));

  // "期数汇总" with "间隔汇总": the summary by distance at interval 14; the order list plays no part.
  c.distanceIndex = 10;
  c.intervalIndex = 13;
  c.orderIndex = 1;  // no ball-out order is stored: a chart would refuse
  EXPECT_EQ(EdgeResultCaption(c), "期数汇总--间隔汇总--左右");
  EXPECT_FALSE(EdgeCopyMenuOffered(EdgeResultCaption(c)));
  EXPECT_FALSE(EdgeCopyMenuOffered(kEdgeFirstCaption));
  RunEdgeAnalysis(g, c);
  ASSERT_EQ(g.cols(), 14);
  // Column 2 is distance 1, so it counts hits of draws[12] against draws[11] shifted by 14 on both
  // sides. Ten distance columns plus 4 give 14 columns.
  EXPECT_EQ(g.textMatrix(1, 2), std::to_string(Hits(draws[12], draws[11].reds, 14, 0)));
  EXPECT_TRUE(desk.boxes.empty());

  // Index 4 picks distance 5 while the interval list still names its summary, so the summary by
  // interval runs. Its 13 interval columns plus 4 give 17, and column 14 is interval 13 against
  // draws[12 - 5].
  c.distanceIndex = 4;
  RunEdgeAnalysis(g, c);
  ASSERT_EQ(g.cols(), 17) << "the summary by interval";
  EXPECT_EQ(g.textMatrix(1, 14), std::to_string(Hits(draws[12], draws[7].reds, 13, 0)));
}

// "左" moves the numbers down, "右" up: each item of the side list runs the chart of its own side.
TEST_F(EdgeCode, EachSideItemRunsItsSide) {
  const struct {
    int sideIndex;
    const char* caption;
    int side;  // of the plain computation
  } sides[] = {{1, "上1期边码--3--左", 1}, {2, "上1期边码--3--右", 2}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.caption);
    EdgeChoice c;
    c.startIssue = draws[12].kjqh;
    c.endIssue = draws[20].kjqh;
    // Index 2 is interval 3, the value used in the captions and in the plain computation.
    c.intervalIndex = 2;
    c.sideIndex = s.sideIndex;
    EXPECT_EQ(EdgeResultCaption(c), s.caption);
    RunEdgeAnalysis(g, c);
    ASSERT_EQ(g.cols(), 10) << "six codes";
    ASSERT_GE(g.rows(), 2);
    // The first row is draws[12], whose source at distance 1 is draws[11].
    const std::vector<int> codes = Codes(draws[11].reds, 3, s.side);
    ASSERT_EQ(codes.size(), 6u);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(g.textMatrix(1, 3 + j), Format00(codes[j])) << j;
    EXPECT_EQ(g.textMatrix(1, 2), std::to_string(Hits(draws[12], draws[11].reds, 3, s.side)));
  }
  EXPECT_TRUE(desk.boxes.empty());
}

}  // namespace
}  // namespace ssq
