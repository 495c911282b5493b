#include "stats/sales_table.h"

#include <gtest/gtest.h>

#include "stats/sales_update.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

// An o_sale row whose ranking is 1..33 rotated by shift.
void insertSale(testing::TempDatabase& db, long long kjqh, int shift, const std::string& kjhm, bool current) {
  std::string cols, vals;
  for (int k = 1; k <= 33; ++k) {
    cols += ",a" + std::to_string(k);
    vals += "," + std::to_string((k - 1 + shift) % 33 + 1);
  }
  db.exec("insert into o_sale(kjqh" + cols + ",q3b,kjhm,hmpos,iscurrent) values(" + std::to_string(kjqh) +
          vals + ",'1:2:3','" + kjhm + "','', " + (current ? "1" : "null") + ")");
}

// Issues 2004001 and 2004002 drawn, 2004003 not yet.
void insertTwoDrawnAndTheCurrent(testing::TempDatabase& db) {
  insertSale(db, 2004001, 0, "03,15,20,27,31,33", false);
  insertSale(db, 2004002, 1, "01,02,04,05,06,07", false);
  insertSale(db, 2004003, 2, "", true);
}

TEST(SaleTable, RangeRowsMarksAndTheCurrentRow) {
  testing::TempDatabase db;
  RecordingDesktop d;
  insertTwoDrawnAndTheCurrent(db);
  Grid g;
  ASSERT_TRUE(ShowSaleTable(" 2004001 ", "2004002", g));
  ASSERT_EQ(g.rows(), 5);
  ASSERT_EQ(g.cols(), 36);
  EXPECT_EQ(g.fixedRows(), 2);
  EXPECT_EQ(g.fixedCols(), 1);
  EXPECT_EQ(g.mergedRange(0, 5), (CellRange{0, 1, 0, 11}));
  EXPECT_EQ(g.textMatrix(0, 12), "温号");
  EXPECT_EQ(g.textMatrix(1, 0), "开奖期号");
  EXPECT_EQ(g.textMatrix(1, 12), "12");
  EXPECT_EQ(g.textMatrix(1, 35), "开奖号码");
  EXPECT_EQ(g.colWidth(35), 1760);
  EXPECT_EQ(g.textMatrix(2, 0), "2004001");
  EXPECT_EQ(g.textMatrix(2, 3), "03");
  EXPECT_EQ(g.cellBackColor(2, 3), kSaleDrawn);
  EXPECT_EQ(g.cellBackColor(2, 15), kSaleDrawn) << "a drawn number in the warm third";
  EXPECT_EQ(g.cellBackColor(2, 14), kSaleWarmBand);
  EXPECT_EQ(g.cellBackColor(2, 4), g.backColor());
  EXPECT_EQ(g.textMatrix(2, 34), "1:2:3");
  EXPECT_EQ(g.textMatrix(3, 1), "02");
  // the issue not yet drawn
  EXPECT_EQ(g.textMatrix(4, 0), "2004003");
  EXPECT_EQ(g.textMatrix(4, 1), "03");
  EXPECT_EQ(g.textMatrix(4, 34), "");
  EXPECT_EQ(g.cellBackColor(4, 14), g.backColor());

  // A start text without a number counts as 0; a range without rows keeps the current row.
  ASSERT_TRUE(ShowSaleTable("abc", "2004001", g));
  EXPECT_EQ(g.rows(), 4);
  ASSERT_TRUE(ShowSaleTable("2005001", "2005002", g));
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 0), "2004003");
  db.exec("delete from o_sale where iscurrent=1");
  ASSERT_TRUE(ShowSaleTable("2005001", "2005002", g));
  EXPECT_EQ(g.textMatrix(2, 0), "");
  EXPECT_TRUE(d.boxes.empty());
}

// A typed issue beyond the integer range is beyond every stored issue, like any other.
TEST(SaleTable, IssuesBeyondTheIntegerRangeActLikeAnyIssueBeyondTheStoredOnes) {
  testing::TempDatabase db;
  RecordingDesktop d;
  insertTwoDrawnAndTheCurrent(db);
  struct Case {
    const char *start, *end;
    std::vector<std::string> issues;  // column 0 from row 2 on: the drawn rows, then the current one
  };
  const Case cases[] = {
      {"2004001", "2999999", {"2004001", "2004002", "2004003"}},
      {"2004001", "1e30", {"2004001", "2004002", "2004003"}},
      {"2004001", "99999999999", {"2004001", "2004002", "2004003"}},
      {"2004002", "1e400", {"2004002", "2004003"}},
      {"-1e30", "2004001", {"2004001", "2004003"}},
      {"2999999", "1e30", {"2004003"}},
      {"1e30", "1e30", {"2004003"}},
      {"2004001", "-1e30", {"2004003"}},
  };
  for (const auto& c : cases) {
    Grid g;
    ASSERT_TRUE(ShowSaleTable(c.start, c.end, g)) << c.start << ".." << c.end;
    ASSERT_EQ(g.rows(), static_cast<int>(c.issues.size()) + 2) << c.start << ".." << c.end;
    for (std::size_t i = 0; i < c.issues.size(); ++i)
      EXPECT_EQ(g.textMatrix(static_cast<int>(i) + 2, 0), c.issues[i]) << c.start << ".." << c.end;
  }
  EXPECT_TRUE(d.boxes.empty());
}

