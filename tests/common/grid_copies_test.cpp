/*
 * Checks the grid copies through the recording desktop's clipboard. Plain copies join a
 * selection's cells with commas and its rows with \r. Condition copies end each row with /0~1 and
 * join rows with \r\n. Row copies turn one row's kill numbers into groups of six, and mode 3 adds
 * pairs after the groups.
 */
#include "common/grid_copies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/recording_desktop.h"
#include "support/grid_fill.h"

namespace ssq {
namespace {

using testing::Rows;
const auto fill = testing::FillGrid;

struct SelectionCase {
  const char* name;
  Rows texts;
  int r1, c1, r2, c2;  // Select arguments; r1 < 0: leave the grid without rows
  const char* plain;
  const char* conditions;
};

TEST(GridCopies, SelectionCopies) {
  const Rows numbers = {{"01", "02", "03"}, {"04", "05", "06"}, {"07", "08", "09"}};
  // The reversed selection copies the same block as Select(1,1,2,2), and an empty cell still gets
  // its /0~1 in the condition copy.
  const SelectionCase cases[] = {
      {"no rows", {}, -1, 0, 0, 0, "", ""},
      {"one cell", numbers, 2, 0, 2, 0, "07", "07/0~1"},
      {"one row", {{"01", "02"}}, 0, 0, 0, 1, "01,02", "01,02/0~1"},
      {"two rows", numbers, 0, 0, 1, 2, "01,02,03\r04,05,06", "01,02,03/0~1\r\n04,05,06/0~1"},
      {"selection end above and left of the current cell", numbers, 2, 2, 1, 1, "05,06\r08,09",
       "05,06/0~1\r\n08,09/0~1"},
      {"empty selected cell", {{"", "x"}}, 0, 0, 0, 0, "", "/0~1"},
  };
  RecordingDesktop desk;
  for (const auto& k : cases) {
    Grid g;
    fill(g, k.texts);
    if (k.r1 >= 0) g.Select(k.r1, k.c1, k.r2, k.c2);

    // Presetting the clipboard shows that an empty expected result comes from the copy replacing
    // it.
    desk.clipboard = "old";
    CopyGridSelection(g);
    EXPECT_EQ(desk.clipboard, k.plain) << k.name;

    desk.clipboard = "old";
    CopyGridSelectionAsConditions(g);
    EXPECT_EQ(desk.clipboard, k.conditions) << k.name;

    // The copies leave the selection as it was.
    EXPECT_EQ(g.Row(), k.r1 >= 0 ? k.r1 : -1) << k.name;
    EXPECT_EQ(g.RowSel(), k.r1 >= 0 ? k.r2 : -1) << k.name;
  }
}

// A kill grid row: issue, draw, then kill numbers "k01", "k02", ... in columns 2 onwards.
void fillKillGrid(Grid& g, int killNumbers) {
  // Row r holds issue<r> in column 0 and r<r>k<NN> in column k+1; column 1 and the last two
  // columns stay empty.
  g.setRows(4);
  g.setCols(killNumbers + 4);
  g.setFixedRows(1);
  g.setFixedCols(2);
  for (int r = 0; r < 4; ++r) {
    g.setTextMatrix(r, 0, "issue" + std::to_string(r));
    for (int k = 1; k <= killNumbers; ++k)
      g.setTextMatrix(r, k + 1, "r" + std::to_string(r) + "k" + (k < 10 ? "0" : "") + std::to_string(k));
  }
}

TEST(GridCopies, RowsAsConditionsModeZero) {
  RecordingDesktop desk;
  Grid g;
  fillKillGrid(g, 6);
  g.Select(1, 0, 2, 3);  // the selection end row counts
  CopyGridRowsAsConditions(g, 0);
  // Mode zero gives the first six kill numbers of the selection's end row as one line.
  EXPECT_EQ(desk.clipboard, "r2k01,r2k02,r2k03,r2k04,r2k05,r2k06/0~1\r\n");
}

TEST(GridCopies, RowsAsConditionsModeThreeAddsSevenPairs) {
  RecordingDesktop desk;
  Grid g;
  fillKillGrid(g, 24);
  g.Select(3, 5, 3, 5);
  CopyGridRowsAsConditions(g, 3);
  // Seven pairs follow the four groups: the first numbers of neighbouring groups, their last
  // numbers, and the first and last of all 24.
  EXPECT_EQ(desk.clipboard,
            "r3k01,r3k02,r3k03,r3k04,r3k05,r3k06/0~1\r\n"
            "r3k07,r3k08,r3k09,r3k10,r3k11,r3k12/0~1\r\n"
            "r3k13,r3k14,r3k15,r3k16,r3k17,r3k18/0~1\r\n"
            "r3k19,r3k20,r3k21,r3k22,r3k23,r3k24/0~1\r\n"
            // column pairs 2-8, 7-13, 8-14, 13-19, 14-20, 19-25, 2-25
            "r3k01,r3k07/0~1\r\n"
            "r3k06,r3k12/0~1\r\n"
            "r3k07,r3k13/0~1\r\n"
            "r3k12,r3k18/0~1\r\n"
            "r3k13,r3k19/0~1\r\n"
            "r3k18,r3k24/0~1\r\n"
            "r3k01,r3k24/0~1\r\n");
}

TEST(GridCopies, RowsAsConditionsModesOneAndTwoHaveNoPairs) {
  RecordingDesktop desk;
  Grid g;
  fillKillGrid(g, 18);
  g.Select(1, 0, 1, 0);
  CopyGridRowsAsConditions(g, 1);
  // Mode 1 takes twelve kill numbers and mode 2 takes eighteen, six per line, with no pairs.
  EXPECT_EQ(desk.clipboard,
            "r1k01,r1k02,r1k03,r1k04,r1k05,r1k06/0~1\r\n"
            "r1k07,r1k08,r1k09,r1k10,r1k11,r1k12/0~1\r\n");
  // The second copy replaces the first rather than adding to it.
  CopyGridRowsAsConditions(g, 2);
  EXPECT_EQ(desk.clipboard,
            "r1k01,r1k02,r1k03,r1k04,r1k05,r1k06/0~1\r\n"
            "r1k07,r1k08,r1k09,r1k10,r1k11,r1k12/0~1\r\n"
            "r1k13,r1k14,r1k15,r1k16,r1k17,r1k18/0~1\r\n");
}

TEST(GridCopies, RowsAsConditionsOfAnEmptyGridEmptiesTheClipboard) {
  RecordingDesktop desk;
  Grid g;
  g.setCols(10);
  // With columns but no rows, every mode, including -1, leaves an empty clipboard.
  for (int mode : {-1, 0, 3}) {
    desk.clipboard = "old";
    CopyGridRowsAsConditions(g, mode);
    EXPECT_EQ(desk.clipboard, "") << mode;
  }
}

}  // namespace
}  // namespace ssq
