/*
 * Tests the red surround. RedSurroundNumbers on bit masks is checked against the text reference,
 * both on hand-built windows and on random ones. RunRedSurround works over generated draws in a
 * temporary database, and each result row must equal the reference applied to the 16 draws before
 * that row's issue, newest first. Refused ranges, damaged draw texts and a progress callback that
 * returns false each stop the run. Refusals show exactly one message box, titled 提示. The grid test
 * builds a result by hand and checks the header, the column widths, the shaded bands and how a hit
 * is coloured.
 */
#include "formulas/red_surround.h"

#include <gtest/gtest.h>

#include <random>

#include "red_surround_reference.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::Draw;
using testing::GenerateDraws;
using testing::InsertDraws;
using testing::PlainRedSurround;
using testing::TempDatabase;
using Texts = std::vector<std::string>;

std::array<RedMask, kSurroundWindow> masksOf(const Texts& texts) {
  std::array<RedMask, kSurroundWindow> w{};
  // The masks keep the window's order, so index 0 stays the first draw text.
  for (int k = 0; k < kSurroundWindow; ++k) w[k] = RedMaskOf(texts[k]);
  return w;
}

// Draw texts with reds from 1..pool only, so that long absence runs are common.
Texts randomWindow(std::mt19937& rng, int pool) {
  Texts w;
  for (int k = 0; k < kSurroundWindow; ++k) {
    // pool must be at least 6 so that six distinct reds can be drawn. A small pool leaves most
    // pairs absent.
    std::vector<int> numbers(pool);
    for (int i = 0; i < pool; ++i) numbers[i] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // The first six numbers after the shuffle are six distinct reds. They are sorted so kjhm gives
    // ascending text.
    numbers.resize(6);
    std::sort(numbers.begin(), numbers.end());
    Draw d;
    std::copy(numbers.begin(), numbers.end(), d.reds.begin());
    w.push_back(d.kjhm());
  }
  return w;
}

TEST(RedSurroundNumbers, LongestRunsComeFirstInBucketOrder) {
  // Only 28..33 drawn: pairs of 01..27 stay absent. The last forward diagonal of 16 starts at 10,33
  // (it tests 11,12..11,27); backward diagonals of 16 follow from 11,28 down.
  const Texts window(16, "28,29,30,31,32,33");
  // The list holds 18 entries, the cap, so shorter runs that would follow are dropped.
  const Texts expected = {"10", "33", "11", "28", "27", "09", "26", "08", "25",
                          "07", "24", "06", "23", "05", "22", "04", "21", "03"};
  // The mask version and the reference must both give this hand-derived list.
  EXPECT_EQ(RedSurroundNumbers(masksOf(window)), expected);
  EXPECT_EQ(PlainRedSurround(window), expected);
}

TEST(RedSurroundNumbers, TheLowestBackwardDiagonalStartsAt01And19) {
  // Draw k (1..16) holds every number but 01 and 19 - k: only the pairs 01,18 down to 01,03 stay absent,
  // one in each draw, the backward diagonal from 01,19.
  Texts window;
  // Draw k holds 02..33 except 19 - k. For example, k = 1 leaves out 18 and k = 16 leaves out 03.
  for (int k = 1; k <= 16; ++k) {
    std::vector<std::string> held;
    for (int n = 2; n <= 33; ++n)
      if (n != 19 - k) held.push_back(Format00(n));
    window.push_back(Join(held, ","));
  }
  const Texts expected = {"01", "19"};
  EXPECT_EQ(RedSurroundNumbers(masksOf(window)), expected);
  EXPECT_EQ(PlainRedSurround(window), expected);
}

TEST(RedSurroundNumbers, AgreesWithThePlainProcedure) {
  std::mt19937 rng(5);
  // Pools 33, 20, 12 and 8 run from few absence runs to many, 40 random windows each.
  for (int pool : {33, 20, 12, 8}) {
    for (int i = 0; i < 40; ++i) {
      const Texts window = randomWindow(rng, pool);
      ASSERT_EQ(RedSurroundNumbers(masksOf(window)), PlainRedSurround(window))
          << "pool " << pool << " #" << i;
    }
  }
}

TEST(RedSurroundNumbers, RunsShorterThanFiveGiveNothing) {
  std::mt19937 rng(9);
  // The other draws are random. Overwriting the fifth draw alone is enough to cut every run at
  // four.
  Texts window = randomWindow(rng, 33);
  // A fifth draw text holding every number ends every diagonal before its fifth pair.
  window[4] =
      "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33";
  EXPECT_TRUE(RedSurroundNumbers(masksOf(window)).empty());
  EXPECT_TRUE(PlainRedSurround(window).empty());
  // With a random draw back in the fifth position, some diagonal reaches five again.
  window[4] = window[5];
  EXPECT_FALSE(RedSurroundNumbers(masksOf(window)).empty());
}

