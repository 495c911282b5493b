/*
 * Checks ShowWeizhiGrid, which charts the section of each stored draw's combination position
 * between two issues. A grid has a header, one row per draw and a last row with the draw count and
 * percentages. Columns 4..19 mark sections a1..a16, and columns 20..29 hold flags that look back
 * at earlier draws. Expected sections come from GetCombPosition and SectionOf rather than from
 * fixed numbers.
 */
#include "charts/segment_chart.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/combination_position.h"
#include "common/combinations.h"
#include "platform/text/percent.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(SegmentChart, RowsFlagsAndPercentages) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // sections 1, 1, then section 7 and 8 combinations
  auto draws = testing::InsertReds(
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {2, 3, 4, 5, 6, 7}, {2, 9, 10, 11, 12, 13}});
  // The sections of the last two draws are worked out at run time, so the rate-row check of column
  // 3 needs no hard-coded section.
  const int s3 = SectionOf(GetCombPosition("02,03,04,05,06,07"));
  const int s4 = SectionOf(GetCombPosition("02,09,10,11,12,13"));
  Grid g;
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[0].kjqh, draws[3].kjqh));
  ASSERT_EQ(g.rows(), 6);
  ASSERT_EQ(g.cols(), 30);
  EXPECT_EQ(g.fixedCols(), 3);
  const std::pair<int, const char*> heads[] = {{0, "开奖期号"}, {2, "蓝球"}, {3, "区段号"}, {4, "a1"},
                                               {19, "a16"},     {20, "跳1"}, {26, "重号"},  {29, "上差区断"}};
  for (const auto& [c, h] : heads) EXPECT_EQ(g.textMatrix(0, c), h);
  EXPECT_EQ(g.colWidth(27), 1000);
  EXPECT_EQ(g.textMatrix(1, 0), std::to_string(draws[0].kjqh));
  for (int r = 1; r <= 4; ++r) {
    const int blue = draws[static_cast<std::size_t>(r) - 1].blue;
    EXPECT_EQ(g.textMatrix(r, 2), (blue < 10 ? "0" : "") + std::to_string(blue)) << "the blue in two digits";
  }
  // Sections are written in two digits; the draw's own section column, a1 here, gets 1 and the
  // others stay blank.
  EXPECT_EQ(g.textMatrix(1, 3), "01");
  EXPECT_EQ(g.textMatrix(1, 4), "1");
  EXPECT_EQ(g.textMatrix(1, 5), "");
  EXPECT_EQ(g.textMatrix(1, 27), "1");
  EXPECT_EQ(g.textMatrix(1, 29), "00");
  EXPECT_EQ(g.textMatrix(2, 26), "1");
  EXPECT_EQ(g.textMatrix(2, 28), "1");
  EXPECT_EQ(g.textMatrix(2, 29), "01");
  EXPECT_EQ(g.cellBackColor(1, 4), kSegmentHit);
  EXPECT_EQ(g.cellBackColor(1, 5), kSegmentSectionBand);
  EXPECT_EQ(g.cellBackColor(2, 26), kSegmentHit);
  EXPECT_EQ(g.cellBackColor(2, 20), kSegmentFlagBand);
  // percentage row
  EXPECT_EQ(g.textMatrix(5, 1), "共4期");
  // Two of the four draws sit in section 1, so a1 reads 50.
  EXPECT_EQ(g.textMatrix(5, 4), "50");
  // Draw 2 is the only repeat among the three judged rows, and 1 of 3 gives 33.33.
  EXPECT_EQ(g.textMatrix(5, 26), "33.33") << "the first draw has no draw before it to repeat";
  // Column 3 of the rate row is the share of draws whose section is above 7.
  EXPECT_EQ(g.textMatrix(5, 3), PercentText((s3 > 7) + (s4 > 7), 4));
  EXPECT_EQ(g.textMatrix(5, 0), "");
  EXPECT_EQ(g.textMatrix(5, 27), "");
  EXPECT_EQ(g.cellBackColor(5, 4), kSegmentSectionBand);
  EXPECT_EQ(g.cellBackColor(5, 26), kSegmentFlagBand);
  EXPECT_TRUE(d.boxes.empty());
}

