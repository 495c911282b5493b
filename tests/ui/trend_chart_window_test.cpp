/*
 * Tests the trend-chart window: opening from the menu with its default lists, and an analysis
 * compared cell by cell, in text and format, with FillTrendGrid's output. It also covers the
 * column menu and pre-selection marking on the grid, how a new analysis resets the selection and
 * the scroll position, and export. Each test starts from 80 generated draws, and TearDown deletes
 * any window still open so the next test's findWindow starts empty.
 */
#include "ui/trend_chart_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "charts/trend_chart.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using testing::chooseBlock;
using testing::scrollToEnd;
using testing::selectedCells;

class TrendChartWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    draws = testing::GenerateDraws(80);
    testing::InsertDraws(draws);
  }
  void TearDown() override {
    if (frmZST* w = findWindow<frmZST>()) delete w;
  }
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<testing::Draw> draws;
};

TEST_F(TrendChartWindow, MenuOpensOneWindowWithItsLists) {
  frmMain main;
  EXPECT_EQ(main.menuItem("m_zst_cg")->text(), "常规走势图");
  main.trigger("m_zst_cg");
  frmZST* w = findWindow<frmZST>();
  ASSERT_NE(w, nullptr);
  main.trigger("m_zst_cg");
  EXPECT_EQ(findWindow<frmZST>(), w) << "one instance";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), " 走势图分析");
  EXPECT_EQ(w->Frame1->title(), "分析条件");
  EXPECT_EQ(w->Frame2->title(), "走势图结果");
  EXPECT_EQ(w->Command1->text(), "分析");
  EXPECT_EQ(w->Command2->text(), "导出");
  EXPECT_EQ(w->cboEdate->currentText(), QString::number(draws.back().kjqh));
  // With 80 draws, draws[30] is the 50th newest, so the default range is 50 draws.
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[30].kjqh)) << "the 50th newest";
  ASSERT_EQ(w->cboZtype->count(), 8);
  EXPECT_EQ(w->cboZtype->itemText(7), "同星期走势图");
  EXPECT_EQ(w->cboZtype->currentText(), "红球基本走势图");
  EXPECT_EQ(w->grid.rows(), 0);
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(TrendChartWindow, AnalysisShowsWhatTheCoreComputed) {
  frmZST w;
  w.cboZtype->setCurrentIndex(3);
  EXPECT_EQ(w.chartType(), 3);
  w.Command1->click();
  TrendChart chart;
  ASSERT_TRUE(LoadTrendChart(std::to_string(draws[30].kjqh), std::to_string(draws.back().kjqh), 3, chart));
  Grid expected;
  // FillTrendGrid returns the pre-selection row list, which the window must hold as well.
  const std::string presel = FillTrendGrid(chart, expected);
  EXPECT_EQ(w.PreselRows, presel);
  EXPECT_EQ(w.Frame2->title().toStdString(), TrendResultCaption(static_cast<int>(chart.draws.size())));
  ASSERT_EQ(w.grid.rows(), expected.rows());
  ASSERT_EQ(w.grid.cols(), expected.cols());
  for (int r = 0; r < expected.rows(); ++r)
    for (int c = 0; c < expected.cols(); ++c) {
      EXPECT_EQ(w.grid.textMatrix(r, c), expected.textMatrix(r, c)) << r << "," << c;
      EXPECT_EQ(w.grid.cellFormat(r, c), expected.cellFormat(r, c)) << r << "," << c;
    }
  // The view's model shows the first charted draw's numbers at row 1, column 1.
  EXPECT_EQ(w.vs1->model()->index(1, 1).data().toString().toStdString(), chart.draws[0].kjhm);
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(TrendChartWindow, RightButtonPopsUpTheColumnMenuAndLeftButtonMarks) {
  frmMain main;
  frmZST w;
  w.Command1->click();
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shown = popup->objectName();
      popup->close();
    }
  });
  // Called directly, as a button-2 press on cell (5,5).
  w.vs1_MouseDown(2, 5, 5);
  EXPECT_EQ(shown, "Menu_hide_vs_zst");
  main.popups->Menu_hide_vs_zst->actions()[0]->trigger();
  // The first item hides columns 3 to 35, the number columns; the second shows every column again.
  for (int c = 0; c < w.grid.cols(); ++c) EXPECT_EQ(w.grid.colHidden(c), c >= 3 && c <= 35) << c;
  EXPECT_TRUE(w.vs1->isColumnHidden(20));
  main.popups->Menu_hide_vs_zst->actions()[1]->trigger();
  for (int c = 0; c < w.grid.cols(); ++c) EXPECT_FALSE(w.grid.colHidden(c)) << c;

  // Rows 51 to 53 are the pre-selection rows.
  EXPECT_EQ(w.PreselRows, "51,52,53");
  // A button-1 press on a pre-selection cell writes that column's number, and column 15 is number
  // 13; a second press clears it.
  emit w.vs1->mouseDown(1, 52, 15);
  EXPECT_EQ(w.grid.textMatrix(52, 15), "13");
  emit w.vs1->mouseDown(1, 52, 15);
  EXPECT_EQ(w.grid.textMatrix(52, 15), "");
}

TEST_F(TrendChartWindow, AnalysisDropsTheBlockChosenBeforeAndTheGridMenusKeepIt) {
  frmMain main;
  frmZST w;
  // Shown so that the view has geometry for choosing the block with the mouse and for scrolling.
  w.show();
  w.Command1->click();
  ASSERT_EQ(w.grid.rows(), 56) << "50 draws, three pre-selection rows, the rate row, an empty row";
  // Numbers 02 to 04 of the draws in rows 5 to 8.
  chooseBlock(w.vs1, 5, 4, 8, 6);
  // Rows 5 to 8 by columns 4 to 6 make 4 × 3 = 12 cells.
  const CellRange block{5, 4, 8, 6};
  CellRange sel;
  ASSERT_TRUE(w.grid.selection(sel));
  ASSERT_EQ(sel, block);
  // Hiding and showing the number columns and marking a pre-selection cell fill nothing anew.
  main.popups->Menu_hide_vs_zst->actions()[0]->trigger();
  main.popups->Menu_hide_vs_zst->actions()[1]->trigger();
  emit w.vs1->mouseDown(1, 52, 15);
  ASSERT_EQ(w.grid.textMatrix(52, 15), "13");
  ASSERT_TRUE(w.grid.selection(sel));
  EXPECT_EQ(sel, block);
  EXPECT_EQ(selectedCells(w.vs1).size(), 12u);

  // Scrolled away first, so that the reset of both scroll bars to 0 can be seen.
  scrollToEnd(w.vs1);
  w.Command1->click();
  ASSERT_TRUE(w.grid.selection(sel));
  EXPECT_EQ(sel, (CellRange{1, 3, 1, 3})) << "the first number cell of the first draw";
  EXPECT_EQ(selectedCells(w.vs1), std::vector<std::string>{"1,3"});
  EXPECT_EQ(w.vs1->verticalScrollBar()->value(), 0);
  EXPECT_EQ(w.vs1->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(TrendChartWindow, ExportButtonSavesTheGrid) {
  frmZST w;
  w.Command1->click();
  // The answer given to the save dialog is a path without an extension, and the saved file has
  // ".xls" added.
  desk.dialogAnswers = {db.folder() + "/chart"};
  w.Command2->click();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(db.folder() + "/chart.xls")));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"保存成功！"});
}

}  // namespace
}  // namespace ssq