TEST(RedMaskOf, HoldsTheTwoDigitTextsOfTheDraw) {
  // Red n sets bit n, so bit 0 is never set.
  EXPECT_EQ(RedMaskOf("01,10,11,12,13,33"), (RedMask{1} << 1) | (RedMask{1} << 10) | (RedMask{1} << 11) |
                                                (RedMask{1} << 12) | (RedMask{1} << 13) | (RedMask{1} << 33));
  EXPECT_EQ(RedMaskOf(""), 0u);
}

class RedSurroundRun : public ::testing::Test {
 protected:
  void SetUp() override { InsertDraws(draws); }
  // draws[i] is issue 20030(i+1), so issue(16) is 2003017.
  std::string issue(int i) const { return std::to_string(draws[i].kjqh); }
  // The 16 draw texts before draws[i], newest first.
  Texts windowBefore(int i) const {
    Texts w;
    // k = 1 is the draw right before draws[i], so the window runs newest first.
    for (int k = 1; k <= 16; ++k) w.push_back(draws[i - k].kjhm());
    return w;
  }
  TempDatabase db;
  RecordingDesktop d;
  std::vector<Draw> draws = GenerateDraws(40, 3);
};

TEST_F(RedSurroundRun, EveryRowUsesTheSixteenDrawsBeforeIt) {
  // 2003017 has exactly 16 earlier draws; the range is shorter than a window.
  std::vector<std::string> progress;
  // The range 2003017..2003021 gives five rows.
  RedSurround r = RunRedSurround(issue(16), issue(20), [&](const std::string& p) {
    progress.push_back(p);
    return true;
  });
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(d.boxes.empty());
  // Progress is the share of rows done as text, 20 per row for five rows, and the callback returns
  // true to go on.
  EXPECT_EQ(progress, (Texts{"20", "40", "60", "80", "100"}));
  // Events run once per row.
  EXPECT_EQ(d.eventPumps, 5);
  ASSERT_EQ(r.rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const RedSurroundRow& row = r.rows[i];
    EXPECT_EQ(row.issue, draws[16 + i].kjqh);
    EXPECT_EQ(row.drawText, draws[16 + i].kjhm());
    EXPECT_EQ(row.numbers, PlainRedSurround(windowBefore(16 + i))) << i;
    int hits = 0;
    for (std::size_t j = 0; j < row.numbers.size(); ++j) {
      const bool drawn = row.drawText.find(row.numbers[j]) != std::string::npos;
      EXPECT_EQ(row.drawn[j], drawn);
      hits += drawn;
    }
    EXPECT_EQ(row.hits, hits);
    EXPECT_LE(row.hits, 6);
  }
  // The next numbers come from the 16 draws that end at the range's last issue.
  EXPECT_EQ(r.nextNumbers, PlainRedSurround(windowBefore(21)));
}

TEST_F(RedSurroundRun, RefusalsShowTheirMessage) {
  // issue(15) has only 15 earlier draws, one short of a window.
  const std::string fewEarlier = "数据不足，请将起始期号调整到2003016期以后！";
  struct Case {
    std::string start, end, message;
  } cases[] = {
      {issue(15), issue(20), fewEarlier},    // 15 earlier draws
      {issue(30), issue(20), "数据不足！"},  // start after end
      {"2003020 or 1=1", issue(20), "数据不足！"},
      {"", issue(20), "数据不足！"},
      {issue(20), "abc", "数据不足！"},
  };
  for (const auto& c : cases) {
    d.boxes.clear();
    RedSurround r = RunRedSurround(c.start, c.end);
    EXPECT_FALSE(r.ok) << c.start;
    EXPECT_EQ(d.texts(), Texts{c.message}) << c.start;
    EXPECT_EQ(d.boxes[0].title, "提示");
  }
}

