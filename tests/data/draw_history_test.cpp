#include "data/draw_history.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// Ten draws, each with prize data: jackpot and first-prize bets vary by row.
std::vector<testing::Draw> seed() {
  auto draws = testing::GenerateDraws(10);
  testing::InsertDraws(draws);
  const long long jackpots[] = {100000000, 199999999, 200000000, 300000000, 250000000,
                                50000000,  120000000, 400000000, 0,         150000000};
  // zfj/tze*100: 50 exactly on row 0, 49.99 on row 1.
  const long long tze[] = {10000, 10000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000};
  const long long zfj[] = {5000, 4999, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  std::string err;
  // First-prize bets i on row i, second-prize bets 9 - i: a range on one never gives the other's rows.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(ExecuteSql("insert into cpjc(kjqh,xqjc,tze,zs1d,zs2d,zfj) values(?,?,?,?,?,?)", err,
                         {draws[i].kjqh, jackpots[i], tze[i], i, 9 - i, zfj[i]}),
              1)
        << err;
  return draws;
}

// The seeded database with an empty grid and a filter over all ten draws.
struct Seeded {
  TempDatabase db;
  RecordingDesktop d;
  std::vector<testing::Draw> draws = seed();
  Grid g;
  std::string caption;
  DrawHistoryFilter f{std::to_string(draws[0].kjqh), std::to_string(draws[9].kjqh)};
};

TEST(DrawHistory, RangeLayoutMarksAndCaption) {
  Seeded s;
  auto& [db, d, draws, g, caption, f] = s;
  ASSERT_TRUE(QueryDrawHistory(f, g, caption));
  EXPECT_EQ(caption, " 开奖历史数据__共10期开奖数据");
  ASSERT_EQ(g.rows(), 11);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 3);
  EXPECT_EQ(g.textMatrix(0, 0), "开奖期号");
  EXPECT_EQ(g.textMatrix(0, 6), "下期奖池");
  EXPECT_EQ(g.colWidth(0), 900);
  EXPECT_EQ(g.colWidth(2), 550);
  EXPECT_EQ(g.colWidth(5), 1500);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g.textMatrix(i + 1, 0), std::to_string(draws[i].kjqh));
    EXPECT_EQ(g.textMatrix(i + 1, 2).size(), 2u) << "the blue ball has two digits";
  }
  auto marked = [&](int r, int c) { return g.cellFormat(r, c).backColor == kHistoryMarkColor; };
  EXPECT_FALSE(marked(2, 6)) << "199999999";
  EXPECT_TRUE(marked(3, 6)) << "exactly 200 million";
  EXPECT_TRUE(marked(1, 8)) << "exactly 50 %";
  EXPECT_FALSE(marked(2, 8)) << "49.99 %";
  EXPECT_TRUE(d.boxes.empty());
}

// The rows a range gives, typed half-width and full-width: the jackpots of seed() by row are 100000000,
// 199999999, 200000000, 300000000, 250000000, 50000000, 120000000, 400000000, 0, 150000000; the
// first-prize bets of row i are i.
TEST(DrawHistory, RangesListTheDrawsTheirBoundsGive) {
  struct Case {
    bool jackpot;  // else the first-prize bets
    const char *from, *to;
    std::vector<int> rows;
  };
  const Case cases[] = {
      // A fractional bound is read whole: 199999999.5 leaves 199999999 out, 0.5 leaves 0 out.
      {true, "199999999.5", "250000000", {2, 4}},
      {true, "１９９９９９９９９．５", "２５００００００Ｅ１", {2, 4}},
      {true, "0.5", "120000000.5", {0, 5, 6}},
      {true, "０。５", "\u3000１２０００００００．５\u3000", {0, 5, 6}},
      {true, "1.2e8", "1.5e8", {6, 9}},
      {true, "１．２ｅ８", "１．５ｅ８", {6, 9}},
      {true, "-0.5", "0.5", {8}},
      {true, "－０．５", "０．５", {8}},
      // A first-prize range splits the draws on its own column.
      {false, "2", "4", {2, 3, 4}},
      {false, "２", "４", {2, 3, 4}},
      {false, "1.5", "3.5", {2, 3}},
      {false, "１．５", "３。５", {2, 3}},
      {false, "7", "7", {7}},
      {false, "７", "７", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    Seeded s;
    auto& [db, d, draws, g, caption, f] = s;
    (c.jackpot ? f.byJackpot : f.byFirstPrize) = true;
    (c.jackpot ? f.jackpotFrom : f.firstPrizeFrom) = c.from;
    (c.jackpot ? f.jackpotTo : f.firstPrizeTo) = c.to;
    ASSERT_TRUE(QueryDrawHistory(f, g, caption));
    EXPECT_TRUE(d.boxes.empty());
    std::vector<std::string> listed, expected;
    for (int r = 1; r < g.rows(); ++r) listed.push_back(g.textMatrix(r, 0));
    for (int i : c.rows) expected.push_back(std::to_string(draws[i].kjqh));
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(caption, " 开奖历史数据__共" + std::to_string(c.rows.size()) + "期开奖数据");
  }
}

TEST(DrawHistory, FiltersAreCheckedAndBound) {
  Seeded s;
  auto& [db, d, draws, g, caption, f] = s;
  f.byJackpot = true;
  f.jackpotFrom = "100000000";
  f.jackpotTo = " 300000000 ";
  ASSERT_TRUE(QueryDrawHistory(f, g, caption));
  EXPECT_EQ(g.rows(), 8) << "both ends included";

  f.byFirstPrize = true;
  f.firstPrizeFrom = "";
  f.firstPrizeTo = "3";
  EXPECT_FALSE(QueryDrawHistory(f, g, caption));
  EXPECT_EQ(g.rows(), 8) << "the grid stays";
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].text, "起始一等注数或结束一等注数不能为空！");

  f.firstPrizeFrom = "1";
  f.jackpotTo = "300000000 or 1=1";
  EXPECT_FALSE(QueryDrawHistory(f, g, caption));
  EXPECT_EQ(d.boxes.back().text, "起始奖池额或结束奖池额必须为数字！");

  DrawHistoryFilter bad{"2003001 or 1=1", "2003010"};
  EXPECT_FALSE(QueryDrawHistory(bad, g, caption));
  EXPECT_EQ(g.rows(), 8);
  EXPECT_EQ(d.boxes.back().text, "开始期号或结束期号必须为数字！");

  // A refused filter speaks first: the issue texts only matter to the query itself.
  bad.byJackpot = true;
  bad.jackpotTo = "1";
  d.clear();
  EXPECT_FALSE(QueryDrawHistory(bad, g, caption));
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"起始奖池额或结束奖池额不能为空！"}));

  DrawHistoryFilter none{"2003001", "2003000"};
  ASSERT_TRUE(QueryDrawHistory(none, g, caption));
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(caption, " 开奖历史数据__共0期开奖数据");
}

}  // namespace
}  // namespace ssq
