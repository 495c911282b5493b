/*
 * Checks the blue-ball surround in three layers. CalcBlueSurround turns four earlier blues into a
 * comma-separated candidate text. RunBlueSurround reads stored draws into rows that each hold a
 * candidate list, a hit verdict and one more row for the next issue. FillBlueSurroundGrid lays
 * those rows out. The BlueSurroundRun fixture stores ten draws with hand-set blues, so each row's
 * candidates can be traced from the four blues before it. RecordingDesktop collects every message
 * box, and the tests clear it before each run they check.
 */
#include "formulas/blue_surround.h"

#include <gtest/gtest.h>

#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::Draw;
using testing::GenerateDraws;
using testing::InsertDraws;
using testing::TempDatabase;
using Texts = std::vector<std::string>;

// The near list starts with b1, b2 and b3, leaving out b3 when it equals b1 and both when b2
// equals b1. It then adds b1+1, b1-1, b1+2, b1-2, b1+3, b1-3, keeping only 1..16. Far blues give
// every ball outside that list instead: for 16,5,9,2 the list is 16,05,09,15,14,13, because 17 to
// 19 fall outside 1..16.
TEST(CalcBlueSurround, NearListOrComplement) {
  struct Case {
    int b1, b2, b3, b4;
    std::string expected;
  } cases[] = {
      {16, 5, 9, 2, "01,02,03,04,06,07,08,10,11,12"},  // far: every ball not in 16,05,09,15,14,13
      {7, 9, 1, 2, "07,09,01,08,06,09,05,10,04"},      // near: 09 listed twice
      {7, 9, 7, 2, "07,09,08,06,09,05,10,04"},         // b3 equal to b1 is left out
      {3, 3, 8, 12, "03,04,02,05,01,06"},              // b2 equal to b1: neither b2 nor b3
      {1, 16, 9, 1, "01,16,09,02,03,04"},              // near through b4, nothing below 1
      {1, 16, 9, 2, "05,06,07,08,10,11,12,13,14,15"},
      {12, 8, 12, 3, "12,08,13,11,14,10,15,09"},  // near through b3: b3 not listed
      // The near rule's border: b1 and b2 three apart are near, four apart are not.
      {10, 7, 1, 2, "10,07,01,11,09,12,08,13,07"},
      {5, 8, 14, 15, "05,08,14,06,04,07,03,08,02"},
      {10, 6, 1, 2, "02,03,04,05,14,15,16"},   // not in 10,06,01,11,09,12,08,13,07
      {5, 9, 14, 15, "01,10,11,12,13,15,16"},  // not in 05,09,14,06,04,07,03,08,02
  };
  // Reports b1..b3 on a mismatch so the failing case can be found among cases that share an
  // expected text.
  for (const auto& c : cases)
    EXPECT_EQ(CalcBlueSurround(c.b1, c.b2, c.b3, c.b4), c.expected) << c.b1 << "," << c.b2 << "," << c.b3;
}

class BlueSurroundRun : public ::testing::Test {
 protected:
  // Index i is issue 2003001+i, so the row for 2003005 reads 16,5,9,2 from 2003004 back to
  // 2003001. The blues must be set before InsertDraws, because the store is written only then.
  void SetUp() override {
    const int blues[] = {2, 9, 5, 16, 12, 7, 9, 3, 3, 4};
    for (int i = 0; i < 10; ++i) draws[i].blue = blues[i];
    InsertDraws(draws);
  }
  TempDatabase db;
  RecordingDesktop d;
  std::vector<Draw> draws = GenerateDraws(10, 4);
};

TEST_F(BlueSurroundRun, EachRowTakesTheFourBluesBeforeIt) {
  BlueSurround r = RunBlueSurround("2003005", "2003010");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(d.boxes.empty());
  // A row keeps at most nine candidates. The far list for 2003005 has ten and loses 12, which is
  // why that row's blue 12 is no hit.
  struct Row {
    std::string blue;
    Texts candidates;
    bool hit;
  } expected[] = {
      {"12", {"01", "02", "03", "04", "06", "07", "08", "10", "11"}, false},  // 16,5,9,2: 12 is tenth
      {"07", {"01", "02", "03", "04", "06", "07", "08"}, true},               // 12,16,5,9
      {"09", {"01", "02", "03", "11", "13", "14", "15"}, false},              // 7,12,16,5
      {"03", {"09", "07", "12", "10", "08", "11", "07", "12", "06"}, false},  // 9,7,12,16: near
      {"03", {"08", "10", "11", "12", "13", "14", "15", "16"}, false},        // 3,9,7,12
      {"04", {"03", "04", "02", "05", "01", "06"}, true},                     // 3,3,9,7
  };
  ASSERT_EQ(r.rows.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.rows[i].issue, 2003005 + i);
    EXPECT_EQ(r.rows[i].blue, expected[i].blue) << i;
    EXPECT_EQ(r.rows[i].candidates, expected[i].candidates) << i;
    EXPECT_EQ(r.rows[i].hit, expected[i].hit) << i;
  }
  // The next row reads 2003010 back to 2003007, that is 4,3,3,9. A b3 equal to b2 stays listed,
  // unlike one equal to b1.
  EXPECT_EQ(r.nextIssue, 2003011);
  EXPECT_EQ(r.nextCandidates, (Texts{"04", "03", "03", "05", "03", "06", "02", "07", "01"}));  // 4,3,3,9
}