// The ranking splits into thirds at ranks 11/12 and 22/23: the captions, their merged spans and the
// warm band of a drawn row change exactly there.
TEST(SaleTable, RankThirdsSplitAtTheirBorders) {
  testing::TempDatabase db;
  RecordingDesktop d;
  insertSale(db, 2004001, 0, "02,04,05,06,07,08", false);
  Grid g;
  ASSERT_TRUE(ShowSaleTable("2004001", "2004001", g));
  ASSERT_EQ(g.rows(), 4);
  ASSERT_EQ(g.cols(), 36);
  struct Border {
    int col;
    const char* caption;
    CellRange span;
    bool warm;
  };
  const Border borders[] = {
      {1, "热号", {0, 1, 0, 11}, false},   {11, "热号", {0, 1, 0, 11}, false},
      {12, "温号", {0, 12, 0, 22}, true},  {22, "温号", {0, 12, 0, 22}, true},
      {23, "冷号", {0, 23, 0, 33}, false}, {33, "冷号", {0, 23, 0, 33}, false},
  };
  for (const Border& b : borders) {
    EXPECT_EQ(g.textMatrix(0, b.col), b.caption) << b.col;
    EXPECT_EQ(g.mergedRange(0, b.col), b.span) << b.col;
    EXPECT_EQ(g.cellBackColor(2, b.col), b.warm ? kSaleWarmBand : g.backColor()) << b.col;
  }
  EXPECT_EQ(g.textMatrix(1, 11), "11");
  EXPECT_EQ(g.textMatrix(1, 23), "23");
  EXPECT_EQ(g.cellBackColor(2, 34), g.backColor()) << "the band ends before the zone ratio";
}

// The zone ratio of a sales row counts the drawn numbers by rank: 1 to 11, 12 to 22, 23 to 33.
TEST(SaleZoneCounts, DrawnRanksCountInTheirThird) {
  struct Case {
    std::vector<int> ranks;
    int q1, q2, q3;
  };
  const Case cases[] = {
      {{1, 11, 12, 22, 23, 33}, 2, 2, 2},  {{6, 7, 8, 9, 10, 11}, 6, 0, 0},
      {{11, 12, 13, 14, 15, 16}, 1, 5, 0}, {{17, 18, 19, 20, 21, 22}, 0, 6, 0},
      {{22, 23, 24, 25, 26, 27}, 0, 1, 5}, {{28, 29, 30, 31, 32, 33}, 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ranks));
    std::vector<SaleRow> rows;
    ASSERT_TRUE(ParseSalePage(testing::SalePage({testing::DrawnAtRanks("04055", c.ranks, 5)}), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drawn.size(), 6u);
    EXPECT_EQ(rows[0].q1, c.q1);
    EXPECT_EQ(rows[0].q2, c.q2);
    EXPECT_EQ(rows[0].q3, c.q3);
  }
}

// The row of the issue not yet drawn stays the current row after that issue has been drawn (until the
// next sales update): it is shown once, at the bottom, never as a drawn issue. A drawn issue stored
// without its drawn numbers shows no zone ratio.
TEST(SaleTable, UndrawnRowsShowNoZoneRatio) {
  testing::TempDatabase db;
  RecordingDesktop d;
  insertSale(db, 2004001, 0, "03,15,20,27,31,33", false);
  insertSale(db, 2004002, 1, "", false);
  insertSale(db, 2004003, 2, "", true);
  Grid g;
  ASSERT_TRUE(ShowSaleTable("2004001", "2004003", g));
  ASSERT_EQ(g.rows(), 2 + 2 + 1);
  EXPECT_EQ(g.textMatrix(2, 34), "1:2:3");
  EXPECT_EQ(g.textMatrix(3, 0), "2004002");
  EXPECT_EQ(g.textMatrix(3, 34), "") << "no drawn numbers: nothing to take a ratio of";
  EXPECT_EQ(g.textMatrix(4, 0), "2004003");
  EXPECT_EQ(g.textMatrix(4, 1), "03");
  EXPECT_EQ(g.textMatrix(4, 34), "");
  EXPECT_EQ(g.cellBackColor(4, 14), g.backColor()) << "the current row, not a drawn one";
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
