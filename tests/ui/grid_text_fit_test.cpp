// The grids' widths were made for another platform's font: every window's grid must still hold its
// texts in the font this platform draws them in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>

#include "../learning/kill_recommendation_fixture.h"
#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/cold_hot_window.h"
#include "ui/consecutive_chart_window.h"
#include "ui/edge_code_window.h"
#include "ui/follow_window.h"
#include "ui/grid_view.h"
#include "ui/history_window.h"
#include "ui/kill_recommendation_window.h"
#include "ui/kill_records_window.h"
#include "ui/learn_records_window.h"
#include "ui/position_stats_windows.h"
#include "ui/tail_chart_window.h"
#include "ui/tail_rowcol_window.h"
#include "ui/trend_chart_window.h"

namespace ssq {
namespace {

using namespace testing;

// No cell of the window's grid, its fixed columns included, shows a text wider than the cell.
void expectTextsFit(const std::string& window, GridView* v) {
  ASSERT_GT(v->model()->rowCount(), 1) << window << ": the main action filled no grid";
  EXPECT_EQ(clippedCells(v, 0, v->model()->columnCount() - 1), std::vector<std::string>{}) << window;
}

// Opens the window, runs its main action and checks its grid.
template <class Window>
void expectTextsFitAfterCommand1(const std::string& window) {
  Window w;
  w.Command1->click();
  expectTextsFit(window, w.vs1);
}

TEST(GridTextFit, ChartAndStatisticsWindowsAfterTheirMainAction) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(GenerateDraws(400));  // three years, for the same-issue charts
  LoadMaxKjqh();
  db.exec("update cphm set cqsx=kjhm, nnDate=qid % 30 + 1");
  for (int type = 0; type < 8; ++type) {
    frmZST w;
    w.cboZtype->setCurrentIndex(type);
    w.Command1->click();
    expectTextsFit("trend chart " + std::to_string(type), w.vs1);
  }
  expectTextsFitAfterCommand1<frmLHzst>("consecutive chart");
  expectTextsFitAfterCommand1<frmWeiShu>("tail chart");
  for (int type = 0; type < 4; ++type) {
    frmWeiHangLie w;
    w.cboZtype->setCurrentIndex(type);
    w.Command1->click();
    expectTextsFit("tail row/column chart " + std::to_string(type), w.vs1);
  }
  expectTextsFitAfterCommand1<frmHistory>("draw history");
  expectTextsFitAfterCommand1<frmJianGe>("interval statistics");
  expectTextsFitAfterCommand1<frmHeZhi>("sum statistics");
  expectTextsFitAfterCommand1<frmLengRe>("cold/hot statistics");
  expectTextsFitAfterCommand1<frmBianMa>("edge codes");
  {
    frmHongHaomaGens w;
    w.txtHM->setText("3,7,21");
    w.Command1->click();
    expectTextsFit("follow statistics", w.vs1);
  }
  db.exec(
      "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) values"
      "('2026-11-28 21:45:07',30,'1,2','3,4','5,6',60,50,40)");
  {
    frmxxjl w;
    expectTextsFit("learning records", w.vs1);
  }
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

TEST(GridTextFit, KillRecommendationAndItsRecords) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(KillDraws());
  SetKillSettings(db, 3, 0, 1, 90);
  SetKillSet(db, "0");
  {
    frmSHAMA w;
    w.cboSdate->setCurrentText("2003011");
    w.Command1->click();
    expectTextsFit("kill recommendation", w.vs1);
  }
  db.exec(
      "insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values"
      "(2003013,3,0,1,66.67,'1',1)");
  frmSHAMAxxjl w;
  expectTextsFit("kill records", w.vs1);
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
}

// A font the grid names but the system lacks is drawn in an installed one of the same size; a
// Chinese name gets a font that holds Chinese.
TEST(GridTextFit, MissingNamedFontsFallBackToLegibleOnes) {
  Grid g;
  GridView v(g);
  g.setRows(2);
  g.setCols(2);
  g.setFontName("宋体");
  g.setCellFontName(1, 1, "Arial Narrow");
  g.setCellFontSize(1, 1, 8);
  g.setCellFontName(1, 0, "No Such Font");
  struct Case {
    int row, col;
    double points;
    bool chinese;
  };
  for (const Case& c : {Case{0, 0, 9, true}, Case{1, 1, 8, false}, Case{1, 0, 9, false}}) {
    const QFont f = v.model()->index(c.row, c.col).data(Qt::FontRole).value<QFont>();
    SCOPED_TRACE(f.family().toStdString());
    EXPECT_TRUE(QFontDatabase::hasFamily(QFontInfo(f).family())) << "a family the system has";
    EXPECT_EQ(f.pointSizeF(), c.points);
    if (c.chinese) {
      EXPECT_TRUE(
          QFontDatabase::writingSystems(QFontInfo(f).family()).contains(QFontDatabase::SimplifiedChinese));
    }
  }
}

}  // namespace
}  // namespace ssq
