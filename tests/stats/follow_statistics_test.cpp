#include "stats/follow_statistics.h"

#include <gtest/gtest.h>

#include <random>

#include "common/number_lists.h"
#include "platform/text/vb.h"
#include "stats_draws.h"
#include "support/event_watch.h"
#include "support/stored_history.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

class Follow : public ::testing::Test {
 protected:
  void SetUp() override {
    draws = testing::InsertHandDraws(
        {{1, 2, 3, 10, 20, 30}, {2, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16}, {1, 3, 17, 18, 19, 21}});
  }
  int issue(int i) const { return draws[static_cast<std::size_t>(i)].kjqh; }
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<testing::Draw> draws;
  Grid g;
};

TEST_F(Follow, PairsOfThreeNumbers) {
  AnalyseFollow(g, issue(0), issue(3), "1,2,3", 1);
  ASSERT_EQ(g.rows(), 4 + 3);
  ASSERT_EQ(g.cols(), 6);
  EXPECT_EQ(g.fixedCols(), 2);
  const std::vector<std::string> header{"期号", "开奖号码", "全码", "01,02", "01,03", "02,03"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.textMatrix(0, c), header[c]);
  EXPECT_EQ(g.colWidth(1), 1800);
  EXPECT_EQ(g.colWidth(3), 550);
  // rows: all three / only 2 / none / 1 and 3
  const std::vector<std::vector<std::string>> counts{
      {"3", "2", "2", "2"}, {"1", "1", "0", "1"}, {"0", "0", "0", "0"}, {"2", "1", "2", "1"}};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(g.textMatrix(r, 0), std::to_string(issue(r - 1)).substr(2));
    EXPECT_EQ(g.textMatrix(r, 1), draws[r - 1].kjhm());
    for (int c = 2; c < 6; ++c) EXPECT_EQ(g.textMatrix(r, c), counts[r - 1][c - 2]) << r << "," << c;
    EXPECT_EQ(g.cellBackColor(r, 2), kFollowAll);
  }
  EXPECT_EQ(g.cellBackColor(1, 3), kFollowTwo);
  EXPECT_EQ(g.cellBackColor(2, 3), kFollowOne);
  EXPECT_EQ(g.cellBackColor(3, 3), g.backColor());
  // Rates count draws with at least one of the group drawn.
  const std::vector<std::string> rate{"共4期", "命中率", "75", "75", "50", "75"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.textMatrix(5, c), rate[c]);
  EXPECT_EQ(g.rowHeight(5), 350);
  EXPECT_EQ(g.rowHeight(1), 300);
  EXPECT_EQ(g.textMatrix(6, 1), "") << "the last row stays empty";
  EXPECT_TRUE(desk.boxes.empty());
}

