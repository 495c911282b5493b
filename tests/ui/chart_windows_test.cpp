/*
 * Checks the chart and sales windows that the main window's menu opens: after its show button is
 * clicked, each window's grid must match, cell by cell, the grid that the core chart function
 * builds for the same issue range. A fixture gives each test a temporary database with 70
 * generated draws, a recording desktop and a main window. Members are built in declaration order,
 * so the draws are in the database before frmMain is constructed. openFromMenu triggers a menu
 * item twice to prove the window has a single instance. Other tests cover non-numeric input, help
 * text, the edge row/col frame that no menu opens, and a sales update from a fake site.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "charts/consecutive_chart.h"
#include "charts/segment_chart.h"
#include "charts/tail_chart.h"
#include "charts/tail_rowcol_chart.h"
#include "data/draw_state.h"
#include "stats/sales_table.h"
#include "support/draw_generator.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"
#include "ui/consecutive_chart_window.h"
#include "ui/edge_rowcol_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/sales_window.h"
#include "ui/segment_chart_window.h"
#include "ui/tail_chart_window.h"
#include "ui/tail_rowcol_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

// The texts of every cell, to compare a window's grid with the core's.
std::vector<std::string> texts(const Grid& g) {
  // Row-major order, so a moved cell or row shows up as a mismatch in the compared lists.
  std::vector<std::string> t;
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) t.push_back(g.textMatrix(r, c));
  return t;
}

// Opens the window from its menu item, twice, and checks it is one instance with an empty grid.
template <class W>
W* openFromMenu(frmMain& main, const char* item, const char* caption) {
  main.trigger(item);
  W* w = findWindow<W>();
  EXPECT_NE(w, nullptr) << item;
  // A missing window is already recorded as a failure; callers must ASSERT on the result before
  // using it.
  if (!w) return nullptr;
  main.trigger(item);
  EXPECT_EQ(findWindow<W>(), w) << "one instance";
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption));
  // The grid stays empty until the window's show button is clicked.
  EXPECT_EQ(w->grid.rows(), 0);
  return w;
}

class ChartWindows : public ::testing::Test {
 protected:
  testing::TempDatabase db;
  RecordingDesktop desk;
  // This lambda runs during member initialisation, after db exists and before main is built.
  std::vector<testing::Draw> draws = [] {
    auto d = testing::GenerateDraws(70);
    testing::InsertDraws(d);
    return d;
  }();
  frmMain main;
};

TEST_F(ChartWindows, ConsecutiveChart) {
  auto* w = openFromMenu<frmLHzst>(main, "m_lhzst", " 连号走势图");
  ASSERT_TRUE(w);
  // 70 - 50 = 20: the start combo defaults to draws[20], and the range runs through draws[69].
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[20].kjqh)) << "the 50 newest";
  w->Command1->click();
  Grid expected;
  std::string caption;
  ASSERT_TRUE(ShowConsecutiveChart(draws[20].kjqh, draws[69].kjqh, expected, caption));
  EXPECT_EQ(texts(w->grid), texts(expected));
  EXPECT_EQ(w->Frame2->title(), "走势图结果  [共50期]");
  // 50 periods plus 2 further rows.
  EXPECT_EQ(w->vs1->model()->rowCount(), 52);
  w->close();
}

TEST_F(ChartWindows, TailChart) {
  auto* w = openFromMenu<frmWeiShu>(main, "m_wszst", " 尾数走势图");
  ASSERT_TRUE(w);
  // 70 - 60 = 10, so the default range is draws[10] to draws[69].
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[10].kjqh)) << "the 60 newest";
  w->Command1->click();
  Grid expected;
  ASSERT_TRUE(ShowTailTrend(draws[10].kjqh, draws[69].kjqh, expected));
  EXPECT_EQ(texts(w->grid), texts(expected));
  // 60 periods plus 4 further rows.
  EXPECT_EQ(w->grid.rows(), 64);
  // Text that is not an issue is refused.
  w->cboSdateModel.setText("abc");
  w->Command1->click();
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "开始期号或结束期号必须为数字！");
  // The refused run leaves the previous 64-row grid in place.
  EXPECT_EQ(w->grid.rows(), 64);
  w->close();
}

TEST_F(ChartWindows, TailRowColChart) {
  // Copies kjhm into cqsx on every draw, so that column holds a value for each issue.
  db.exec("update cphm set cqsx=kjhm");
  auto* w = openFromMenu<frmWeiHangLie>(main, "m_wshlt", " 尾数行列图");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cboZtype->count(), 4);
  EXPECT_EQ(w->cboZtype->currentText(), "五行二列A型排序");
  EXPECT_EQ(w->cboHM->currentText(), "大小顺序");
  // Index 2 of the layout combo and index 1 of the order combo are expected to match
  // FillRowColChart with 2 and BallOrder::Drawn.
  w->cboZtype->setCurrentIndex(2);
  w->cboHM->setCurrentIndex(1);
  w->Command1->click();
  Grid expected;
  std::string caption;
  ASSERT_TRUE(FillRowColChart(2, BallOrder::Drawn, draws[10].kjqh, draws[69].kjqh, expected, caption));
  EXPECT_EQ(texts(w->grid), texts(expected));
  EXPECT_EQ(w->Frame2->title(), "走势图结果  [共60期]");
  // The second button shows only the layout help text.
  w->Command2->click();
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), TailLayoutHelpText());
  w->close();
}

TEST_F(ChartWindows, SegmentChartAndSectionTable) {
  auto* w = openFromMenu<frmWeizhi1107568>(main, "m_zst_hmd", " 号码段走势图");
  ASSERT_TRUE(w);
  w->Command1->click();
  // 50 default periods plus 2 further rows.
  EXPECT_EQ(w->grid.rows(), 52);
  Grid expected;
  ASSERT_TRUE(ShowWeizhiGrid(expected, draws[20].kjqh, draws[69].kjqh));
  EXPECT_EQ(texts(w->grid), texts(expected));
  QString shown;
  // Command2 does not return while frmQDDZ shows, so this timer, queued before the click, reads
  // that window's text and closes it from inside the wait.
  QTimer::singleShot(0, [&] {
    if (auto* t = findWindow<frmQDDZ>()) {
      shown = t->Text1->toPlainText();
      t->close();
    }
  });
  w->Command2->click();
  EXPECT_TRUE(shown.startsWith("号码区段的起始位置和结束位置：\n1区段:1-------69223\n"));
  // Showing the section table raises no message box.
  EXPECT_TRUE(desk.boxes.empty());
  w->close();
}

TEST_F(ChartWindows, EdgeRowColFrameHasTenGridsAndNoMenuOpensIt) {
  // The menu item only answers with a box and opens no window, so the frame is built directly
  // below.
  main.trigger("m_bianmaHanglie");
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "未开放");
  EXPECT_EQ(findWindow<frmBMHanglie>(), nullptr);
  frmBMHanglie w;
  EXPECT_EQ(w.windowTitle(), " 边码行列图");
  EXPECT_EQ(w.cboSdate->currentText(), QString::number(draws[20].kjqh));
  // Each grid has the size of the one before it and sits either just to its right on the same row
  // or at the first grid's x, directly below it.
  for (int i = 1; i < frmBMHanglie::kGrids; ++i) {
    const GridView* a = w.vs1s[static_cast<std::size_t>(i - 1)];
    const GridView* b = w.vs1s[static_cast<std::size_t>(i)];
    EXPECT_EQ(b->size(), a->size());
    EXPECT_TRUE((b->x() == a->x() + a->width() && b->y() == a->y()) ||
                (b->x() == w.vs1s[0]->x() && b->y() == a->y() + a->height()))
        << i;
  }
  const QSize before = w.vs1->size();
  // Growing the window must not stretch the grids.
  w.resize(1200, 800);
  w.show();
  EXPECT_EQ(w.vs1->size(), before) << "the grids keep their design size";
}

TEST_F(ChartWindows, SalesTableUpdatesFromTheSite) {
  testing::LotterySite site;
  testing::UseSalesSite(site);
  // The sales page is asked for the issues after the first 202 draws.
  db.exec("delete from cphm");
  draws = testing::GenerateDraws(210);
  testing::InsertDraws(draws);
  LoadMaxKjqh();
  const long long last = draws.back().kjqh;
  // 210 - 202 = 8 is the target the fake site answers; its page lists the next, undrawn issue last
  // + 1 and the drawn issue last with its numbers.
  site.serve(testing::SaleTarget(210 - 202),
             testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}),
                                testing::DrawnAtRanks(testing::Short(last), {1, 12, 13, 24, 25, 33})}));
  auto* w = openFromMenu<frmSale>(main, "m_sale", " 在线销售分析");
  ASSERT_TRUE(w);
  // 210 - 21 = 189, so the start combo defaults to draws[189].
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[189].kjqh)) << "the 21 newest";
  w->Command2->click();
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新1期！");
  // Once the update has finished, the button's label and enabled state are restored.
  EXPECT_EQ(w->Command2->text(), "更新销售数据");
  EXPECT_TRUE(w->Command2->isEnabled());
  Grid expected;
  ASSERT_TRUE(ShowSaleTable(std::to_string(draws[189].kjqh), std::to_string(last), expected));
  EXPECT_EQ(texts(w->grid), texts(expected));
  // A grid of 4 rows, with the drawn issue in row 2 and the next issue in row 3.
  EXPECT_EQ(w->grid.rows(), 4);
  EXPECT_EQ(w->grid.textMatrix(2, 0), std::to_string(last));
  EXPECT_EQ(w->grid.textMatrix(3, 0), std::to_string(last + 1));
  delete w;  // the next test opens the window afresh
}

TEST_F(ChartWindows, SalesUpdateWithoutAHostNamesItsSetting) {
  auto* w = openFromMenu<frmSale>(main, "m_sale", " 在线销售分析");
  ASSERT_TRUE(w);
  // Drops the boxes from opening the window, so only the update's box is compared.
  desk.clear();
  w->Command2->click();
  // With no site configured, the message names the settings file path and the sales_host key of
  // the [web] section.
  EXPECT_EQ(desk.texts(),
            std::vector<std::string>{"更新销售数据失败：网站地址未设置！\n请在设置文件 " + SettingsPath() +
                                     " 的 [web] 中填写 sales_host，然后重新启动软件。"});
  EXPECT_TRUE(w->Command2->isEnabled());
  w->close();
}

}  // namespace
}  // namespace ssq
