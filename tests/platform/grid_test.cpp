#include "platform/grid/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/grid_compare.h"
#include "support/grid_fill.h"

namespace ssq {
namespace {

using testing::Rows;
const auto fill = testing::FillGrid;

Rows texts(const Grid& g) {
  Rows out(static_cast<std::size_t>(g.rows()));
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) out[static_cast<std::size_t>(r)].push_back(g.textMatrix(r, c));
  return out;
}

TEST(Grid, ResizingKeepsTheTextsThatStayAndAddsEmptyCells) {
  Grid g;
  fill(g, {{"a", "b", "c"}, {"d", "e", "f"}});
  g.setRows(3);
  g.setCols(4);
  EXPECT_EQ(texts(g), (Rows{{"a", "b", "c", ""}, {"d", "e", "f", ""}, {"", "", "", ""}}));

  g.setCols(2);
  g.setRows(1);
  EXPECT_EQ(texts(g), (Rows{{"a", "b"}}));
  // What was dropped does not come back.
  g.setCols(3);
  g.setRows(2);
  EXPECT_EQ(texts(g), (Rows{{"a", "b", ""}, {"", "", ""}}));

  g.setRows(0);
  EXPECT_EQ(g.rows(), 0);
  g.setRows(2);
  EXPECT_EQ(texts(g), (Rows{{"", "", ""}, {"", "", ""}}));
}

TEST(Grid, OutsideTheGridReadsEmptyAndIgnoresWrites) {
  Grid g;
  fill(g, {{"a", "b"}});
  g.setTextMatrix(1, 0, "x");
  g.setTextMatrix(0, 2, "x");
  g.setTextMatrix(-1, 0, "x");
  g.setCellBackColor(5, 5, rgb(1, 2, 3));
  EXPECT_EQ(texts(g), (Rows{{"a", "b"}}));
  EXPECT_EQ(g.textMatrix(0, 5), "");
  EXPECT_EQ(g.textMatrix(-1, -1), "");
  EXPECT_TRUE(g.cellFormat(5, 5).empty());
}

TEST(Grid, FixedCountsFollowTheSize) {
  Grid g;
  g.setRows(5);
  g.setCols(4);
  g.setFixedRows(2);
  g.setFixedCols(1);
  EXPECT_TRUE(g.isFixed(1, 3));
  EXPECT_TRUE(g.isFixed(4, 0));
  EXPECT_FALSE(g.isFixed(2, 1));
  // Fewer rows than fixed ones leaves only the rows there are fixed.
  g.setRows(1);
  EXPECT_EQ(g.fixedRows(), 1);
  // More fixed columns than columns adds columns.
  g.setFixedCols(6);
  EXPECT_EQ(g.cols(), 6);
}

TEST(Grid, HidingAColumnKeepsItsCells) {
  Grid g;
  fill(g, {{"01", "02", "03"}});
  g.setCellFontBold(0, 1, true);
  g.setColHidden(1, true);
  EXPECT_TRUE(g.colHidden(1));
  EXPECT_FALSE(g.colHidden(0));
  g.setTextMatrix(0, 1, "12");  // writing while hidden works too
  g.setColHidden(1, false);
  EXPECT_EQ(texts(g), (Rows{{"01", "12", "03"}}));
  EXPECT_TRUE(g.cellFontBold(0, 1));
}

TEST(Grid, RowAndColumnLayout) {
  Grid g;
  g.setRows(2);
  g.setCols(2);
  EXPECT_EQ(g.rowHeight(1), Grid::kDefaultRowHeight);
  EXPECT_EQ(g.colWidth(1), Grid::kDefaultColWidth);
  EXPECT_EQ(g.colAlignment(1), GridAlign::General);
  g.setRowHeight(0, 400);
  g.setColWidth(1, 1880);
  g.setColAlignment(1, GridAlign::CenterCenter);
  EXPECT_EQ(g.rowHeight(0), 400);
  EXPECT_EQ(g.colWidth(1), 1880);
  EXPECT_EQ(g.colAlignment(1), GridAlign::CenterCenter);
  // Dropped and re-added rows and columns come back with the defaults.
  g.setRows(0);
  g.setCols(1);
  g.setRows(2);
  g.setCols(2);
  EXPECT_EQ(g.rowHeight(0), Grid::kDefaultRowHeight);
  EXPECT_EQ(g.colWidth(1), Grid::kDefaultColWidth);
  EXPECT_EQ(g.colAlignment(1), GridAlign::General);
}

TEST(Grid, BlockFormatsCoverExactlyTheBlockAndLayerByField) {
  Grid g;
  g.setRows(6);
  g.setCols(6);
  g.setFixedRows(1);
  const Rgb band = rgb(236, 241, 241), hit = rgb(215, 133, 110);
  // Corners in any order.
  g.setCellBackColor(4, 3, 2, 1, band);
  g.setCellFontBold(3, 2, true);
  g.setCellBackColor(3, 2, hit);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      bool inBlock = r >= 2 && r <= 4 && c >= 1 && c <= 3;
      Rgb expected = r == 3 && c == 2 ? hit : inBlock ? band : r == 0 ? g.backColorFixed() : g.backColor();
      EXPECT_EQ(g.cellBackColor(r, c), expected) << r << "," << c;
      EXPECT_EQ(g.cellFontBold(r, c), r == 3 && c == 2) << r << "," << c;
    }
  // A later block over the marked cell changes the colour only.
  g.setCellBackColor(0, 0, 5, 5, rgb(1, 2, 3));
  EXPECT_EQ(g.cellBackColor(0, 0), rgb(1, 2, 3));
  EXPECT_EQ(g.cellBackColor(3, 2), rgb(1, 2, 3));
  EXPECT_TRUE(g.cellFontBold(3, 2));
  // A block reaching past the edge is cut at it.
  g.setCellForeColor(4, 4, 9, 9, hit);
  EXPECT_EQ(g.cellForeColor(5, 5), hit);
  EXPECT_EQ(g.cellForeColor(3, 5), g.foreColor());
}

TEST(Grid, FontsFallBackToTheGridFont) {
  Grid g;
  g.setRows(2);
  g.setCols(2);
  g.setFontName("宋体");
  g.setCellFontName(1, 1, "Arial Narrow");
  g.setCellFontSize(1, 1, 8);
  EXPECT_EQ(g.cellFontName(1, 1), "Arial Narrow");
  EXPECT_EQ(g.cellFontSize(1, 1), 8);
  EXPECT_EQ(g.cellFontName(0, 1), "宋体");
  EXPECT_EQ(g.cellFontSize(0, 1), Grid::kDefaultFontSize);
}