// Commas, blanks and digits typed with a Chinese input method are their ASCII forms.
TEST_F(Follow, ChineseInputMethodCommasAndDigits) {
  for (const char* typed : {"1，2，3", "1、2、3", "１，２，３", "０１、2,０3", "\u30001，2，3\u3000",
                            " 1,2、3 ", "1，2，3，\u3000"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(FollowInputValid(typed));
    g.clear();
    AnalyseFollow(g, issue(0), issue(3), typed, 1);
    ASSERT_EQ(g.rows(), 4 + 3);
    ASSERT_EQ(g.cols(), 6);
    const std::vector<std::string> header{"全码", "01,02", "01,03", "02,03"};
    const std::vector<std::string> firstDraw{"3", "2", "2", "2"};  // 01,02,03,10,20,30
    const std::vector<std::string> lastDraw{"2", "1", "2", "1"};   // 01,03,17,18,19,21
    for (int c = 2; c < 6; ++c) {
      EXPECT_EQ(g.textMatrix(0, c), header[c - 2]);
      EXPECT_EQ(g.textMatrix(1, c), firstDraw[c - 2]);
      EXPECT_EQ(g.textMatrix(4, c), lastDraw[c - 2]);
    }
  }
  EXPECT_TRUE(desk.boxes.empty()) << ::testing::PrintToString(desk.texts());
}

TEST_F(Follow, TriplesColumnsFontAndColours) {
  AnalyseFollow(g, issue(0), issue(0), "1,2,3", 2);
  ASSERT_EQ(g.cols(), 4);
  EXPECT_EQ(g.textMatrix(0, 3), "01,02,03");
  EXPECT_EQ(g.colWidth(3), 630);
  EXPECT_EQ(g.cellFontName(0, 3), "Arial Narrow");
  EXPECT_EQ(g.cellFontSize(0, 3), 8);
  EXPECT_EQ(g.textMatrix(1, 3), "3");
  EXPECT_EQ(g.cellBackColor(1, 3), g.backColor()) << "three found keeps the grid's colour";

  AnalyseFollow(g, issue(0), issue(3), "1,2,3,4,5,6,7,8,9,10,11,12", 2);
  EXPECT_EQ(g.cols(), 220 + 3);
}

// Events run before each draw's row, never inside a transaction: the i-th finds the rows before it
// written, and the rates come after the last.
TEST_F(Follow, EventsRunBetweenTheDrawRows) {
  std::vector<int> written;
  testing::EventWatch watch(desk, [&] {
    int rows = 0;
    while (rows + 1 < g.rows() && !g.textMatrix(rows + 1, 0).empty()) ++rows;
    written.push_back(rows);
  });
  AnalyseFollow(g, issue(0), issue(3), "1,2,3", 2);
  EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(watch.insideTransaction, 0);
  EXPECT_EQ(g.textMatrix(5, 1), "命中率");
}

TEST_F(Follow, DuplicatesCountTwiceAndOutsideNumbersNever) {
  AnalyseFollow(g, issue(0), issue(0), "1,1,34", 0);
  ASSERT_EQ(g.cols(), 6);
  EXPECT_EQ(g.textMatrix(0, 5), "34");
  EXPECT_EQ(g.textMatrix(1, 2), "2");
  EXPECT_EQ(g.textMatrix(1, 5), "0");
}

// Numbers past the 64-bit range keep their digits in the group header and are never found.
TEST_F(Follow, HugeNumbersKeepTheirDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"5,9223372036854775808", "05,9223372036854775808"},
      {"5,10000000000000000000", "05,10000000000000000000"},
      {"9223372036854775807,5", "9223372036854775808,05"},  // 2^63 - 1 is held as 2^63
  };
  for (const auto& [typed, group] : cases) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(FollowInputValid(typed));
    AnalyseFollow(g, issue(0), issue(1), typed, 1);
    ASSERT_EQ(g.rows(), 2 + 3);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(0, 3), group);
    EXPECT_EQ(g.textMatrix(1, 3), "0");  // 01,02,03,10,20,30
    EXPECT_EQ(g.textMatrix(2, 3), "1");  // 02,05,06,07,08,09
    EXPECT_EQ(g.textMatrix(2, 2), "1");
    EXPECT_EQ(g.textMatrix(3, 3), "50");
  }
  EXPECT_TRUE(desk.boxes.empty()) << ::testing::PrintToString(desk.texts());

  // Single numbers and triples are whole numbers of the 32-bit range: such a number gives no group.
  const std::uint64_t revision = g.revision();
  for (int mode : {0, 2}) AnalyseFollow(g, issue(0), issue(1), "1,5,9223372036854775808", mode);
  AnalyseFollow(g, issue(0), issue(1), "1,2147483648", 2);
  EXPECT_EQ(desk.texts(),
            (std::vector<std::string>{"输入的号码超出范围，无法分组！", "输入的号码超出范围，无法分组！",
                                      "输入的号码个数不足3个！"}));
  EXPECT_EQ(g.revision(), revision);
}

TEST_F(Follow, RefusalsLeaveTheGrid) {
  AnalyseFollow(g, issue(0), issue(1), "1,2", 0);
  ASSERT_EQ(g.rows(), 5);
  AnalyseFollow(g, issue(0), issue(1), "1", 1);
  AnalyseFollow(g, issue(0), issue(1), "1,2", 2);
  AnalyseFollow(g, issue(3), issue(0), "1,2", 0);
  EXPECT_EQ(desk.texts(),
            (std::vector<std::string>{"输入的号码个数不足2个！", "输入的号码个数不足3个！", "数据不足！"}));
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.cols(), 5);
}