TEST_F(RedSurroundRun, ADrawThatIsNotSixRedsStopsTheRun) {
  // issue(4) is the oldest of the 16 draws before issue(20); issue(22) lies in the range.
  for (int damaged : {4, 22}) {
    for (const char* text : {"null", "'01,02,03'"}) {
      d.boxes.clear();
      // The draw text is set to SQL null or to a three-red text, and the original is written back
      // after the check.
      db.exec("update cphm set kjhm=" + std::string(text) + " where kjqh=" + issue(damaged));
      // 20 - 16 = 4, so issue(4) is the oldest draw in the first row's window. issue(22) is a row
      // inside the range.
      RedSurround r = RunRedSurround(issue(20), issue(25));
      EXPECT_FALSE(r.ok) << damaged << text;
      EXPECT_EQ(d.texts(), Texts{"第" + issue(damaged) + "期开奖号码不是六个红球号码，无法分析！"})
          << damaged;
      db.exec("update cphm set kjhm='" + draws[damaged].kjhm() + "' where kjqh=" + issue(damaged));
    }
  }
  d.boxes.clear();
  EXPECT_TRUE(RunRedSurround(issue(20), issue(25)).ok);
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(RedSurroundRun, ProgressCanStopTheRun) {
  int calls = 0;
  // The third call returns false: the run ends without a result, and no box is shown.
  RedSurround r = RunRedSurround(issue(20), issue(30), [&](const std::string&) { return ++calls < 3; });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(RedSurroundRun, OneDrawGivesHeaderDrawNextAndEmptyRows) {
  RedSurround r = RunRedSurround(issue(25), issue(25));
  ASSERT_TRUE(r.ok);
  Grid g;
  FillRedSurroundGrid(r, g);
  // Header, the single draw, the next-numbers row and one empty row make four rows.
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 0), issue(25));
  EXPECT_EQ(g.textMatrix(2, 1), "下期预测号码");
  EXPECT_EQ(g.textMatrix(2, 0), "");
  EXPECT_EQ(g.textMatrix(2, 20), "");
  for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.textMatrix(3, c), "") << c;
  EXPECT_EQ(r.nextNumbers, PlainRedSurround(windowBefore(26)));
}

TEST(FillRedSurroundGrid, LayoutBandsAndHits) {
  RedSurround r;
  r.ok = true;
  RedSurroundRow row;
  row.issue = 2003020;
  row.drawText = "01,02,03,04,05,06";
  // Numbers start at column 2, so index 6 lands in column 8.
  row.numbers = {"10", "11", "12", "13", "14", "15", "01", "16"};  // the seventh (column 8) is drawn
  row.drawn = {false, false, false, false, false, false, true, false};
  row.hits = 1;
  r.rows.push_back(row);
  r.nextNumbers = Texts(18, "07");
  Grid g;
  FillRedSurroundGrid(r, g);

  ASSERT_EQ(g.cols(), 21);
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 2);
  const Texts header = {"开奖期号", "开奖号码", "01", "02", "03", "04", "05", "06", "07", "08",  "09",
                        "10",       "11",       "12", "13", "14", "15", "16", "17", "18", "命中"};
  for (int c = 0; c < 21; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), header[c]);
    EXPECT_EQ(g.colAlignment(c), GridAlign::CenterCenter);
    // The issue column is 800 wide, the draw text 1800, the hit count 550, and each number column
    // 510.
    EXPECT_EQ(g.colWidth(c), c == 0 ? 800 : c == 1 ? 1800 : c == 20 ? 550 : 510) << c;
  }
  EXPECT_EQ(g.textMatrix(1, 0), "2003020");
  EXPECT_EQ(g.textMatrix(1, 9), "16");
  EXPECT_EQ(g.textMatrix(1, 10), "") << "fewer than 18 numbers leave columns empty";
  EXPECT_EQ(g.textMatrix(1, 20), "1");
  // Column 8 would be shaded, but the hit colour replaces the shade.
  EXPECT_EQ(g.cellFormat(1, 8).backColor, kSurroundHit) << "the hit shows over the band";
  // Columns 9, 10, 13 and 20 carry the band shade, while 2, 7, 14 and 19 carry none.
  for (int c : {9, 10, 13, 20}) EXPECT_EQ(g.cellFormat(1, c).backColor, kSurroundShade) << c;
  for (int c : {2, 7, 14, 19}) EXPECT_FALSE(g.cellFormat(1, c).backColor) << c;
  EXPECT_EQ(g.rowHeight(1), 300);
  // The next-numbers row is taller than a draw row, 360 against 300.
  EXPECT_EQ(g.rowHeight(2), 360);
  EXPECT_EQ(g.textMatrix(2, 19), "07");
  // The next row keeps the band shade in the number columns but not in the hit column 20.
  EXPECT_EQ(g.cellFormat(2, 8).backColor, kSurroundShade);
  EXPECT_FALSE(g.cellFormat(2, 20).backColor);
}

}  // namespace
}  // namespace ssq
