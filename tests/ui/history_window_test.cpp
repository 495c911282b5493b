/*
 * Tests that the draw-history window opens from the main menu as a single window and that its
 * query fills the grid, then that a GridView follows its Grid in both directions (shape, merged
 * fixed cells, hidden columns, widths and selection) and that the two may be destroyed in either
 * order. Each test builds its own database or grid, so no state carries from one test to the next.
 */
#include "ui/history_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <memory>

#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

// With sixty generated draws, the start combo shows draws[10], so indices 10 through 59 give 60 -
// 10 = 50 draws; the grid then holds those fifty rows under one header row, which makes 51.
TEST(frmHistory, OpensFromMenuOnceAndQueryFillsGrid) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::GenerateDraws(60);
  testing::InsertDraws(draws);
  frmMain main;
  main.trigger("m_hostory");
  frmHistory* w = findWindow<frmHistory>();
  ASSERT_NE(w, nullptr);
  main.trigger("m_hostory");
  EXPECT_EQ(findWindow<frmHistory>(), w) << "one instance";
  EXPECT_EQ(w->windowTitle(), " 开奖历史数据");
  // Until Command1 runs the query, the grid has no rows and the title has no count.
  EXPECT_EQ(w->grid.rows(), 0);
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[10].kjqh)) << "the 50 newest";
  w->Command1->click();
  EXPECT_EQ(w->windowTitle(), " 开奖历史数据__共50期开奖数据");
  ASSERT_EQ(w->vs1->model()->rowCount(), 51);
  EXPECT_EQ(w->vs1->model()->index(1, 0).data().toString(), QString::number(draws[10].kjqh));
  EXPECT_EQ(w->vs1->model()->index(0, 1).data().toString(), "开奖号码");
  EXPECT_TRUE(d.boxes.empty());
  w->close();
}

// All changes are made inside one UpdateBatch scope, and the checks read the view only after that
// scope has ended.
TEST(GridView, FollowsTheGridAndItsSelection) {
  Grid g;
  GridView v(g);
  v.resize(400, 300);
  v.show();
  {
    Grid::UpdateBatch b(g);
    g.setRows(5);
    g.setCols(4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMergeCells(MergeMode::FixedOnly);
    g.setMergeRow(0, true);
    g.setTextMatrix(0, 1, "红球");
    g.setTextMatrix(0, 2, "红球");
    g.setTextMatrix(2, 2, "07");
    g.setColHidden(3, true);
    g.setColWidth(1, 1500);
  }
  EXPECT_EQ(v.model()->rowCount(), 5);
  // Row 0 may merge and the mode is FixedOnly, so the equal header texts at (0,1) and (0,2) become
  // one cell two columns wide.
  EXPECT_EQ(v.columnSpan(0, 1), 2) << "equal fixed cells merge";
  EXPECT_TRUE(v.isColumnHidden(3));
  // 1500 twips are 100 pixels of 宋体, 16 of its digits: as many of the font in use.
  EXPECT_GE(v.columnWidth(1), 100);
  const QFont font = v.model()->index(1, 1).data(Qt::FontRole).value<QFont>();
  EXPECT_GE(v.columnWidth(1), QFontMetrics(font).horizontalAdvance(QString(16, '0')));
  g.Select(2, 2, 3, 2);
  EXPECT_TRUE(v.selectionModel()->isSelected(v.model()->index(3, 2)));
  // A selection made in the view is written back to the Grid, so RowSel and ColSel follow it.
  v.selectionModel()->select(v.model()->index(4, 1), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_EQ(g.ColSel(), 1);
  g.setRows(0);
  EXPECT_EQ(v.model()->rowCount(), 0);
}

// The test passes if neither destruction order crashes: first the view goes before the grid, then
// the grid goes before the view.
TEST(GridView, GridAndViewMayDieInEitherOrder) {
  auto g = std::make_unique<Grid>();
  auto v = std::make_unique<GridView>(*g);
  v.reset();
  g->setRows(3);  // no view left to follow
  EXPECT_EQ(g->rows(), 3);

  auto v2 = std::make_unique<GridView>(*g);
  g.reset();  // a window's members die before its child widgets
  v2.reset();
}

}  // namespace
}  // namespace ssq