TEST(Grid, ClearDropsTextsAndFormatsClearTextsKeepsFormats) {
  Grid g;
  fill(g, {{"a", "b"}, {"c", "d"}});
  g.setCellBackColor(0, 0, 1, 1, rgb(9, 9, 9));
  g.setColWidth(0, 700);
  g.clearTexts();
  EXPECT_EQ(texts(g), (Rows{{"", ""}, {"", ""}}));
  EXPECT_EQ(g.cellBackColor(1, 1), rgb(9, 9, 9));

  g.setTextMatrix(0, 0, "x");
  g.clear();
  EXPECT_EQ(texts(g), (Rows{{"", ""}, {"", ""}}));
  EXPECT_TRUE(g.cellFormat(1, 1).empty());
  EXPECT_EQ(g.cellBackColor(1, 1), g.backColor());
  EXPECT_EQ(g.colWidth(0), 700);
  EXPECT_EQ(g.rows(), 2);
}

// A fill may write the same few texts and formats by handle; a cell reads as if written one by one.
TEST(Grid, RowsOfHandlesReadLikeCellsWrittenOneByOne) {
  Grid g;
  g.setRows(3);
  g.setCols(4);
  g.setCellForeColor(1, 0, 1, 3, 0x0000FF);
  const Grid::TextId one = g.textId("1"), two = g.textId("二"), none = g.textId("");
  const Grid::FormatId blue = g.formatId({.backColor = 0x00FF00});
  const Grid::TextId row[] = {one, none, two, one, two};  // the last falls past the last column
  const Grid::FormatId looks[] = {blue, 0, blue};
  g.setRowCells(1, 0, row, looks);
  EXPECT_EQ(texts(g), (Rows{{"", "", "", ""}, {"1", "", "二", "1"}, {"", "", "", ""}}));
  EXPECT_EQ(g.cellBackColor(1, 0), 0x00FF00u);
  EXPECT_EQ(g.cellForeColor(1, 0), g.foreColor()) << "a handle's format replaces the cell's";
  EXPECT_EQ(g.cellBackColor(1, 1), g.backColor());
  EXPECT_EQ(g.cellForeColor(1, 3), 0x0000FFu) << "cells past the formats given keep theirs";
  // The same texts written one by one are the same handles.
  g.setTextMatrix(2, 3, "二");
  EXPECT_EQ(g.textId("二"), two);
  EXPECT_EQ(g.distinctTexts(), 2u);
  // Handles the grid never gave are refused, nothing written.
  const Grid::TextId unknown[] = {one, 99};
  EXPECT_THROW(g.setRowCells(0, 0, unknown), std::out_of_range);
  const Grid::FormatId unknownLook[] = {77};
  EXPECT_THROW(g.setRowCells(0, 0, std::span<const Grid::TextId>(row, 1), unknownLook), std::out_of_range);
  EXPECT_EQ(g.textMatrix(0, 0), "");
  // Outside the rows, or from the last column on, nothing is written.
  g.setRowCells(3, 0, row);
  g.setRowCells(0, 4, row);
  g.setRowCells(0, -1, row);
  EXPECT_EQ(texts(g)[0], (std::vector<std::string>{"", "", "", ""}));
}

// Texts are kept once per grid; those no cell holds any more go once they outnumber the cells.
TEST(Grid, KeepsOnlyTheTextsItsCellsHold) {
  Grid g;
  fill(g, {{"a", "b"}, {"a", "c"}});
  EXPECT_EQ(g.distinctTexts(), 3u);
  for (int i = 0; i < 20000; ++i) g.setTextMatrix(1, 1, "n" + std::to_string(i));
  EXPECT_LE(g.distinctTexts(), 2u * 4 + 4096 + 1);
  EXPECT_EQ(texts(g), (Rows{{"a", "b"}, {"a", "n19999"}}));
  EXPECT_EQ(g.textId("a"), g.textId("a"));
  // Fewer cells: what they held goes with the next size change once it outnumbers them.
  for (int i = 0; i < 5000; ++i) g.setTextMatrix(0, 1, "m" + std::to_string(i));
  g.setRows(1);
  g.setCols(1);
  EXPECT_LE(g.distinctTexts(), 2u * 1 + 4096);
  EXPECT_EQ(texts(g), (Rows{{"a"}}));
  g.clear();
  EXPECT_EQ(g.distinctTexts(), 0u);
  g.setTextMatrix(0, 0, "x");
  g.clearTexts();
  EXPECT_EQ(g.distinctTexts(), 0u);
  EXPECT_EQ(g.textMatrix(0, 0), "");
}

TEST(Grid, LargeGridsTakeWholeBlockFormats) {
  Grid g;
  g.setRows(3500);
  g.setCols(69);
  g.setCellBackColor(1, 3, 3499, 9, rgb(153, 51, 102));
  g.setCellBackColor(1, 17, 3499, 23, rgb(153, 51, 102));
  g.setCellFontBold(0, 0, 0, 68, true);
  EXPECT_EQ(g.cellBackColor(3499, 9), rgb(153, 51, 102));
  EXPECT_EQ(g.cellBackColor(3499, 10), g.backColor());
  EXPECT_TRUE(g.cellFontBold(0, 68));

  Grid wide;
  wide.setRows(3);
  wide.setCols(5459);
  wide.setTextMatrix(2, 5458, "x");
  wide.setCellForeColor(2, 5458, rgb(0, 0, 250));
  EXPECT_EQ(wide.textMatrix(2, 5458), "x");
  EXPECT_EQ(wide.cellForeColor(2, 5458), rgb(0, 0, 250));
  EXPECT_EQ(wide.cellForeColor(2, 5457), wide.foreColor());
}

// ---- merging

struct MergeCase {
  const char* name;
  Rows texts;
  int fixedRows, fixedCols;
  MergeMode mode;
  std::vector<int> mergeRows, mergeCols;
  int r, c;
  CellRange expected;
};

