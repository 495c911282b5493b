/*
 * Tests the red and blue surround windows. It covers opening them from the menu, and filling the
 * grid by a run compared with the core's own output (RunRedSurround with FillRedSurroundGrid,
 * RunBlueSurround with FillBlueSurroundGrid). It also checks the button and the frmMsg panel
 * during a run, the refusal messages, and the copy item on each grid's popup menu. The desktop's
 * duringEvents hook runs at each event pump of a run, which is where the tests watch the button
 * and close the window. TearDown closes both window types, so a later findWindow sees only new
 * windows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "formulas/blue_surround.h"
#include "formulas/red_surround.h"
#include "support/draw_generator.h"
#include "support/grid_compare.h"
#include "support/guard_checks.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/blue_surround_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/red_surround_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

class SurroundWindows : public ::testing::Test {
 protected:
  void SetUp() override { InsertDraws(GenerateDraws(80, 6)); }
  void TearDown() override {
    closeOpen<frm18MaWeiHong>();
    closeOpen<frmWeiLan>();
  }
  TempDatabase db;
  RecordingDesktop d;
};

TEST_F(SurroundWindows, MenuOpensBothWindowsOnTheirDefaultRanges) {
  frmMain main;
  struct Case {
    const char* item;
    const char* caption;
  } cases[] = {{"m_danzhu", "智能围红"}, {"m_znweilan", "智能围蓝"}};
  for (const auto& c : cases) {
    ASSERT_NE(main.menuItem(c.item), nullptr) << c.item;
    EXPECT_EQ(main.menuItem(c.item)->text(), c.caption);
    main.menuItem(c.item)->trigger();
  }
  frm18MaWeiHong* red = findWindow<frm18MaWeiHong>();
  frmWeiLan* blue = findWindow<frmWeiLan>();
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(red->isVisible());
  EXPECT_TRUE(blue->isVisible());
  EXPECT_EQ(red->windowTitle(), " 18码围红");
  EXPECT_EQ(blue->windowTitle(), " 智能围蓝");
  EXPECT_EQ(red->Command1->text(), "围红推荐");
  EXPECT_EQ(blue->Command1->text(), "围蓝");
  EXPECT_EQ(red->cboEdate->currentText(), blue->cboEdate->currentText());
  // The red window starts at the 30th newest issue and the blue one at the 60th; both end at the
  // same newest issue.
  EXPECT_EQ(red->cboSdate->currentText().toStdString(), red->cboEdateModel.item(29)) << "the 30th newest";
  EXPECT_EQ(blue->cboSdate->currentText().toStdString(), blue->cboEdateModel.item(59)) << "the 60th newest";
  EXPECT_EQ(red->grid.rows(), 0);
  EXPECT_EQ(blue->grid.rows(), 0);
  EXPECT_FALSE(red->frmMsg->isVisibleTo(red));
  // A second trigger returns the open red window rather than a new one.
  main.menuItem("m_danzhu")->trigger();
  EXPECT_EQ(findWindow<frm18MaWeiHong>(), red) << "one instance";
}

TEST_F(SurroundWindows, RedRunFillsTheGridAndDisablesItsButtonMeanwhile) {
  frm18MaWeiHong w;
  int pumps = 0;
  bool enabledDuringRun = false, panelShown = false;
  d.duringEvents = [&] {
    ++pumps;
    // The flags are ORed across all pumps, so a single pump with the button enabled fails the
    // test.
    enabledDuringRun = enabledDuringRun || w.Command1->isEnabled();
    panelShown = panelShown || w.frmMsg->isVisibleTo(&w);
  };
  const std::string start = w.cboSdateModel.text(), end = w.cboEdateModel.text();
  w.Command1->click();
  d.duringEvents = nullptr;
  // One pump for each draw of the default 30-draw range.
  EXPECT_EQ(pumps, 30) << "once per draw";
  EXPECT_FALSE(enabledDuringRun);
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_FALSE(w.frmMsg->isVisibleTo(&w));
  // After the run, the panel is hidden again and LBLmsg reads 100.
  EXPECT_EQ(w.LBLmsg->text(), "100");
  Grid expected;
  // The expected grid comes from the core run on the same range texts: 30 draw rows plus 3.
  FillRedSurroundGrid(RunRedSurround(start, end), expected);
  expectSameGrid(w.grid, expected);
  EXPECT_EQ(w.grid.rows(), 30 + 3);
}

TEST_F(SurroundWindows, ClosingTheRedWindowDuringARunStopsIt) {
  QPointer<frm18MaWeiHong> w = openWindow<frm18MaWeiHong>();
  int pumps = 0;
  d.duringEvents = [&] {
    // Closing on the third pump must stop the loop there, so the count stays 3.
    if (++pumps == 3) w->close();
  };
  w->Command1->click();
  d.duringEvents = nullptr;
  EXPECT_EQ(pumps, 3);
  EXPECT_EQ(findWindow<frm18MaWeiHong>(), nullptr);
  // The window is out of the registry but stays alive until deferred deletion, and nothing was
  // written to its grid.
  ASSERT_FALSE(w.isNull()) << "the window goes once the run has returned";
  EXPECT_EQ(w->grid.rows(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(SurroundWindows, RedShortageMessageLeavesTheGridEmptyAndTheButtonUsable) {
  frm18MaWeiHong w;
  w.Command1->click();
  // A default run comes first, so the refusal below is seen emptying a filled grid.
  ASSERT_GT(w.grid.rows(), 0);
  w.cboSdate->setCurrentText("2003016");
  w.Command1->click();
  // Refused for lack of data at start 2003016: the grid is cleared, and the button is usable
  // again.
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据不足，请将起始期号调整到2003016期以后！"});
  EXPECT_EQ(w.grid.rows(), 0);
  EXPECT_TRUE(w.Command1->isEnabled());
}

TEST_F(SurroundWindows, RedPopupCopiesTheSelectedNumbers) {
  frm18MaWeiHong w;
  QString shown;
  closeNextPopup(shown);
  // No popup appears over an empty grid.
  emit w.vs1->mouseDown(2, 1, 2);
  EXPECT_EQ(shown, "") << "no popup on an empty grid";

  w.Command1->click();
  closeNextPopup(shown);
  emit w.vs1->mouseDown(2, 1, 2);
  EXPECT_EQ(shown, "m_fz18");
  EXPECT_EQ(w.m_fz181->text(), "复制号码");
  // Selects rows 1 to 2 and columns 2 to 4.
  w.grid.Select(1, 2, 2, 4);
  w.m_fz181->trigger();
  const std::string expected = w.grid.textMatrix(1, 2) + "," + w.grid.textMatrix(1, 3) + "," +
                               w.grid.textMatrix(1, 4) + "\r" + w.grid.textMatrix(2, 2) + "," +
                               w.grid.textMatrix(2, 3) + "," + w.grid.textMatrix(2, 4);
  // Cells within a row are joined by commas and rows are separated by "\r", with nothing trailing.
  EXPECT_EQ(d.clipboard, expected);
}

TEST_F(SurroundWindows, BlueRunFillsTheGridAndItsPopupCopies) {
  frmWeiLan w;
  const std::string start = w.cboSdateModel.text(), end = w.cboEdateModel.text();
  w.Command1->click();
  Grid expected;
  FillBlueSurroundGrid(RunBlueSurround(start, end), expected);
  expectSameGrid(w.grid, expected);
  // 60 draw rows plus 2; the last row, 61, is the one marked 未开奖.
  EXPECT_EQ(w.grid.rows(), 60 + 2);
  EXPECT_EQ(w.grid.textMatrix(61, 11), "未开奖");
  EXPECT_TRUE(d.boxes.empty());

  QString shown;
  closeNextPopup(shown);
  emit w.vs1->mouseDown(2, 3, 3);
  EXPECT_EQ(shown, "m_fz1");
  // Copying a single row gives its cells joined by commas, with no separator after them.
  w.grid.Select(61, 2, 61, 5);
  w.m_fz->trigger();
  EXPECT_EQ(d.clipboard, w.grid.textMatrix(61, 2) + "," + w.grid.textMatrix(61, 3) + "," +
                             w.grid.textMatrix(61, 4) + "," + w.grid.textMatrix(61, 5));

  w.cboSdate->setCurrentText(w.cboEdate->currentText());
  w.Command1->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据不足！"});
  // Unlike the red window, the blue window keeps its previous 62 rows after a refusal.
  EXPECT_EQ(w.grid.rows(), 62) << "a refusal leaves the grid as it was";
}

}  // namespace
}  // namespace ssq
