/*
 * Checks combination ranks, positions and sections against a plain enumeration and fixed values.
 * It then runs UpdateWeizhiTable on temporary databases and checks several cases: filling an empty
 * table, appending only new draws, undoing everything on a failed insert, stopping at a draw with
 * a missing red, and giving unordered reds no section. Desktop messages are recorded, so a quiet
 * run shows as no message boxes.
 */
#include "charts/combination_position.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/segment_chart.h"
#include "data/database.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(CombinationRank, MatchesTheLexicographicEnumeration) {
  // The plain procedure: every combination in order, counted from 1.
  int counter = 0;
  // Mismatches are counted instead of asserted inside the loop, so a wrong rank yields one failure
  // and not one per combination.
  int mismatches = 0;
  std::array<int, 6> c{};
  for (c[0] = 1; c[0] <= 33; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 33; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 33; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 33; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 33; ++c[4])
            for (c[5] = c[4] + 1; c[5] <= 33; ++c[5]) mismatches += CombinationRank(c) != ++counter;
  // The loops reach C(33,6) = 1107568 combinations, the same count as the highest position.
  EXPECT_EQ(counter, kCombinationCount);
  EXPECT_EQ(mismatches, 0);
}

TEST(GetCombPosition, KnownPositionsAndRefusedTexts) {
  // Ranks count from 1 in ascending order. With 01 to 05 fixed, the last red runs from 6 to 33,
  // which gives rank 28 for 33. The next combination, 01,02,03,04,06,07, is 29. The combinations
  // starting with 01 number C(32,5) = 201376, so 02,03,04,05,06,07 is 201377.
  const std::pair<const char*, int> cases[] = {
      {"01,02,03,04,05,06", 1},
      {"01,02,03,04,05,07", 2},
      {"01,02,03,04,05,33", 28},
      {"01,02,03,04,06,07", 29},
      {"02,03,04,05,06,07", 201377},
      {"28,29,30,31,32,33", 1107568},
      {"01,02,03,04,06,05", 0},  // not ascending
      {"01,01,03,04,05,06", 0},
      {"00,02,03,04,05,06", 0},
      {"01,02,03,04,05,34", 0},
      {"1,2,3,4,5,6", 0},
      {"01,02,03,04,05,06,", 0},
      {"01;02;03;04;05;06", 0},
      {"", 0},
  };
  for (const auto& [text, pos] : cases) EXPECT_EQ(GetCombPosition(text), pos) << text;
}