TEST(Grid, MergedRanges) {
  // The banker header: group captions over their columns in row 0, column headers in row 1.
  const Rows banker = {{"开奖号码区", "开奖号码区", "第一组胆码", "第一组胆码", "第一组胆码", ""},
                       {"期号", "开奖号码", "1", "2", "命中", ""},
                       {"03001", "1", "1", "1", "2", "2"}};
  const std::vector<int> allCols = {0, 1, 2, 3, 4, 5};
  const MergeCase cases[] = {
      {"row run", banker, 2, 2, MergeMode::FixedOnly, {0}, allCols, 0, 0, {0, 0, 0, 1}},
      {"row run seen from its end", banker, 2, 2, MergeMode::FixedOnly, {0}, allCols, 0, 4, {0, 2, 0, 4}},
      {"empty cells never merge", banker, 2, 2, MergeMode::FixedOnly, {0}, allCols, 0, 5, {0, 5, 0, 5}},
      {"row without its flag", banker, 2, 2, MergeMode::FixedOnly, {}, allCols, 0, 0, {0, 0, 0, 0}},
      {"equal body cells stay apart in fixed-only mode",
       banker,
       2,
       2,
       MergeMode::FixedOnly,
       {2},
       allCols,
       2,
       2,
       {2, 2, 2, 2}},
      {"a fixed cell keeps apart from an equal body cell",
       banker,
       2,
       2,
       MergeMode::FixedOnly,
       {2},
       allCols,
       2,
       1,
       {2, 1, 2, 1}},
      {"free mode merges body cells too", banker, 2, 2, MergeMode::Free, {2}, allCols, 2, 3, {2, 1, 2, 3}},
      {"merging switched off", banker, 2, 2, MergeMode::Never, {0}, allCols, 0, 0, {0, 0, 0, 0}},
      {"column run",
       {{"期号", "x"}, {"期号", "y"}, {"期号", "z"}},
       2,
       0,
       MergeMode::FixedOnly,
       {},
       {0},
       1,
       0,
       {0, 0, 1, 0}},
      {"column run stops at the body",
       {{"期号", "x"}, {"期号", "y"}, {"期号", "z"}},
       2,
       0,
       MergeMode::FixedOnly,
       {},
       {0},
       2,
       0,
       {2, 0, 2, 0}},
      {"column run needs the column flag",
       {{"期号", "x"}, {"期号", "y"}},
       2,
       0,
       MergeMode::FixedOnly,
       {},
       {1},
       0,
       0,
       {0, 0, 0, 0}},
      {"a row run keeps out of a column run",
       {{"A", "A"}, {"A", "B"}},
       2,
       0,
       MergeMode::FixedOnly,
       {0, 1},
       {0, 1},
       1,
       0,
       {1, 0, 1, 0}},
      {"equal row runs in flagged columns form a block",
       {{"A", "A", "B"}, {"A", "A", "C"}, {"x", "y", "z"}},
       2,
       0,
       MergeMode::FixedOnly,
       {0, 1},
       {0, 1, 2},
       1,
       1,
       {0, 0, 1, 1}},
      {"row runs of different extent stay rows",
       {{"A", "A", "A"}, {"A", "A", "C"}},
       2,
       0,
       MergeMode::FixedOnly,
       {0, 1},
       {0, 1, 2},
       1,
       0,
       {1, 0, 1, 1}},
  };
  for (const auto& k : cases) {
    Grid g;
    fill(g, k.texts);
    g.setFixedRows(k.fixedRows);
    g.setFixedCols(k.fixedCols);
    g.setMergeCells(k.mode);
    for (int r : k.mergeRows) g.setMergeRow(r, true);
    for (int c : k.mergeCols) g.setMergeCol(c, true);
    const CellRange got = g.mergedRange(k.r, k.c);
    EXPECT_EQ(got, k.expected) << k.name << ": got " << got.row1 << "," << got.col1 << "-" << got.row2 << ","
                               << got.col2;
    // Every cell of the block reports the same block.
    for (int r = got.row1; r <= got.row2; ++r)
      for (int c = got.col1; c <= got.col2; ++c) EXPECT_EQ(g.mergedRange(r, c), got) << k.name;
  }
}

// ---- selection

TEST(Grid, SelectionIsNormalisedForTheClip) {
  Grid g;
  fill(g, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  g.Select(2, 2, 1, 0);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.RowSel(), 1);
  EXPECT_EQ(g.ColSel(), 0);
  EXPECT_EQ(g.clip(), "d\te\tf\rg\th\ti");
  CellRange sel;
  ASSERT_TRUE(g.selection(sel));
  EXPECT_EQ(sel, (CellRange{1, 0, 2, 2}));

  // Moving the current cell collapses the selection.
  g.setRow(0);
  EXPECT_EQ(g.clip(), "c");
  g.setColSel(1);
  EXPECT_EQ(g.clip(), "b\tc");
  g.setCol(0);
  EXPECT_EQ(g.clip(), "a");
}

TEST(Grid, SelectionFollowsTheSize) {
  Grid g;
  EXPECT_EQ(g.Row(), -1);
  EXPECT_EQ(g.clip(), "");
  fill(g, {{"h1", "h2"}, {"a", "b"}, {"c", "d"}});
  g.setFixedRows(1);
  // The current cell starts below the headers.
  EXPECT_EQ(g.Row(), 1);
  // Rows set anew: the block chosen before is gone, the first data cell is current.
  g.Select(2, 0, 2, 1);
  g.setRows(2);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(g.clip(), "a");
  g.setRows(0);
  EXPECT_EQ(g.Row(), -1);
  EXPECT_EQ(g.RowSel(), -1);
  CellRange sel;
  EXPECT_FALSE(g.selection(sel));
  EXPECT_EQ(g.clip(), "");
}