// The hits are read from the draw text: a draw without one is not counted as a miss, the run stops.
TEST_F(Follow, DrawWithoutItsNumbersStopsTheRun) {
  AnalyseFollow(g, issue(0), issue(1), "1,2", 0);
  const std::uint64_t revision = g.revision();
  db.exec("update cphm set kjhm=null where kjqh=" + std::to_string(issue(1)));
  AnalyseFollow(g, issue(0), issue(2), "1,2", 0);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"第" + std::to_string(issue(1)) +
                                                   "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(g.revision(), revision);
}

// Every cell agrees with searching the draw text for the group's items, whatever the typed items are:
// repeats, numbers no draw holds, other spellings of a red.
TEST(FollowCounts, AgreeWithSearchingTheDrawTexts) {
  const testing::StoredHistory history(60, 7);
  const auto& draws = history.draws;
  const std::vector<std::string> pool{"1",  "2",  "3",  "5",  "7", "10", "11", "12",  "20", "21",  "22", "30",
                                      "32", "33", "05", " 7", "0", "34", "99", "100", "-3", "1e1", "3.0"};
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    std::string list;
    const int items = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < items; ++i) list += (i ? "," : "") + pool[rng() % pool.size()];
    const int mode = static_cast<int>(rng() % 3);
    SCOPED_TRACE(list + " mode " + std::to_string(mode));
    Grid g;
    AnalyseFollow(g, draws.front().kjqh, draws.back().kjqh, list, mode);
    if (g.rows() == 0) continue;  // too few items for a group, or one that makes none
    ASSERT_EQ(g.rows(), 60 + 3);
    ASSERT_GE(g.cols(), 4);
    std::vector<long long> hitRows(static_cast<std::size_t>(g.cols()), 0);
    for (int r = 1; r <= 60; ++r) {
      const std::string text = draws[static_cast<std::size_t>(r - 1)].kjhm();
      ASSERT_EQ(g.textMatrix(r, 1), text);
      for (int c = 2; c < g.cols(); ++c) {
        const std::string items = c == 2 ? FormatNumberList(list) : g.textMatrix(0, c);
        int hits = 0;
        CountHitsInRange(text, items, 0, 0, hits);
        ASSERT_EQ(g.textMatrix(r, c), std::to_string(hits)) << r << "," << c;
        const Rgb back = c == 2      ? kFollowAll
                         : hits == 1 ? kFollowOne
                         : hits == 2 ? kFollowTwo
                                     : g.backColor();
        ASSERT_EQ(g.cellBackColor(r, c), back) << r << "," << c;
        hitRows[static_cast<std::size_t>(c)] += hits > 0;
      }
    }
    for (int c = 2; c < g.cols(); ++c) {
      const auto rows = hitRows[static_cast<std::size_t>(c)];
      // hits over 60 draws, to two decimals, half to even, as the rate row writes it
      const double pct = std::nearbyint(static_cast<double>(rows) * 10000.0 / 60.0) / 100.0;
      EXPECT_EQ(Val(g.textMatrix(61, c)), pct) << c;
    }
  }
}