// Issues three apart are the shortest range run: four rows, the last four of the range above.
TEST_F(BlueSurroundRun, TheShortestRangeIsFourDraws) {
  // Sits just inside the border of the refusal below: 2003008 to 2003010, only two apart, is
  // refused.
  BlueSurround r = RunBlueSurround("2003007", "2003010");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(d.boxes.empty());
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(r.rows[0].issue, 2003007);
  EXPECT_EQ(r.rows[0].blue, "09");
  EXPECT_EQ(r.rows[0].candidates, (Texts{"01", "02", "03", "11", "13", "14", "15"}));  // 7,12,16,5
  EXPECT_EQ(r.rows[3].issue, 2003010);
  EXPECT_EQ(r.rows[3].blue, "04");
  EXPECT_TRUE(r.rows[3].hit);
}

// Every refusal shows the same single message, whatever the cause: a range under three issues, a
// reversed range, fewer than four earlier draws, an end not stored, or empty texts.
TEST_F(BlueSurroundRun, RefusalsShowTheirMessage) {
  struct Case {
    std::string start, end;
  } cases[] = {
      {"2003008", "2003010"},  // end - start < 3
      {"2003010", "2003005"},
      {"2003004", "2003010"},  // three earlier draws
      {"2003001", "2003010"},
      {"2003005", "2003050"},  // end not stored: the next issue would be misnamed
      {"", ""},
  };
  for (const auto& c : cases) {
    d.boxes.clear();
    EXPECT_FALSE(RunBlueSurround(c.start, c.end).ok) << c.start << ".." << c.end;
    EXPECT_EQ(d.texts(), Texts{"数据不足！"}) << c.start << ".." << c.end;
  }
}

TEST_F(BlueSurroundRun, AMissingOrBadBlueStopsTheRun) {
  // 2003001 is the oldest of the four blues before 2003005; 2003008 lies in the range.
  const std::pair<int, const char*> cases[] = {
      {2003001, "null"}, {2003008, "null"}, {2003008, "17"}, {2003008, "0"}};
  // Each case breaks one blue, checks that the message names that issue, then restores the
  // generated blue so the next case starts from good data.
  for (const auto& [issue, blue] : cases) {
    d.boxes.clear();
    db.exec("update cphm set a7=" + std::string(blue) + " where kjqh=" + std::to_string(issue));
    EXPECT_FALSE(RunBlueSurround("2003005", "2003010").ok) << issue << blue;
    EXPECT_EQ(d.texts(), Texts{"第" + std::to_string(issue) + "期蓝球号码不是01到16的号码，无法分析！"})
        << blue;
    db.exec("update cphm set a7=" + std::to_string(draws[issue - 2003001].blue) +
            " where kjqh=" + std::to_string(issue));
  }
  // The final run proves the restores left every blue readable again.
  d.boxes.clear();
  EXPECT_TRUE(RunBlueSurround("2003005", "2003010").ok);
  EXPECT_TRUE(d.boxes.empty());
}