TEST(Grid, CurrentCellAndSelectionStayOutOfTheFixedCells) {
  Grid g;
  // Header rows only, as a window lays out its grid before the data: nothing is current.
  g.setRows(2);
  g.setCols(4);
  g.setFixedRows(2);
  g.setFixedCols(1);
  EXPECT_EQ(g.Row(), -1);
  EXPECT_EQ(g.RowSel(), -1);
  CellRange sel;
  EXPECT_FALSE(g.selection(sel));
  EXPECT_EQ(g.clip(), "");
  g.setRow(0);
  g.Select(0, 0, 1, 3);
  EXPECT_EQ(g.Row(), -1) << "a header cannot be chosen";
  // The first data row: the current cell moves to its first data cell.
  g.setRows(5);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  // Cells asked for among the fixed ones move to the nearest data cell.
  g.Select(0, 0, 4, 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_EQ(g.ColSel(), 3);
  g.setRow(1);
  EXPECT_EQ(g.Row(), 2);
  g.setCol(0);
  EXPECT_EQ(g.Col(), 1);
  g.setRowSel(0);
  g.setColSel(0);
  EXPECT_EQ(g.RowSel(), 2);
  EXPECT_EQ(g.ColSel(), 1);
  // More fixed rows or columns push the current cell beyond them; all columns fixed leave none.
  g.Select(2, 1, 3, 2);
  g.setFixedRows(3);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.RowSel(), 3);
  g.setFixedCols(4);
  EXPECT_EQ(g.Col(), -1);
  EXPECT_FALSE(g.selection(sel));
  g.setFixedCols(1);
  EXPECT_EQ(g.Col(), 1);
}

// A table filled anew starts on its first data cell with nothing else selected, however the filling
// moved the current cell to address the cells it wrote; changes that fill nothing anew keep the
// user's block.
TEST(Grid, ARebuiltTableStartsOnItsFirstDataCell) {
  struct Case {
    const char* name;
    std::function<void(Grid&)> change;
    bool rebuilds;
  };
  // The filling of a chart: cleared, laid out, every count cell made current to shade it.
  auto fillAddressingCells = [](Grid& g) {
    Grid::UpdateBatch batch(g);
    g.setRows(12);
    g.clear();
    g.setCols(8);
    g.setFixedCols(2);
    g.setFixedRows(1);
    for (int r = 1; r < 12; ++r)
      for (int c = 2; c < 8; ++c) {
        g.setRow(r);
        g.setCol(c);
        g.setCellBackColor(r, c, rgb(236, 241, 241));
      }
  };
  const Case cases[] = {
      {"rows set, same count", [](Grid& g) { g.setRows(g.rows()); }, true},
      {"fewer rows", [](Grid& g) { g.setRows(8); }, true},
      {"more columns", [](Grid& g) { g.setCols(9); }, true},
      {"cleared", [](Grid& g) { g.clear(); }, true},
      {"texts cleared", [](Grid& g) { g.clearTexts(); }, true},
      {"a chart filled anew, addressing its cells", fillAddressingCells, true},
      {"a cell written", [](Grid& g) { g.setTextMatrix(5, 5, "07"); }, false},
      {"a block coloured", [](Grid& g) { g.setCellBackColor(1, 2, 11, 7, rgb(1, 2, 3)); }, false},
      {"a column hidden", [](Grid& g) { g.setColHidden(6, true); }, false},
      {"a row taller", [](Grid& g) { g.setRowHeight(3, 450); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Grid g;
    g.setRows(12);
    g.setCols(8);
    g.setFixedRows(1);
    g.setFixedCols(2);
    unsigned told = 0;
    g.onChange = [&](unsigned what) { told |= what; };
    g.Select(9, 5, 11, 7);
    told = 0;
    k.change(g);
    CellRange sel;
    ASSERT_TRUE(g.selection(sel));
    if (k.rebuilds) {
      EXPECT_EQ(sel, (CellRange{1, 2, 1, 2}));
      EXPECT_EQ(g.Row(), 1);
      EXPECT_EQ(g.Col(), 2);
      EXPECT_TRUE(told & Grid::Rebuilt);
      EXPECT_TRUE(told & Grid::SelectionChanged);
    } else {
      EXPECT_EQ(sel, (CellRange{9, 5, 11, 7}));
      EXPECT_FALSE(told & Grid::Rebuilt);
    }
  }
}

TEST(Grid, ARebuiltTableStartsBesideItsHiddenColumnsAndWithoutDataRowsOnNone) {
  Grid g;
  g.setRows(6);
  g.setCols(8);
  g.setFixedRows(1);
  g.setFixedCols(2);
  g.setColHidden(2, true);
  g.setColHidden(3, true);
  g.Select(4, 6, 5, 7);
  g.setRows(6);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 4) << "the first column that shows";
  EXPECT_EQ(g.ColSel(), 4);
  // Every free column hidden: the first free one all the same.
  for (int c = 4; c < 8; ++c) g.setColHidden(c, true);
  g.clear();
  EXPECT_EQ(g.Col(), 2);
  // Headers only: nothing current.
  g.setRows(1);
  EXPECT_EQ(g.Row(), -1);
  CellRange sel;
  EXPECT_FALSE(g.selection(sel));
  EXPECT_EQ(g.clip(), "");
}

// ---- notification

TEST(Grid, ChangesNotifyOnceOrOncePerBatch) {
  Grid g;
  std::vector<unsigned> calls;
  g.onChange = [&](unsigned what) { calls.push_back(what); };
  g.setRows(2);
  g.setCols(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0] & Grid::LayoutChanged);

  calls.clear();
  const auto before = g.revision();
  {
    Grid::UpdateBatch outer(g);
    for (int i = 0; i < 1000; ++i) g.setTextMatrix(i % 2, (i / 2) % 2, std::to_string(i));
    {
      Grid::UpdateBatch inner(g);
      g.setCellBackColor(0, 0, rgb(1, 1, 1));
    }
    EXPECT_TRUE(calls.empty());
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], unsigned{Grid::TextChanged | Grid::FormatChanged});
  EXPECT_GT(g.revision(), before);

  // A batch without changes says nothing.
  calls.clear();
  g.beginUpdate();
  g.endUpdate();
  EXPECT_TRUE(calls.empty());
}

