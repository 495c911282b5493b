/*
 * Tests for the main window, its popup menus and RemoveCloseMenu. They drive the window through a
 * RecordingDesktop, which records message boxes, opened paths, queued answers and clipboard text
 * instead of showing anything. Each test builds a TempDatabase first, sets any Settings next, and
 * only then constructs frmMain. The assertions compare exact Chinese texts, leading spaces
 * included, so any change of wording in the window breaks them.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "common/issue_lists.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "platform/settings/settings.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/popup_menus.h"

namespace ssq {
namespace {

using testing::TempDatabase;

TEST(frmMain, OpensWithMenusListsAndStatusTexts) {
  TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::GenerateDraws(40);
  testing::InsertDraws(draws);
  // The learning row for itype 0 is set to 30 issues and 3 dan codes, and status text 2 must show
  // both numbers. LoadMaxKjqh runs before the window exists, and status text 1 must show the
  // newest issue.
  db.exec("update vqs set xxqs=30, dmgs=3 where itype=0");
  LoadMaxKjqh();
  frmMain w;
  w.show();
  EXPECT_EQ(w.windowTitle().left(7), "Kavmora");
  EXPECT_EQ(w.statusText(1), "最新:" + QString::number(draws.back().kjqh));
  EXPECT_EQ(w.statusText(2),
            "当前模式: 学习的期数是30期,学习的胆码是3个   胆码推荐需要奖池信息更新之后才能推荐！");
  EXPECT_EQ(w.cboEdate->currentText(), QString::number(draws.back().kjqh));
  // With 40 draws, index 10 leaves draws[10] through draws[39]: 30 issues, the same count as
  // xxqs=30.
  EXPECT_EQ(w.cboSdate->currentText(), QString::number(draws[10].kjqh));
  EXPECT_EQ(w.cboSdate->count(), 40);
  EXPECT_FALSE(w.frmMsg->isVisible());

  QStringList headers;
  for (QAction* a : w.menuBar()->actions()) headers << a->text();
  EXPECT_EQ(headers, (QStringList{"数据管理", " 智能学习", " 走势图", " 分析工具", " 常规统计", " 胆码|杀码",
                                  "  全民参与", " 关于软件", "官方网站"}));
  ASSERT_NE(w.menuItem("m_chonghaozst"), nullptr);
  EXPECT_FALSE(w.menuItem("m_chonghaozst")->isVisible());
  EXPECT_TRUE(w.menuItem("m_ts")->isVisible());

  // m_chonghaozst is hidden, yet triggering it still runs its handler; the desktop records both
  // boxes in trigger order.
  w.trigger("m_ts");
  w.trigger("m_chonghaozst");
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"该功能暂不开放！", "未开放"}));
}

TEST(frmMain, AStartWithoutTheDatabaseTellsItsCauseOnceAndStillOpensTheWindow) {
  TempDatabase db;
  // Closing the connection and deleting the file makes the start-up meet a missing database.
  Conn().close();
  std::filesystem::remove(db.path());
  RecordingDesktop d;
  std::unique_ptr<frmMain> w;
  StartUp([&] {
    w = std::make_unique<frmMain>();
    w->show();
  });
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  // The issue lists and the learning mode fail on the closed connection as the newest issue did.
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"数据库文件不存在：" + db.path() +
                                                     "\n请放回本软件的数据库，或重新编译以生成新的数据库。",
                                                 "数据库连接未打开"}));
  d.clear();
  // After clear(), a direct call repeats the connection message, so the message is shown only once
  // during the start-up alone.
  FillIssueCombos(w->cboSdateModel, w->cboEdateModel, false);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库连接未打开"}) << "later actions tell theirs again";
}

TEST(frmMain, HelpAndLinksOpenOrSayWhyNot) {
  TempDatabase db;
  RecordingDesktop d;
  Settings s;
  s.buyUrl = "http://127.0.0.1/buy";
  SetAppSettings(s);
  frmMain w;
  // The help file is looked for in the database's folder.
  const std::string help = db.folder() + "/ssqhelp.chm";

  w.trigger("m_help");
  EXPECT_TRUE(d.opened.empty()) << "an absent file is not handed to the system";
  EXPECT_EQ(d.texts(), std::vector<std::string>{"找不到帮助文件：" + help});

  // Writing any content creates the file, so the next trigger hands its path to the desktop.
  std::ofstream(help) << "help";
  d.clear();
  w.trigger("m_help");
  EXPECT_EQ(d.opened, std::vector<std::string>{help});
  EXPECT_TRUE(d.boxes.empty());

  d.clear();
  // With opening failing, both the help file and the buy link (s.buyUrl) produce a "no program can
  // open it" box.
  d.openSucceeds = false;
  w.trigger("m_help");
  w.Command3->click();
  EXPECT_EQ(d.texts(), (std::vector<std::string>{
                           "无法打开帮助文件：" + help + "\n系统中没有能打开它的程序。",
                           "无法打开“购买彩票”的网址：http://127.0.0.1/buy\n系统中没有能打开它的程序。"}));
}

TEST(frmMain, LinksComeFromSettings) {
  TempDatabase db;
  RecordingDesktop d;
  Settings s;
  s.homeUrl = "http://127.0.0.1/home";
  s.buyUrl = "http://127.0.0.1/pages/interfacehezuo.php?coopid=1&adid=2";
  s.contactUrl = "http://127.0.0.1/contact";
  SetAppSettings(s);
  frmMain w;
  w.trigger("m_guangfang");
  w.trigger("m_guanfang");
  w.trigger("m_lxwm");
  w.Command3->click();
  // m_guangfang opens the home URL with "?s=vornk" appended, while m_guanfang opens it plain;
  // buyUrl's own query passes through unchanged.
  EXPECT_EQ(d.opened,
            (std::vector<std::string>{"http://127.0.0.1/home?s=vornk", "http://127.0.0.1/home",
                                      "http://127.0.0.1/contact",
                                      "http://127.0.0.1/pages/interfacehezuo.php?coopid=1&adid=2"}));
  EXPECT_TRUE(d.boxes.empty());
}

TEST(frmMain, EmptyLinksNameTheirSettingAndFile) {
  TempDatabase db;
  RecordingDesktop d;
  // Default Settings leave every link empty. Each case must give exactly one box titled 提示 that
  // names the ini key and data/settings.ini; both site items name home_url.
  SetAppSettings(Settings{});
  frmMain w;
  const std::string file = db.folder() + "/data/settings.ini";
  struct Case {
    std::function<void()> choose;
    std::string text;
  };
  const Case cases[] = {
      {[&] { w.Command3->click(); },
       "“购买彩票”的网址未设置！\n请在设置文件 " + file + " 的 [links] 中填写 buy_url，然后重新启动软件。"},
      {[&] { w.trigger("m_lxwm"); }, "“联系我们”的网址未设置！\n请在设置文件 " + file +
                                         " 的 [links] 中填写 contact_url，然后重新启动软件。"},
      {[&] { w.trigger("m_guanfang"); },
       "“官方网站”的网址未设置！\n请在设置文件 " + file + " 的 [links] 中填写 home_url，然后重新启动软件。"},
      {[&] { w.trigger("m_guangfang"); },
       "“官方网站”的网址未设置！\n请在设置文件 " + file + " 的 [links] 中填写 home_url，然后重新启动软件。"},
  };
  for (const auto& c : cases) {
    d.clear();
    c.choose();
    ASSERT_EQ(d.boxes.size(), 1u) << c.text;
    EXPECT_EQ(d.boxes[0].text, c.text);
    EXPECT_EQ(d.boxes[0].title, "提示");
  }
  EXPECT_TRUE(d.opened.empty());
}

TEST(frmMain, SiteItemOnTheBarActsWhenClickedWithoutADropDown) {
  TempDatabase db;
  RecordingDesktop d;
  Settings s;
  s.homeUrl = "http://127.0.0.1/home";
  SetAppSettings(s);
  frmMain w;
  w.show();
  QMenuBar* bar = w.menuBar();
  // The last bar item's text is the home URL itself; a press and release at its centre must open
  // the link and leave no popup.
  QAction* last = bar->actions().back();
  EXPECT_EQ(last->text(), "http://127.0.0.1/home");
  const QPoint p = bar->actionGeometry(last).center();
  testing::press(bar, p);
  testing::release(bar, p);
  QApplication::processEvents();
  EXPECT_EQ(d.opened, (std::vector<std::string>{"http://127.0.0.1/home?s=vornk"}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no empty drop-down stays open";
}

TEST(frmMain, ExitConfirmationCancelKeepsOkCloses) {
  TempDatabase db;
  RecordingDesktop d;
  // A QPointer is used because the accepted close schedules the window's deletion.
  QPointer<frmMain> w = new frmMain;
  w->show();
  // Queued answers are consumed by the next boxes in order: Cancel keeps the window and the
  // connection, OK closes both.
  d.answers.push_back(MsgResult::Cancel);
  EXPECT_FALSE(w->close());
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].text, " 您确定要退出软件吗？");
  EXPECT_EQ(d.boxes[0].title, " 退出软件");
  EXPECT_EQ(d.boxes[0].buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(Conn().isOpen());
  d.answers.push_back(MsgResult::Ok);
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(Conn().isOpen()) << "OK releases the connection";
  // Running the pending DeferredDelete events makes a null QPointer prove the window deleted
  // itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

TEST(PopupMenus, ItemsActOnTheGridTheyWerePoppedUpFor) {
  testing::TempDatabase db;
  RecordingDesktop d;
  frmMain w;
  Grid chart;
  chart.setRows(3);
  chart.setCols(40);
  // Popup actions act on the grid given to setTarget, not on a grid of the window.
  w.popups->setTarget(&chart);
  auto run = [&](QMenu* menu, const char* name) {
    for (QAction* a : menu->actions())
      if (a->objectName() == name) return a->trigger();
    FAIL() << name;
  };
  run(w.popups->Menu_hide_vs_zst, "m_hide_zst");
  // Hiding covers columns 3 through 35 of the 40, keeping columns 0 to 2 and 36 to 39.
  for (int c = 0; c < 40; ++c) EXPECT_EQ(chart.colHidden(c), c >= 3 && c <= 35) << c;
  run(w.popups->Menu_hide_vs_zst, "m_disp_zst");
  for (int c = 0; c < 40; ++c) EXPECT_FALSE(chart.colHidden(c));

  Grid kill;
  kill.setRows(2);
  kill.setCols(16);
  // Row 1 columns 2 to 13 hold their own index, which gives 12 numbers.
  for (int c = 2; c < 14; ++c) kill.setTextMatrix(1, c, std::to_string(c));
  kill.Select(1, 0, 1, 0);
  w.popups->setTarget(&kill);
  EXPECT_EQ(PopupMenus::killCopyMode(16), 1);
  run(w.popups->shama_bgfz, "shama_tiaojiangeshi");
  // These 12 numbers are copied six per line, each line ending "/0~1" and CRLF: 2 to 7, then 8 to
  // 13.
  EXPECT_EQ(d.clipboard, "2,3,4,5,6,7/0~1\r\n8,9,10,11,12,13/0~1\r\n");
  kill.Select(1, 2, 1, 3);
  // With columns 2 and 3 of row 1 selected, m_fzhm copies just "2,3", with no line end.
  run(w.popups->m_fzhm1, "m_fzhm");
  EXPECT_EQ(d.clipboard, "2,3");
}

}  // namespace
}  // namespace ssq

#include "ui/window_menu.h"

namespace ssq {
namespace {

TEST(RemoveCloseMenu, TakesTheCloseCommandAway) {
  QWidget w;
  // Mode 0 clears the close-button hint, mode 1 the maximize-button hint, and a null widget must
  // not crash.
  RemoveCloseMenu(&w, 0);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  QWidget v;
  RemoveCloseMenu(&v, 1);
  EXPECT_FALSE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
  RemoveCloseMenu(nullptr, 0);
}

}  // namespace
}  // namespace ssq