// GenerateDraws(140, 2) runs past 2003 into 2004. Because issue numbers jump at the year's end, a
// range of two draws passes the check that wants three issues between start and end, and its rows
// still read the blues of the previous year.
TEST(BlueSurroundYearEnd, FewDrawsAcrossTheYearStillUseFourEarlierBlues) {
  TempDatabase db;
  RecordingDesktop d;
  auto draws = GenerateDraws(140, 2);
  InsertDraws(draws);
  int firstOf2004 = 0;
  while (draws[firstOf2004].kjqh < 2004000) ++firstOf2004;
  const int last2003 = firstOf2004 - 1;
  // Two draws, but 2004001 - 2003xxx passes the issue-number check.
  BlueSurround r =
      RunBlueSurround(std::to_string(draws[last2003].kjqh), std::to_string(draws[firstOf2004].kjqh));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.rows.size(), 2u);
  auto blue = [&](int i) { return draws[i].blue; };
  // Cuts a candidate text down to its first nine items, as RunBlueSurround does for rows. The test
  // at <= size lets the item after the last comma be taken.
  auto shown = [](const std::string& list) {
    Texts items;
    std::size_t at = 0;
    while (items.size() < 9 && at <= list.size()) {
      std::size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      items.push_back(list.substr(at, comma - at));
      at = comma + 1;
    }
    return items;
  };
  const int i = last2003;
  EXPECT_EQ(r.rows[0].candidates,
            shown(CalcBlueSurround(blue(i - 1), blue(i - 2), blue(i - 3), blue(i - 4))));
  EXPECT_EQ(r.rows[1].candidates, shown(CalcBlueSurround(blue(i), blue(i - 1), blue(i - 2), blue(i - 3))));
  EXPECT_EQ(r.nextCandidates, shown(CalcBlueSurround(blue(i + 1), blue(i), blue(i - 1), blue(i - 2))));
  EXPECT_EQ(r.nextIssue, 2004002);

  // Ending on the year's last draw names the next issue 2004001, not that draw's number plus one.
  r = RunBlueSurround(std::to_string(draws[last2003 - 5].kjqh), std::to_string(draws[last2003].kjqh));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.nextIssue, 2004001) << "the draw after the last of the year";
}

// Builds a result by hand: one miss, one hit and a next row, so the layout is checked apart from
// the stored draws.
TEST(FillBlueSurroundGrid, VerdictsAndNextRow) {
  BlueSurround r;
  r.ok = true;
  r.rows.push_back({2003005, "12", {"01", "02", "03", "04", "06", "07", "08", "10", "11"}, false});
  r.rows.push_back({2003006, "07", {"01", "02", "03", "04", "06", "07", "08"}, true});
  r.nextIssue = 2003007;
  r.nextCandidates = {"04", "03", "03", "05", "03", "06", "02", "07", "01"};
  Grid g;
  FillBlueSurroundGrid(r, g);

  // One header row, one row per result row and the next row. The twelve columns are issue, blue,
  // nine candidates and verdict.
  ASSERT_EQ(g.rows(), 4);
  ASSERT_EQ(g.cols(), 12);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 2);
  const Texts header = {"期号", "蓝球", "01", "02", "03", "04", "05", "06", "07", "08", "09", "判定"};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), header[c]);
    EXPECT_EQ(g.colWidth(c), c == 0 ? 850 : c == 11 ? 650 : 600) << c;
    EXPECT_EQ(g.colAlignment(c), GridAlign::CenterCenter);
  }
  for (int row = 0; row < 4; ++row) EXPECT_EQ(g.rowHeight(row), 300);
  EXPECT_EQ(g.textMatrix(1, 0), "2003005");
  EXPECT_EQ(g.textMatrix(1, 11), "×");
  EXPECT_TRUE(g.cellFormat(1, 11).empty());
  // A miss shades no candidate.
  for (int c = 2; c <= 10; ++c) EXPECT_FALSE(g.cellFormat(1, c).backColor) << c;
  EXPECT_EQ(g.textMatrix(2, 11), "√");
  EXPECT_EQ(g.cellFormat(2, 11).foreColor, kBlueSurroundMark);
  EXPECT_EQ(g.cellFormat(2, 11).bold, true);
  EXPECT_EQ(g.cellFormat(2, 11).fontSize, 16);
  // In the hit row the candidate equal to the blue, 07, sits sixth and so in column 7, and only it
  // is shaded.
  EXPECT_EQ(g.cellFormat(2, 7).backColor, kBlueSurroundHit);
  // That row has only seven candidates, so columns 9 and 10 stay empty.
  EXPECT_EQ(g.textMatrix(2, 9), "");
  EXPECT_EQ(g.textMatrix(3, 0), "2003007");
  EXPECT_EQ(g.textMatrix(3, 1), "围蓝");
  // The next row shows its candidates in full but formats none of them, since no blue has been
  // drawn for it yet.
  EXPECT_EQ(g.textMatrix(3, 11), "未开奖");
  EXPECT_EQ(g.textMatrix(3, 10), "01");
  for (int c = 2; c <= 11; ++c) EXPECT_TRUE(g.cellFormat(3, c).empty()) << c;
}

}  // namespace
}  // namespace ssq