TEST(Rgb, PacksRedGreenBlue) {
  static_assert(rgb(215, 133, 110) == 0xD7856E);
  EXPECT_EQ(rgbRed(0xD7856E), 215);
  EXPECT_EQ(rgbGreen(0xD7856E), 133);
  EXPECT_EQ(rgbBlue(0xD7856E), 110);
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

TEST(Grid, TellsWhenAMergingCellsTextChanges) {
  Grid g;
  g.setRows(3);
  g.setCols(3);
  g.setFixedRows(1);
  unsigned last = 0;
  g.onChange = [&](unsigned what) { last = what; };
  g.setTextMatrix(0, 1, "a");
  EXPECT_FALSE(last & Grid::MergeTextChanged) << "merging is off";
  g.setMergeCells(MergeMode::FixedOnly);
  g.setTextMatrix(2, 1, "b");
  EXPECT_FALSE(last & Grid::MergeTextChanged) << "a data cell never merges in fixed-only mode";
  g.setTextMatrix(0, 2, "a");
  EXPECT_TRUE(last & Grid::MergeTextChanged);
  g.setMergeCells(MergeMode::Free);
  g.setTextMatrix(2, 2, "b");
  EXPECT_TRUE(last & Grid::MergeTextChanged);
  g.clearTexts();
  EXPECT_TRUE(last & Grid::MergeTextChanged);
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

TEST(Grid, AllRowsOrColumnsAtOnce) {
  Grid g;
  g.setRows(4);
  g.setCols(3);
  g.setRowHeight(Grid::kAll, 250);
  g.setColWidth(Grid::kAll, 550);
  g.setColAlignment(Grid::kAll, GridAlign::CenterCenter);
  g.setColWidth(1, 1800);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.rowHeight(r), 250);
  EXPECT_EQ(g.colWidth(0), 550);
  EXPECT_EQ(g.colWidth(1), 1800);
  EXPECT_EQ(g.colAlignment(2), GridAlign::CenterCenter);
  g.setRowHeight(-2, 999);
  EXPECT_EQ(g.rowHeight(0), 250) << "other negative indexes do nothing";
}

// ---- rebuilds where few columns are free

// After a rebuild the current cell goes to the first free column that shows, else the first free one;
// a grid whose columns are all fixed has no current cell.
TEST(GridRebuildFewFreeColumns, TheCurrentCellGoesToTheFirstShownFreeColumn) {
  const struct {
    const char* name;
    int cols, fixedCols;
    std::vector<int> hidden;
    int col;  // expected current column, -1 for none
  } cases[] = {
      {"one free column", 3, 2, {}, 2},
      {"one free column, hidden", 3, 2, {2}, 2},
      {"every free column hidden", 6, 2, {2, 3, 4, 5}, 2},
      {"every column hidden", 6, 2, {0, 1, 2, 3, 4, 5}, 2},
      {"only the last free column shows", 8, 2, {2, 3, 4, 5, 6}, 7},
      {"only the first free column shows", 8, 2, {3, 4, 5, 6, 7}, 2},
      {"a hidden fixed column is no free one", 4, 1, {0}, 1},
      {"no fixed columns, the first hidden", 4, 0, {0}, 1},
      {"no fixed columns, all hidden", 4, 0, {0, 1, 2, 3}, 0},
      {"one column, fixed", 1, 1, {}, -1},
      {"fixed columns are all columns", 5, 5, {}, -1},
      {"fixed columns are all columns, some hidden", 5, 5, {1, 3}, -1},
  };
  const struct {
    const char* name;
    std::function<void(Grid&)> rebuild;
  } rebuilds[] = {
      {"rows set", [](Grid& g) { g.setRows(g.rows()); }},
      {"columns set", [](Grid& g) { g.setCols(g.cols()); }},
      {"cleared", [](Grid& g) { g.clear(); }},
      {"texts cleared", [](Grid& g) { g.clearTexts(); }},
  };
  for (const auto& k : cases)
    for (const auto& b : rebuilds) {
      SCOPED_TRACE(std::string(k.name) + ", " + b.name);
      Grid g;
      g.setRows(5);
      g.setCols(k.cols);
      g.setFixedRows(1);
      g.setFixedCols(k.fixedCols);
      for (int c : k.hidden) g.setColHidden(c, true);
      g.Select(4, k.cols - 1, 4, k.cols - 1);
      b.rebuild(g);
      EXPECT_EQ(g.Col(), k.col);
      EXPECT_EQ(g.ColSel(), k.col);
      CellRange sel;
      if (k.col < 0) {
        EXPECT_FALSE(g.selection(sel));
        EXPECT_EQ(g.clip(), "");
      } else {
        EXPECT_EQ(g.Row(), 1);
        ASSERT_TRUE(g.selection(sel));
        EXPECT_EQ(sel, (CellRange{1, k.col, 1, k.col}));
      }
    }
}

// A column shown or hidden after the rebuild moves nothing; the next rebuild takes the new layout.
TEST(GridRebuildFewFreeColumns, HidingAfterTheRebuildWaitsForTheNext) {
  Grid g;
  g.setRows(3);
  g.setCols(4);
  g.setFixedRows(1);
  g.setFixedCols(2);
  g.setColHidden(2, true);
  g.clear();
  ASSERT_EQ(g.Col(), 3);
  g.setColHidden(2, false);
  g.setColHidden(3, true);
  EXPECT_EQ(g.Col(), 3);
  g.clear();
  EXPECT_EQ(g.Col(), 2);
  // Fixing the last free column leaves none.
  g.setFixedCols(4);
  g.clear();
  EXPECT_EQ(g.Col(), -1);
  g.setFixedCols(3);
  g.clear();
  EXPECT_EQ(g.Col(), 3) << "hidden, but the only free column";
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

// ---- the text store: handles, rows written by handle, unused texts dropped

// The grid as plain tables of texts and formats, edited alongside it.
struct ShadowGrid {
  Rows texts;
  std::vector<std::vector<CellFormat>> formats;
  int cols = 0;

  int rows() const { return static_cast<int>(texts.size()); }
  bool contains(int r, int c) const { return r >= 0 && r < rows() && c >= 0 && c < cols; }
  void setRows(int n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    texts.resize(size, std::vector<std::string>(static_cast<std::size_t>(cols)));
    formats.resize(size, std::vector<CellFormat>(static_cast<std::size_t>(cols)));
  }
  void setCols(int n) {
    cols = std::max(n, 0);
    for (auto& row : texts) row.resize(static_cast<std::size_t>(cols));
    for (auto& row : formats) row.resize(static_cast<std::size_t>(cols));
  }
  std::string& text(int r, int c) { return texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
  CellFormat& format(int r, int c) {
    return formats[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  void setRowCells(int r, int c, const std::vector<std::string>& ts, const std::vector<CellFormat>& fs) {
    if (!contains(r, c)) return;
    for (std::size_t i = 0; i < ts.size() && contains(r, c + static_cast<int>(i)); ++i)
      text(r, c + static_cast<int>(i)) = ts[i];
    for (std::size_t i = 0; i < fs.size() && contains(r, c + static_cast<int>(i)); ++i)
      format(r, c + static_cast<int>(i)) = fs[i];
  }
  void setBackColor(int r1, int c1, int r2, int c2, Rgb color) {
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
      for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
        if (contains(r, c)) format(r, c).backColor = color;
  }
  void clear(bool formatsToo) {
    for (auto& row : texts) std::fill(row.begin(), row.end(), std::string());
    if (formatsToo)
      for (auto& row : formats) std::fill(row.begin(), row.end(), CellFormat{});
  }
  std::size_t distinctTextsShown() const {
    std::set<std::string> shown;
    for (const auto& row : texts) shown.insert(row.begin(), row.end());
    shown.erase("");
    return shown.size();
  }
};

::testing::AssertionResult readsLike(const Grid& g, ShadowGrid& s) {
  if (g.rows() != s.rows() || g.cols() != s.cols)
    return ::testing::AssertionFailure()
           << "size " << g.rows() << "x" << g.cols() << " instead of " << s.rows() << "x" << s.cols;
  for (int r = -1; r <= s.rows(); ++r)
    for (int c = -1; c <= s.cols; ++c) {
      const bool in = s.contains(r, c);
      const std::string want = in ? s.text(r, c) : "";
      if (g.textMatrix(r, c) != want)
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " reads \"" << g.textMatrix(r, c)
                                             << "\" instead of \"" << want << "\"";
      if (!(g.cellFormat(r, c) == (in ? s.format(r, c) : CellFormat{})))
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " has another format";
    }
  return ::testing::AssertionSuccess();
}

// Random edits of a small grid: writes of many new texts, so that the unused ones are dropped again and
// again, rows by handle (handles taken before a few rows are written), block colours, size changes by
// rows or by columns alone, clearing. After every edit the grid reads like the plain tables.
TEST(GridTextStore, ReadsLikePlainTablesThroughRandomEdits) {
  const std::vector<std::string> few{"", "a", "b", "二", "0", "1"};
  const std::vector<CellFormat> looks{{}, {.backColor = 1}, {.backColor = 2, .bold = true}, {.bold = false}};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) { return static_cast<int>(rng() % n); };
    // An index below n, now and then one just outside.
    auto at = [&](int n) {
      return pick(8) > 0 && n > 0 ? pick(static_cast<std::size_t>(n)) : pick(2) == 0 ? -1 : n;
    };
    int fresh = 0;
    auto newText = [&] { return "n" + std::to_string(fresh++); };
    Grid g;
    ShadowGrid s;
    int droppedOnWrite = 0, droppedOnResize = 0;
    for (int step = 0; step < 200000; ++step) {
      const std::size_t known = g.distinctTexts();
      const int op = pick(100000);
      const int r = at(s.rows()), c = at(s.cols);
      std::string what;
      bool resized = false;
      if (op < 50000) {
        const std::string t = pick(5) < 4 ? newText() : few[static_cast<std::size_t>(pick(few.size()))];
        g.setTextMatrix(r, c, t);
        if (s.contains(r, c)) s.text(r, c) = t;
        what = "text \"" + t + "\" at " + std::to_string(r) + "," + std::to_string(c);
      } else if (op < 70000) {
        std::vector<std::string> ts(static_cast<std::size_t>(pick(static_cast<std::size_t>(s.cols + 3))));
        std::vector<CellFormat> fs(
            pick(3) == 0 ? 0 : static_cast<std::size_t>(pick(static_cast<std::size_t>(s.cols + 3))));
        std::vector<Grid::TextId> textIds;
        std::vector<Grid::FormatId> formatIds;
        for (auto& t : ts) {
          t = pick(4) == 0 ? newText() : few[static_cast<std::size_t>(pick(few.size()))];
          textIds.push_back(g.textId(t));
        }
        for (auto& f : fs) {
          f = looks[static_cast<std::size_t>(pick(looks.size()))];
          formatIds.push_back(g.formatId(f));
        }
        for (int k = 1 + pick(3), row = r; k > 0; --k, row = at(s.rows())) {
          g.setRowCells(row, c, textIds, formatIds);
          s.setRowCells(row, c, ts, fs);
        }
        what = std::to_string(ts.size()) + " texts and " + std::to_string(fs.size()) +
               " formats by handle from column " + std::to_string(c);
      } else if (op < 98500) {
        const int r2 = at(s.rows()), c2 = at(s.cols);
        const Rgb color = static_cast<Rgb>(pick(3));
        g.setCellBackColor(r, c, r2, c2, color);
        s.setBackColor(r, c, r2, c2, color);
        what = "block colour";
      } else if (op < 99250) {
        const int n = pick(8);
        g.setCols(n);
        s.setCols(n);
        what = "columns set to " + std::to_string(n);
        resized = true;
      } else if (op < 99998) {
        const int n = pick(8);
        g.setRows(n);
        s.setRows(n);
        what = "rows set to " + std::to_string(n);
        resized = true;
      } else {
        const bool formatsToo = op == 99999;
        formatsToo ? g.clear() : g.clearTexts();
        s.clear(formatsToo);
        what = formatsToo ? "cleared" : "texts cleared";
      }
      SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
      // Every text shown is kept (checked first: a cell whose text went cannot be read).
      if (g.distinctTexts() < known && what.find("clear") == std::string::npos) {
        // Unused texts were dropped: exactly those shown are left.
        ++(resized ? droppedOnResize : droppedOnWrite);
        ASSERT_EQ(g.distinctTexts(), s.distinctTextsShown());
      }
      ASSERT_GE(g.distinctTexts(), s.distinctTextsShown());
      // A text shown is found again, not added a second time.
      if (s.contains(r, c) && !s.text(r, c).empty()) {
        const std::size_t before = g.distinctTexts();
        g.textId(s.text(r, c));
        ASSERT_EQ(g.distinctTexts(), before) << "\"" << s.text(r, c) << "\" is not kept once";
      }
      ASSERT_TRUE(readsLike(g, s));
    }
    // The rare paths were taken: unused texts dropped on a write and on a size change.
    EXPECT_GE(droppedOnWrite, 5);
    EXPECT_GE(droppedOnResize, 2);
  }
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

// A row written by handle from a middle column: the cells from there on, cut at the last column.
TEST(GridTextStore, RowsByHandleFromAMiddleColumn) {
  const struct {
    const char* name;
    bool written;  // the row held texts and formats before
    int col, texts, formats;
    std::vector<std::string> row;
    std::vector<bool> marked;  // cells of the format written
  } cases[] = {
      {"two cells inside", true, 1, 2, 1, {"p", "A", "B", "s", "t"}, {false, true, false, false, false}},
      {"up to the last column", true, 2, 3, 3, {"p", "q", "A", "B", "C"}, {false, false, true, true, true}},
      {"past the last column", true, 3, 4, 5, {"p", "q", "r", "A", "B"}, {false, false, false, true, true}},
      {"the last column alone", true, 4, 1, 2, {"p", "q", "r", "s", "A"}, {false, false, false, false, true}},
      {"no texts, formats only", true, 1, 0, 2, {"p", "q", "r", "s", "t"}, {false, true, true, false, false}},
      {"nothing", true, 2, 0, 0, {"p", "q", "r", "s", "t"}, {false, false, false, false, false}},
      {"a row never written", false, 3, 5, 1, {"", "", "", "A", "B"}, {false, false, false, true, false}},
      {"a row never written, formats only",
       false,
       2,
       0,
       9,
       {"", "", "", "", ""},
       {false, false, true, true, true}},
  };
  const Rgb mark = 0x00FF00;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Grid g;
    fill(g, {{"", "", "", "", ""}, {"p", "q", "r", "s", "t"}});
    if (k.written) g.setCellBackColor(1, 0, 1, 4, rgb(1, 2, 3));
    const Rgb unmarked = k.written ? rgb(1, 2, 3) : g.backColor();
    if (!k.written) g.clear();
    const std::vector<Grid::TextId> all{g.textId("A"), g.textId("B"), g.textId("C"), g.textId("D"),
                                        g.textId("E")};
    const std::vector<Grid::FormatId> looks(static_cast<std::size_t>(k.formats),
                                            g.formatId({.backColor = mark}));
    g.setRowCells(1, k.col, std::span(all).first(static_cast<std::size_t>(k.texts)), looks);
    ASSERT_EQ(k.marked.size(), 5u);
    EXPECT_EQ(texts(g), (Rows{{"", "", "", "", ""}, k.row}));
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(g.cellBackColor(1, c), k.marked[static_cast<std::size_t>(c)] ? mark : unmarked) << c;
      EXPECT_EQ(g.cellBackColor(0, c), g.backColor()) << "the row above, " << c;
    }
  }
}

// Texts no cell holds go once the texts number more than twice the cells and 4096 more, the empty one
// included: one cell keeps 4097 texts and drops all but its own with the 4098th.
TEST(GridTextStore, UnusedTextsGoAtTheLimit) {
  const struct {
    int rows, cols;
    std::size_t kept;  // the most texts kept
  } cases[] = {{1, 1, 4097}, {2, 3, 4107}, {3, 5, 4125}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.rows) + "x" + std::to_string(k.cols));
    Grid g;
    Rows shown(static_cast<std::size_t>(k.rows));
    for (int r = 0; r < k.rows; ++r)
      for (int c = 0; c < k.cols; ++c)
        shown[static_cast<std::size_t>(r)].push_back(std::to_string(r * k.cols + c));
    fill(g, shown);
    const std::size_t cells = static_cast<std::size_t>(k.rows * k.cols);
    ASSERT_EQ(g.distinctTexts(), cells);
    // The last cell takes new texts until all but one more are kept.
    for (std::size_t i = 0; g.distinctTexts() < k.kept; ++i) {
      shown.back().back() = "n" + std::to_string(i);
      g.setTextMatrix(k.rows - 1, k.cols - 1, shown.back().back());
      ASSERT_LE(g.distinctTexts(), k.kept) << "dropped before the limit";
      ASSERT_GT(g.distinctTexts(), cells) << "dropped before the limit";
    }
    ASSERT_EQ(texts(g), shown);
    // The same text again keeps all; a new one in any cell drops those no cell holds.
    g.setTextMatrix(0, 0, "0");
    ASSERT_EQ(g.distinctTexts(), k.kept);
    shown[0][0] = "new";
    g.setTextMatrix(0, 0, "new");
    ASSERT_EQ(g.distinctTexts(), cells);
    g.textId("new");
    ASSERT_EQ(g.distinctTexts(), cells) << "the text written last is kept";
    EXPECT_EQ(texts(g), shown);
  }
}