// Each group is a column over every draw: the number of groups a run may build is held, before any work.
TEST_F(Follow, GroupsBeyondTheLimitAreRefusedBeforeAnyWork) {
  auto zeros = [](int n) {
    std::string s = "0";
    for (int i = 1; i < n; ++i) s += ",0";
    return s;
  };
  std::string allReds = "1";
  for (int n = 2; n <= 33; ++n) allReds += "," + std::to_string(n);
  // Accepted: every triple of the reds, and 10,000 single items.
  AnalyseFollow(g, issue(0), issue(1), allReds, 2);
  ASSERT_EQ(g.cols(), 5456 + 3);
  EXPECT_EQ(g.textMatrix(0, 3), "01,02,03");
  EXPECT_EQ(g.textMatrix(0, 5458), "31,32,33");
  EXPECT_EQ(g.textMatrix(1, 3), "3");  // 01,02,03,10,20,30
  AnalyseFollow(g, issue(0), issue(1), zeros(10000), 0);
  ASSERT_EQ(g.cols(), 10000 + 3);
  // Empty items are not counted: 10,000 items among separators at both ends and doubled ones.
  AnalyseFollow(g, issue(0), issue(1), ",1,," + zeros(9998) + ",,2,", 0);
  ASSERT_EQ(g.cols(), 10000 + 3);
  EXPECT_EQ(g.textMatrix(0, 3), "01");
  EXPECT_EQ(g.textMatrix(0, 10002), "02");
  // The largest pair and triple lists inside: C(141, 2) = 9,870 and C(40, 3) = 9,880.
  AnalyseFollow(g, issue(0), issue(1), zeros(141), 1);
  ASSERT_EQ(g.cols(), 9870 + 3);
  AnalyseFollow(g, issue(0), issue(1), zeros(40) + ",,", 2);
  ASSERT_EQ(g.cols(), 9880 + 3);
  AnalyseFollow(g, issue(0), issue(1), zeros(10000), 0);
  ASSERT_EQ(g.cols(), 10000 + 3);
  EXPECT_TRUE(desk.boxes.empty()) << ::testing::PrintToString(desk.texts());

  // Refused, the grid as it was: 10,001 singles, C(142, 2) = 10,011 pairs, C(200, 3) = 1,313,400 triples.
  const std::uint64_t revision = g.revision();
  AnalyseFollow(g, issue(0), issue(1), zeros(10001), 0);
  AnalyseFollow(g, issue(0), issue(1), zeros(142), 1);
  AnalyseFollow(g, issue(0), issue(1), zeros(200), 2);
  AnalyseFollow(g, issue(0), issue(1), zeros(41), 2);
  AnalyseFollow(g, issue(0), issue(1), ",," + zeros(10001) + ",", 0);
  EXPECT_EQ(desk.texts(),
            (std::vector<std::string>{"输入的号码可分成10001组，超过了每次最多10000组的限制，请减少号码！",
                                      "输入的号码可分成10011组，超过了每次最多10000组的限制，请减少号码！",
                                      "输入的号码可分成1313400组，超过了每次最多10000组的限制，请减少号码！",
                                      "输入的号码可分成10660组，超过了每次最多10000组的限制，请减少号码！",
                                      "输入的号码可分成10001组，超过了每次最多10000组的限制，请减少号码！"}));
  EXPECT_EQ(g.revision(), revision);
  EXPECT_EQ(g.cols(), 10000 + 3);
}