// A flag is judged only where the draws it looks back on are stored: the repeat and edge flags need one
// earlier draw, the jump flags two, three or four. Its share is taken over those rows alone.
TEST(SegmentChart, FlagSharesOverTheRowsTheyWereJudgedOn) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // Five draws in section 1: each repeats the section of the one before.
  auto draws = testing::InsertReds(
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}, {1, 2, 3, 4, 5, 9}, {1, 2, 3, 4, 5, 10}});
  // Each case gives a range as indexes into draws, then the expected rate-row texts of columns 26,
  // 23, 20, 21 and 22.
  struct Case {
    int first, last;
    const char *ch, *b1, *t1, *t2, *t3;
  };
  // Range 1..2 still judges column 20 on its last row, because draws 0 and 1 are stored before it
  // even though draw 0 lies outside the range. Column 22 first gets a value once the fifth draw is
  // in range.
  const Case cases[] = {{0, 2, "100", "0", "0", "", ""},
                        {1, 2, "100", "0", "0", "", ""},
                        {0, 0, "", "", "", "", ""},
                        {0, 4, "100", "0", "0", "0", "0"}};  // the fifth draw has four before it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    Grid g;
    ASSERT_TRUE(ShowWeizhiGrid(g, draws[c.first].kjqh, draws[c.last].kjqh));
    const int rate = g.rows() - 1;
    EXPECT_EQ(g.textMatrix(rate, 26), c.ch);
    EXPECT_EQ(g.textMatrix(rate, 23), c.b1);
    EXPECT_EQ(g.textMatrix(rate, 20), c.t1);
    EXPECT_EQ(g.textMatrix(rate, 21), c.t2);
    EXPECT_EQ(g.textMatrix(rate, 22), c.t3);
    EXPECT_EQ(g.textMatrix(rate, 4), "100") << "every draw has its section";
  }
  EXPECT_TRUE(d.boxes.empty());
}

// A stored position whose draw has since been removed is not charted.
TEST(SegmentChart, PositionsWithoutTheirDrawAreLeftOut) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {2, 9, 10, 11, 12, 13}});
  Grid g;
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[0].kjqh, draws[2].kjqh));
  ASSERT_EQ(g.rows(), 5);
  // The position stays stored while the draw row goes. The rerun leaves that issue out, so the
  // grid shrinks from five rows to four and its count reads 2.
  db.exec("delete from cphm where kjqh=" + std::to_string(draws[1].kjqh));
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[0].kjqh, draws[2].kjqh));
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 0), std::to_string(draws[0].kjqh));
  EXPECT_EQ(g.textMatrix(2, 0), std::to_string(draws[2].kjqh));
  const int blue = draws[2].blue;
  EXPECT_EQ(g.textMatrix(2, 2), (blue < 10 ? "0" : "") + std::to_string(blue));
  EXPECT_EQ(g.textMatrix(3, 1), "共2期");
  EXPECT_TRUE(d.boxes.empty());
}

TEST(SegmentChart, SectionSevenIsNotCountedEightIs) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // The last combination of section 7 and the first of section 8.
  std::array<int, 6> in7{}, in8{};
  int position = 0;
  // Walks every 6-of-33 combination in order, counting positions from 1 and turning 0-based
  // indexes into numbers 1..33, to find the combinations on each side of the border between
  // sections 7 and 8.
  ForEachCombination(33, 6, [&](const std::vector<int>& idx) {
    ++position;
    std::array<int, 6> c{};
    for (int i = 0; i < 6; ++i) c[static_cast<std::size_t>(i)] = idx[static_cast<std::size_t>(i)] + 1;
    if (position == SectionLast(7)) in7 = c;
    if (position == SectionFirst(8)) in8 = c;
  });
  ASSERT_NE(in7[0], 0);
  ASSERT_NE(in8[0], 0);
  auto draws = testing::InsertReds({in7, in8});
  Grid g;
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[0].kjqh, draws[0].kjqh));
  // With one draw the rate row is row 2. Section 7 is not above 7, so column 3 reads 0 while the
  // a7 column reads 100.
  EXPECT_EQ(g.textMatrix(2, 3), "0");
  EXPECT_EQ(g.textMatrix(2, 10), "100") << "a7";
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[1].kjqh, draws[1].kjqh));
  EXPECT_EQ(g.textMatrix(2, 3), "100");
  // an empty range: header, no draws, the row of totals without percentages
  ASSERT_TRUE(ShowWeizhiGrid(g, draws[1].kjqh + 1, draws[1].kjqh));
  // The empty range still returns true and keeps only the header and the totals row.
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 1), "共0期");
  EXPECT_EQ(g.textMatrix(1, 3), "");
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