// A size change drops the texts no remaining cell holds once they pass the limit of the cells left.
TEST(GridTextStore, SizeChangesDropUnusedTextsPastTheLimitOfTheCellsLeft) {
  const struct {
    const char* name;
    std::function<void(Grid&)> resize;
    Rows left;
  } cases[] = {
      {"columns alone, fewer", [](Grid& g) { g.setCols(2); }, {{"0", "1"}, {"3", "4"}}},
      {"rows alone, fewer", [](Grid& g) { g.setRows(1); }, {{"0", "1", "2"}}},
      {"columns, the same count", [](Grid& g) { g.setCols(3); }, {}},
      {"rows, more", [](Grid& g) { g.setRows(3); }, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Grid g;
    fill(g, {{"0", "1", "2"}, {"3", "4", "5"}});
    // 4107 texts: the most that 2 x 3 cells keep, more than 2 x 2 cells keep.
    for (int i = 0; g.distinctTexts() < 4107; ++i) {
      g.setTextMatrix(1, 2, "n" + std::to_string(i));
      ASSERT_GT(g.distinctTexts(), 6u) << "dropped before the limit";
    }
    g.setTextMatrix(1, 2, "5");
    ASSERT_EQ(g.distinctTexts(), 4107u);
    k.resize(g);
    if (k.left.empty()) {
      EXPECT_EQ(g.distinctTexts(), 4107u) << "nothing dropped";
      continue;
    }
    EXPECT_EQ(texts(g), k.left);
    const std::size_t kept = k.left.size() * k.left[0].size();  // one distinct text a cell
    EXPECT_EQ(g.distinctTexts(), kept);
    // Grown again: the cells cut off come back empty, and their texts as new ones.
    g.setRows(2);
    g.setCols(3);
    EXPECT_EQ(g.textMatrix(1, 2), "");
    EXPECT_EQ(g.distinctTexts(), kept);
    g.textId("5");
    EXPECT_EQ(g.distinctTexts(), kept + 1);
  }
}

// Handles hold while the grid takes texts by handle only, however many new ones it is asked for; a new
// text written cell by cell then drops the unused texts and keeps what the rows show.
TEST(GridTextStore, HandlesHoldUntilATextIsWrittenCellByCell) {
  Grid g;
  fill(g, {{"a", "b"}, {"c", "d"}});
  const Grid::TextId early = g.textId("early");
  const Grid::FormatId bold = g.formatId({.bold = true});
  std::vector<Grid::TextId> many;
  for (int i = 0; i < 9000; ++i) many.push_back(g.textId("m" + std::to_string(i)));
  ASSERT_EQ(g.distinctTexts(), 4u + 1 + 9000);
  const Grid::TextId row0[] = {early, many[8999]}, row1[] = {many[0]};
  const Grid::FormatId looks[] = {bold};
  g.setRowCells(0, 0, row0, looks);
  g.setRowCells(1, 1, row1);
  EXPECT_EQ(texts(g), (Rows{{"early", "m8999"}, {"c", "m0"}}));
  g.setTextMatrix(1, 0, "e");
  EXPECT_EQ(texts(g), (Rows{{"early", "m8999"}, {"e", "m0"}}));
  EXPECT_EQ(g.distinctTexts(), 4u);
  EXPECT_TRUE(g.cellFontBold(0, 0));
  EXPECT_FALSE(g.cellFontBold(0, 1));
}

// A row by handle tells what it changed: formats only when given, merge texts as the cells may merge;
// a row outside the grid tells nothing.
TEST(GridTextStore, RowsByHandleTellWhatChanged) {
  const struct {
    const char* name;
    MergeMode mode;
    int r, c;
    bool withFormats;
    unsigned told;
  } cases[] = {
      {"texts", MergeMode::Never, 2, 1, false, Grid::TextChanged},
      {"texts and formats", MergeMode::Never, 2, 1, true, Grid::TextChanged | Grid::FormatChanged},
      {"free merging", MergeMode::Free, 2, 1, false, Grid::TextChanged | Grid::MergeTextChanged},
      {"fixed-only merging, a fixed row", MergeMode::FixedOnly, 0, 1, false,
       Grid::TextChanged | Grid::MergeTextChanged},
      {"fixed-only merging, from a fixed column", MergeMode::FixedOnly, 2, 0, false,
       Grid::TextChanged | Grid::MergeTextChanged},
      {"fixed-only merging, data cells", MergeMode::FixedOnly, 2, 1, true,
       Grid::TextChanged | Grid::FormatChanged},
      {"from the column past the last", MergeMode::Free, 2, 3, true, 0},
      {"the row past the last", MergeMode::Free, 3, 0, true, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Grid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMergeCells(k.mode);
    const Grid::TextId texts[] = {g.textId("7")};
    const Grid::FormatId formats[] = {g.formatId({.bold = true})};
    unsigned told = 0;
    g.onChange = [&](unsigned what) { told |= what; };
    g.setRowCells(
        k.r, k.c, texts,
        k.withFormats ? std::span<const Grid::FormatId>(formats) : std::span<const Grid::FormatId>());
    EXPECT_EQ(told, k.told);
  }
}

// Clearing drops the formats with the texts: their handles are given anew and read as given.
TEST(GridTextStore, FormatsAfterClearingAreGivenAnew) {
  Grid g;
  fill(g, {{"a", "b"}});
  g.setCellBackColor(0, 0, rgb(1, 2, 3));
  g.formatId({.bold = true});
  g.clear();
  const Grid::FormatId bold[] = {g.formatId({.bold = true})};
  EXPECT_EQ(bold[0], 1u);
  g.setRowCells(0, 0, {}, bold);
  g.setCellBackColor(0, 1, rgb(4, 5, 6));
  EXPECT_TRUE(g.cellFontBold(0, 0));
  EXPECT_EQ(g.cellBackColor(0, 0), g.backColor());
  EXPECT_FALSE(g.cellFontBold(0, 1));
  EXPECT_EQ(g.cellBackColor(0, 1), rgb(4, 5, 6));
}

// A handle up to the last one given is written; one past it is refused before any cell changes.
TEST(GridTextStore, HandlesAtTheirBorders) {
  struct Case {
    const char* name;
    std::vector<int> texts, formats;  // handles, counted from the last one given: 0 is it, 1 one past it
    bool fromLast;                    // false: the handles as they are (0 = empty text, plain format)
    bool refused;
    std::vector<std::string> row;
    Rgb back;  // of cell (0, 1)
  };
  const Rgb before = 0x654321, given = 0x123456, plain = 0xFFFFFF;
  const Case cases[] = {
      {"the last text handle", {0}, {}, true, false, {"p", "z", "r"}, before},
      {"one past the last text handle", {1}, {}, true, true, {"p", "q", "r"}, before},
      {"the last text handle, then one past it", {0, 1}, {}, true, true, {"p", "q", "r"}, before},
      {"the empty text empties cells", {0, 0}, {}, false, false, {"p", "", ""}, before},
      {"the last format handle", {}, {0}, true, false, {"p", "q", "r"}, given},
      {"one past the last format handle", {0}, {1}, true, true, {"p", "q", "r"}, before},
      {"the plain format undoes a cell's", {}, {0}, false, false, {"p", "q", "r"}, plain},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Grid g;
    fill(g, {{"p", "q", "r"}});
    g.setCellBackColor(0, 1, 0, 2, before);
    ASSERT_EQ(g.textId("z"), 4u);
    ASSERT_EQ(g.formatId({.backColor = before}), 1u);
    ASSERT_EQ(g.formatId({.backColor = given}), 2u);
    const auto lastText = static_cast<int>(g.distinctTexts()), lastFormat = 2;
    std::vector<Grid::TextId> textHandles;
    std::vector<Grid::FormatId> formatHandles;
    for (int t : k.texts) textHandles.push_back(static_cast<Grid::TextId>(k.fromLast ? lastText + t : t));
    for (int f : k.formats)
      formatHandles.push_back(static_cast<Grid::FormatId>(k.fromLast ? lastFormat + f : f));
    if (k.refused) {
      EXPECT_THROW(g.setRowCells(0, 1, textHandles, formatHandles), std::out_of_range);
    } else {
      g.setRowCells(0, 1, textHandles, formatHandles);
    }
    EXPECT_EQ(texts(g), Rows{k.row});
    EXPECT_EQ(g.cellBackColor(0, 1), k.back);
    EXPECT_EQ(g.cellBackColor(0, 2), before) << "past the handles given";
  }
}

}  // namespace
}  // namespace ssq