TEST(Sections, BoundsAndTableText) {
  // Sections hold 69223 positions each, and 16 × 69223 = 1107568. Positions outside 1..1107568
  // give section 0.
  EXPECT_EQ(SectionOf(0), 0);
  EXPECT_EQ(SectionOf(1), 1);
  EXPECT_EQ(SectionOf(69223), 1);
  EXPECT_EQ(SectionOf(69224), 2);
  EXPECT_EQ(SectionOf(1107568), 16);
  EXPECT_EQ(SectionOf(1107569), 0);
  const std::string t = SectionTableText();
  EXPECT_EQ(
      t.rfind("号码区段的起始位置和结束位置：\r\n1区段:1-------69223\r\n2区段:69224-------138446\r\n", 0),
      0u);
  EXPECT_NE(t.find("\r\n16区段:1038346-------1107568\r\n"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
}

TEST(ComputePositionRow, FlagsFromTheSectionsBefore) {
  // pos(s) is the position five into section s.
  auto pos = [](int section) { return SectionFirst(section) + 5; };
  // q1 = 5, q0 = 7, qd = 5
  PositionRow a = ComputePositionRow(pos(5), {7, 5, 0, 0}, pos(7));
  EXPECT_EQ(a.t1, 1);
  EXPECT_EQ(a.b2, 1);
  EXPECT_EQ(a.ch, 0);
  // pos(7) − pos(5) = 2 × 69223 = 138446, because both positions sit five into their sections.
  EXPECT_EQ(a.sqc, 2LL * kSectionSize);
  EXPECT_EQ(a.sqcqd, 2) << "138446 is the last position of section 2";
  // q2 = 5, q1 = 6, q0 = 7, qd = 5
  PositionRow b = ComputePositionRow(pos(5), {7, 6, 5, 0}, pos(7));
  EXPECT_EQ(b.t2, 1);
  EXPECT_EQ(b.b2, 1);
  EXPECT_EQ(b.t1, 0);
  // equal to q1 and q0: repeat, not a jump
  PositionRow c = ComputePositionRow(pos(5), {5, 5, 0, 0}, pos(5));
  EXPECT_EQ(c.ch, 1);
  EXPECT_EQ(c.t1, 0);
  EXPECT_EQ(c.sqc, 0);
  EXPECT_EQ(c.sqcqd, 0);
  // t3 and the edges of 1 and 3 below
  PositionRow d = ComputePositionRow(pos(4), {7, 6, 5, 4}, pos(7));
  EXPECT_EQ(d.t3, 1);
  EXPECT_EQ(d.b3, 1);
  EXPECT_EQ(d.b1 + d.b2 + d.ch + d.t1 + d.t2, 0);
  // a section met again in the draw just before is a repeat, never a jump of two or three
  PositionRow f = ComputePositionRow(pos(5), {5, 6, 5, 0}, pos(5));
  EXPECT_EQ(f.ch, 1);
  EXPECT_EQ(f.t2, 0);
  PositionRow g = ComputePositionRow(pos(5), {5, 6, 7, 5}, pos(5));
  EXPECT_EQ(g.ch, 1);
  EXPECT_EQ(g.t3, 0);
  // edges of one on either side
  for (int below : {6, 8}) {
    PositionRow h = ComputePositionRow(pos(below), {7, 0, 0, 0}, pos(7));
    EXPECT_EQ(h.b1, 1) << below;
    EXPECT_EQ(h.b2 + h.b3 + h.ch, 0) << below;
  }
  EXPECT_EQ(a.b1, 0) << "two sections apart is no edge of one";
  // no row before
  PositionRow e = ComputePositionRow(pos(9), {0, 0, 0, 0}, 0);
  EXPECT_EQ(e.qd, 9);
  EXPECT_EQ(e.t1 + e.t2 + e.t3 + e.b1 + e.b2 + e.b3 + e.ch + e.sqc + e.sqcqd, 0);
}

Recordset table() {
  Recordset rs;
  std::string err;
  // The rows are read in issue order, so moveNext steps through the draws oldest first.
  EXPECT_EQ(OpenRecordset("select * from hm1107568 order by kjqh", err, rs), 1) << err;
  return rs;
}

TEST(UpdateWeizhiTable, FillsEmptyTableThenAppendsOnlyNewDraws) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // sections: 1, 1 (same combination), 16, 2
  auto draws = testing::InsertReds(
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {28, 29, 30, 31, 32, 33}, {1, 3, 9, 10, 20, 30}});
  ASSERT_TRUE(UpdateWeizhiTable());
  Recordset rs = table();
  ASSERT_EQ(rs.recordCount(), 4);
  EXPECT_EQ(rs["kjhm"].toString(), "01,02,03,04,05,06");
  EXPECT_EQ(rs["wz"].toInt(), 1);
  EXPECT_EQ(rs["qd"].toInt(), 1);
  EXPECT_EQ(rs["a1"].toInt(), 1);
  EXPECT_TRUE(rs["a2"].isNull());
  for (const char* f : {"t1", "t2", "t3", "b1", "b2", "b3", "ch", "sqc", "sqcqd"})
    EXPECT_EQ(rs[f].toInt(), 0) << f;
  rs.moveNext();
  EXPECT_EQ(rs["ch"].toInt(), 1);
  EXPECT_EQ(rs["sqc"].toInt(), 0);
  EXPECT_EQ(rs["sqcqd"].toInt(), 0);
  rs.moveNext();
  EXPECT_EQ(rs["qd"].toInt(), 16);
  EXPECT_EQ(rs["a16"].toInt(), 16);
  // The distance from the previous row's position 1 to 1107568 is 1107567, which lies in section
  // 16 (1038346 to 1107568).
  EXPECT_EQ(rs["sqc"].toInt(), 1107567);
  EXPECT_EQ(rs["sqcqd"].toInt(), 16);
  rs.moveNext();
  const int wz = GetCombPosition("01,03,09,10,20,30");
  EXPECT_EQ(rs["wz"].toInt(), wz);
  EXPECT_EQ(rs["qd"].toInt(), SectionOf(wz));

  // A stored row is never recomputed; only draws above the highest stored issue are added.
  db.exec("update hm1107568 set wz=7 where kjqh=" + std::to_string(draws[3].kjqh));
  auto more = testing::GenerateDraws(6);
  // The first four generated draws are the ones already stored, so only the two following issues
  // are inserted.
  more.erase(more.begin(), more.begin() + 4);
  more[0].reds = {2, 3, 4, 5, 6, 7};
  testing::InsertDraws(more);
  ASSERT_TRUE(UpdateWeizhiTable());
  rs = table();
  ASSERT_EQ(rs.recordCount(), 6);
  for (int i = 0; i < 4; ++i) rs.moveNext();
  EXPECT_EQ(rs["wz"].toInt(), 201377);
  // 201377 − 7 = 201370, measured from the stored wz and not a recomputed one.
  EXPECT_EQ(rs["sqc"].toInt(), 201377 - 7) << "against the stored previous row";
  EXPECT_EQ(rs["t1"].toInt(), 0);
  EXPECT_TRUE(d.boxes.empty());
}