// Empty items (",,", a separator at either end) are no items: they make no group and are not counted
// for the refusals; a blank item between separators stays an item of the pairs it stands in.
TEST_F(Follow, EmptyAndBlankItemsAmongGoodOnes) {
  struct Case {
    const char* typed;
    int mode;
    std::vector<std::string> groups;    // headers of columns 3..; empty: refused
    std::vector<std::string> firstRow;  // columns 2.. of the first draw, 01,02,03,10,20,30
    const char* message = "";
  };
  const Case cases[] = {
      {"1,,2", 1, {"01,02"}, {"2", "2"}},
      {",1,2,", 1, {"01,02"}, {"2", "2"}},
      {",,3,,,10,,", 0, {"03", "10"}, {"2", "1", "1"}},
      {"1,2,,3", 2, {"01,02,03"}, {"3", "3"}},
      {"4,,1,3,", 1, {"04,01", "04,03", "01,03"}, {"2", "1", "1", "2"}},
      {"1, ,2", 1, {"01, ", "01,02", " ,02"}, {"2", "1", "2", "1"}},
      // Too few items once the empty ones are left out.
      {"5,,", 1, {}, {}, "输入的号码个数不足2个！"},
      {",1,2,,", 2, {}, {}, "输入的号码个数不足3个！"},
      {",,,", 0, {}, {}, "输入的号码个数不足1个！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " mode " + std::to_string(c.mode));
    desk.clear();
    Grid grid;
    AnalyseFollow(grid, issue(0), issue(1), c.typed, c.mode);
    if (c.groups.empty()) {
      EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(grid.rows(), 0);
      continue;
    }
    EXPECT_TRUE(desk.boxes.empty()) << ::testing::PrintToString(desk.texts());
    ASSERT_EQ(grid.rows(), 2 + 3);
    ASSERT_EQ(grid.cols(), 3 + static_cast<int>(c.groups.size()));
    ASSERT_EQ(c.firstRow.size(), c.groups.size() + 1);
    for (std::size_t i = 0; i < c.groups.size(); ++i)
      EXPECT_EQ(grid.textMatrix(0, 3 + static_cast<int>(i)), c.groups[i]);
    for (std::size_t i = 0; i < c.firstRow.size(); ++i)
      EXPECT_EQ(grid.textMatrix(1, 2 + static_cast<int>(i)), c.firstRow[i]) << "column " << 2 + i;
  }

  // Nothing but blanks is no input: no message, the grid as it was.
  AnalyseFollow(g, issue(0), issue(1), "1,2", 0);
  ASSERT_EQ(g.rows(), 5);
  const std::uint64_t revision = g.revision();
  desk.clear();
  for (const char* blanks : {"", " ", "   "}) AnalyseFollow(g, issue(0), issue(1), blanks, 1);
  EXPECT_TRUE(desk.boxes.empty()) << ::testing::PrintToString(desk.texts());
  EXPECT_EQ(g.revision(), revision);
}

TEST(FollowInput, NumbersAndCommasOnly) {
  const std::pair<const char*, bool> cases[] = {{"1,2,3", true},
                                                {" 5 ", true},
                                                {"", false},
                                                {"1 2", false},
                                                {"a,1", false},
                                                {"1;2", false},
                                                // Separators stand for digits: empty items are numbers.
                                                {",", true},
                                                {",,5,", true},
                                                {"-1,2", true},
                                                {"1,-2", false},
                                                // A Chinese input method's commas, blanks and digits.
                                                {"1，2、3", true},
                                                {"１２，０５", true},
                                                {"\u3000５\u3000", true},
                                                {"1\u30002", false},
                                                {"1；2", false},
                                                {"１ｘ", false},
                                                {"\u3000", false},
                                                // Its signs as "-" "+"; its points are no separator.
                                                {"－１，２", true},
                                                {"１，－２", false},
                                                {"＋１，２", true},
                                                {"１。２", false},
                                                // The full-width point is its twin, as "1.2".
                                                {"１．２", true}};
  for (auto [text, ok] : cases) EXPECT_EQ(FollowInputValid(text), ok) << text;
}

// A refused text is named, as read: the first item that is not a number, else the whole text. The rule
// claims no range, for numbers outside 1 to 33 are taken.
TEST(FollowInput, RefusalNamesTheText) {
  const auto notNumber = [](const std::string& named) {
    return "“" + named + "”不是数字：号码只能是数字，用逗号分开！";
  };
  const std::pair<const char*, std::string> cases[] = {
      {"", "应该输入数字!"},
      {"\u3000 ", "应该输入数字!"},
      {"1 2", notNumber("1 2")},
      {"１\u3000２", notNumber("1 2")},
      {"3,a,1 2", notNumber("a")},  // the first in typed order
      {"０３；１２", notNumber("03;12")},
      // An empty item reads as 0 (its comma becomes "0"): the first item that is not a number is after it.
      {",03;12", notNumber("03;12")},
      {"1,,x", notNumber("x")},
      {"，，０３；１２", notNumber("03;12")},
      {"１ｅ１ｘ，３", notNumber("1e1x")},
      {"３，《５", notNumber("《5")},
      {"１。２", notNumber("1。2")},
      // Each item a number, their joining not: the whole text.
      {"1,-2", notNumber("1,-2")},
      {"１，－２", notNumber("1,-2")},
      {"7,12345678901234567890123x", notNumber("12345678901234567890…")},
  };
  for (const auto& [text, refusal] : cases) {
    ASSERT_FALSE(FollowInputValid(text)) << text;
    EXPECT_EQ(FollowRefusal(text), refusal) << text;
  }
}

}  // namespace
}  // namespace ssq
