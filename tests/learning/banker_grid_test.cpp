/*
 * Builds a recommendation over the hand-made draws and fills a grid from it, then checks the
 * grid's layout, headers, cell marks and rates. The grid has two fixed columns, then three groups
 * of k banker columns plus a 命中 column each. Two header rows sit above the draw rows, and a
 * next-bankers row and a rates row sit below them.
 */
#include "learning/banker_grid.h"

#include <gtest/gtest.h>

#include "banker_fixture.h"
#include "learning/banker_recommendation.h"

namespace ssq {
namespace {

using namespace testing;

TEST(FillBankerGrid, LayoutHeadersMarksAndRates) {
  TempDatabase db;
  RecordingDesktop d;
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  db.exec("insert into trate(gs,rate) values('0,23',100),('0,6',80),('6,23',40)");
  db.exec("update cpjc set xqjc=300000001 where kjqh=2003008");
  auto rec = RecommendBankers("2003006", "2003010");
  ASSERT_TRUE(rec.ok);
  Grid g;
  FillBankerGrid(rec, g);
  // With k = 2 and n = 5 the grid has 2 + 3 × (2 + 1) = 11 columns and 2 header rows + 5 draw rows
  // + 2 summary rows = 9 rows.
  const int k = 2, n = 5;
  ASSERT_EQ(g.cols(), 3 * k + 5);
  ASSERT_EQ(g.rows(), n + 4);
  EXPECT_EQ(g.fixedRows(), 2);
  EXPECT_EQ(g.fixedCols(), 2);
  EXPECT_EQ(g.mergeCells(), MergeMode::FixedOnly);
  EXPECT_EQ(g.mergedRange(0, 0), (CellRange{0, 0, 0, 1}));
  EXPECT_EQ(g.mergedRange(0, 3), (CellRange{0, 2, 0, 4})) << "a group header spans k + 1 columns";
  EXPECT_EQ(g.textMatrix(0, 5), "第二组胆码");
  EXPECT_EQ(g.textMatrix(1, 2), "1");
  EXPECT_EQ(g.textMatrix(1, 4), "命中");
  EXPECT_EQ(g.colWidth(1), 1880);
  EXPECT_EQ(g.colWidth(10), 550);

  // Row of 2003007: group 1 bankers 05 12*, group 3 19* 12*.
  EXPECT_EQ(g.textMatrix(3, 0), "03007");
  // Row 3 is the second draw row, 2003007: an undrawn banker gets kBankerShade and a drawn one
  // gets kBankerHit.
  EXPECT_EQ(g.textMatrix(3, 2), "05");
  EXPECT_EQ(g.cellFormat(3, 2).backColor, kBankerShade);
  EXPECT_EQ(g.cellFormat(3, 3).backColor, kBankerHit);
  EXPECT_EQ(g.textMatrix(3, 4), "1");
  EXPECT_FALSE(g.cellFormat(3, 4).backColor.has_value()) << "the 命中 column is not shaded";
  EXPECT_EQ(g.textMatrix(3, 10), "2");
  // Row 4 is 2003008, whose jackpot was set to 300000001 above, so its draw text is coloured; row
  // 3 keeps the default colour.
  EXPECT_EQ(g.cellFormat(4, 1).foreColor, kBigJackpotText);
  EXPECT_FALSE(g.cellFormat(3, 1).foreColor.has_value());

  EXPECT_EQ(g.textMatrix(n + 2, 1), "2003011期推荐胆码");
  EXPECT_EQ(g.textMatrix(n + 2, 2), "13");
  EXPECT_EQ(g.cellFormat(n + 2, 2).backColor, kBankerShade);
  EXPECT_EQ(g.textMatrix(n + 2, 4), "");
  EXPECT_EQ(g.textMatrix(n + 3, 1), "每组命中概率");
  // The rates fill the 命中 columns 4, 7 and 10, following the three sets in falling rate order.
  EXPECT_EQ(g.textMatrix(n + 3, 4), "100");
  EXPECT_EQ(g.textMatrix(n + 3, 7), "80");
  EXPECT_EQ(g.textMatrix(n + 3, 10), "40");
}

}  // namespace
}  // namespace ssq