TEST(UpdateWeizhiTable, FailureLeavesTheTableAsItWas) {
  testing::TempDatabase db;
  RecordingDesktop d;
  testing::InsertReds({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}});
  // The third insert fails: the whole update is undone and reported.
  db.exec(
      "create trigger stop before insert on hm1107568 when new.wz = 3 begin select raise(abort, 'stopped'); "
      "end");
  EXPECT_FALSE(UpdateWeizhiTable());
  // No rows remain, which shows that the first two inserts were undone as well; the single box
  // carries the database's "stopped" text.
  EXPECT_EQ(table().recordCount(), 0);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("stopped"), std::string::npos);
  db.exec("drop trigger stop");
  // Once the trigger is dropped, the same three draws are stored.
  EXPECT_TRUE(UpdateWeizhiTable());
  EXPECT_EQ(table().recordCount(), 3);
}

// A missing red has no position: the update stops at that draw, naming it, and stores nothing, so the
// row is computed once the draw is complete.
TEST(UpdateWeizhiTable, DrawWithAMissingRedIsNotStored) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::InsertReds({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
  // Clearing a4 leaves the second draw with five reds.
  db.exec("update cphm set a4=null where kjqh=" + std::to_string(draws[1].kjqh));
  EXPECT_FALSE(UpdateWeizhiTable());
  EXPECT_EQ(d.texts(), std::vector<std::string>{"第" + std::to_string(draws[1].kjqh) +
                                                "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(table().recordCount(), 0);
  db.exec("update cphm set a4=4 where kjqh=" + std::to_string(draws[1].kjqh));
  EXPECT_TRUE(UpdateWeizhiTable());
  Recordset rs = table();
  ASSERT_EQ(rs.recordCount(), 2);
  rs.moveNext();
  EXPECT_EQ(rs["wz"].toInt(), 2);
}

TEST(UpdateWeizhiTable, UnorderedRedsGetNoSectionAndDoNotFail) {
  testing::TempDatabase db;
  RecordingDesktop d;
  // {6,5,4,3,2,1} is not ascending, so it has no position, and the row after it has no previous
  // section to compare with.
  testing::InsertReds({{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 7}});
  ASSERT_TRUE(UpdateWeizhiTable());
  Recordset rs = table();
  rs.moveNext();
  EXPECT_EQ(rs["wz"].toInt(), 0);
  EXPECT_EQ(rs["qd"].toInt(), 0);
  rs.moveNext();
  EXPECT_EQ(rs["ch"].toInt(), 0) << "the row before has no section";
  EXPECT_EQ(rs["sqc"].toInt(), 0);
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
