#include "ui/action_guard.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "../formulas/user_formula_fixture.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "stats/cold_hot.h"
#include "support/draw_generator.h"
#include "support/guard_checks.h"
#include "support/temp_database.h"
#include "ui/blue_surround_window.h"
#include "ui/cold_hot_window.h"
#include "ui/edge_code_window.h"
#include "ui/formula_filter_window.h"
#include "ui/formula_stats_window.h"
#include "ui/grid_view.h"
#include "ui/kill_recommendation_window.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/red_surround_window.h"
#include "ui/safe_application.h"
#include "ui/user_formula_window.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

// A window of ours with one button whose work the test gives.
class GuardedButton : public ::testing::Test {
 protected:
  GuardedButton() {
    window.setWindowTitle(QStringLiteral(" 号码跟随统计"));
    auto* layout = new QVBoxLayout(&window);
    button = new QPushButton(QStringLiteral("分析(&A)"), &window);
    layout->addWidget(button);
    ConnectAction(button, &QPushButton::clicked, &window, [this] { work(); });
    window.show();
  }
  TempDatabase db;
  RecordingDesktop d;
  QWidget window;
  QPushButton* button;
  std::function<void()> work;
};

TEST_F(GuardedButton, PressThatThrowsRollsBackNamesTheButtonAndTheProgramGoesOn) {
  work = [] {
    std::string err;
    ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('half','x')", err), 1) << err;
    throw std::runtime_error("<html><b>页面</b>\n  无法解析</html>");
  };
  click(button);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].text,
            "号码跟随统计：“分析(A)”执行出错！\n原因：页面 无法解析\n未完成的数据修改已撤销。");
  EXPECT_EQ(d.boxes[0].title, "提示");
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(formulaRows("half"), 0) << "the half-written row is gone";

  // A later press runs, and the shared connection writes again.
  work = [] { ASSERT_TRUE(ExecuteOrTip("insert into gsjs(gsname,gstext) values('after','x')")); };
  click(button);
  EXPECT_EQ(formulaRows("after"), 1);
  EXPECT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(SafeApplication::caught(), 0);
}

// A transaction the work owns is the work's own: it is rolled back by its owner, and the message says
// nothing of it.
TEST_F(GuardedButton, TransactionTheWorkOwnsIsNotReportedUndone) {
  work = [] {
    Transaction t(Conn());
    std::string err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('owned','x')", err), 1) << err;
    throw std::runtime_error("中断");
  };
  click(button);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"号码跟随统计：“分析(A)”执行出错！\n原因：中断"});
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(formulaRows("owned"), 0);
}

// Even the failure's own message may not show: the press still ends inside its slot, the data is put
// back, and the next press runs.
TEST_F(GuardedButton, FailureWhoseMessageCannotShowStillEndsInTheSlot) {
  work = [this] {
    std::string err;
    ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('half','x')", err), 1) << err;
    d.failNextBox = "对话框无法显示";
    throw std::runtime_error("中断");
  };
  ::testing::internal::CaptureStderr();
  click(button);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "号码跟随统计：“分析(A)”执行出错！\n原因：中断\n未完成的数据修改已撤销。\n")
      << "said where it can still be read";
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(formulaRows("half"), 0);
  EXPECT_EQ(SafeApplication::caught(), 0);
  work = [] { throw std::runtime_error("再次中断"); };
  click(button);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"号码跟随统计：“分析(A)”执行出错！\n原因：再次中断"});
}

TEST_F(GuardedButton, ReasonWithoutTextOrOfAnyLengthIsShownBriefly) {
  for (const auto& c : BriefFailureCases()) {
    d.clear();
    work = c.thrower;
    click(button);
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message});
  }
}

// The main window's menus, with the user's mouse.
class GuardedMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(GenerateDraws(65));
    LoadMaxKjqh();
  }
  void TearDown() override {
    closeOpen<frmLengRe>();
    closeOpen<ZDY_XDM>();
  }
  TempDatabase db;
  RecordingDesktop d;
};

TEST_F(GuardedMenus, MenuBarItemThatThrowsNamesTheItemAndTheMainWindow) {
  frmMain w;
  w.show();
  QApplication::processEvents();
  std::vector<QString> triggered;
  QObject::connect(w.menuBar(), &QMenuBar::triggered,
                   [&](QAction* a) { triggered.push_back(a->objectName()); });
  auto* menu = w.menuBar()->findChild<QMenu*>("m_quanming");
  ASSERT_NE(menu, nullptr);
  QAction* item = w.menuItem("m_ts");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->text(), "全民投票杀号");

  d.failNextBox = "磁盘已满";  // the item's message cannot show
  chooseFromMenuBar(w.menuBar(), menu, item);
  EXPECT_EQ(d.texts(), std::vector<std::string>{w.windowTitle().toStdString() +
                                                "：“全民投票杀号”执行出错！\n原因：磁盘已满"});
  EXPECT_EQ(w.windowTitle(), QString("Kavmora ") + KAVMORA_VERSION);
  EXPECT_EQ(triggered, std::vector<QString>{"m_ts"}) << "Qt's own handling of the click went on";
  EXPECT_FALSE(menu->isVisible());

  // The same item, pressed again, does what it does.
  d.clear();
  chooseFromMenuBar(w.menuBar(), menu, item);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"该功能暂不开放！"});
  EXPECT_EQ(triggered, (std::vector<QString>{"m_ts", "m_ts"}));
  EXPECT_EQ(SafeApplication::caught(), 0);
}

TEST_F(GuardedMenus, PopupItemOfTheMainWindowNamesTheWindowItWasOpenedOver) {
  frmMain main;
  frmLengRe* w = openWindow<frmLengRe>();
  w->cboSdate->setCurrentText("2003061");
  w->Command1->click();
  ASSERT_EQ(w->grid.rows(), 5 + 3);
  const QModelIndex cell = w->vs1->model()->index(3, 2);
  chooseBlock(w->vs1, 3, 2, 3, 2);
  const QPoint at = w->vs1->visualRect(cell).center();
  std::vector<QString> triggered;
  QObject::connect(main.popups->m_frmLengrePaiming, &QMenu::triggered,
                   [&](QAction* a) { triggered.push_back(a->objectName()); });

  d.failNextClipboard = "剪贴板被占用";
  QString popped;
  chooseInNextPopup("复制选中的号码", popped);
  press(w->vs1->viewport(), at, Qt::RightButton);
  release(w->vs1->viewport(), at, Qt::RightButton);
  EXPECT_EQ(popped, "m_frmLengrePaiming");
  EXPECT_EQ(d.texts(),
            std::vector<std::string>{"红球分期冷热统计：“复制选中的号码”执行出错！\n原因：剪贴板被占用"});
  EXPECT_EQ(triggered, std::vector<QString>{"m_frmLengren_fuzhi"});

  // Pressed again, the item copies the chosen number.
  d.clear();
  chooseInNextPopup("复制选中的号码", popped);
  press(w->vs1->viewport(), at, Qt::RightButton);
  release(w->vs1->viewport(), at, Qt::RightButton);
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(d.clipboard, w->grid.textMatrix(3, 2));
  EXPECT_EQ(triggered.size(), 2u);
  EXPECT_EQ(SafeApplication::caught(), 0);
}

TEST_F(GuardedMenus, KeyThatStandsForAButtonNamesTheButton) {
  SetStore(db, "a1+2{tembroka}");
  ZDY_XDM* w = openWindow<ZDY_XDM>();
  ASSERT_EQ(w->List1->count(), 1);
  ASSERT_EQ(w->Command1->text(), "增加公式");

  w->Text1->setPlainText("a1{tembroka}a2");  // refused with a message, which cannot show
  d.failNextBox = "对话框无法显示";
  QTest::keyClick(w->Text1, Qt::Key_F1);
  EXPECT_EQ(d.texts(),
            std::vector<std::string>{"自助式寻找胆码：“增加公式”执行出错！\n原因：对话框无法显示"});
  EXPECT_EQ(w->List1->count(), 1);

  // The key, pressed again, refuses the formula with its message, then adds a sound one.
  d.clear();
  QTest::keyClick(w->Text1, Qt::Key_F1);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"公式不能含有分隔符{tembroka}！"});
  d.clear();
  w->Text1->setPlainText("a1+a2");
  QTest::keyClick(w->Text1, Qt::Key_F1);
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->item(1)->text(), "a1+a2");
  EXPECT_EQ(SafeApplication::caught(), 0);
}

// The popup menu of every window that has one, popped up by the right button over a chosen cell: a
// failing item names that window and the item, and pressed again it copies the cell. (The trend chart's
// items only hide and show columns, which cannot fail.)
TEST_F(GuardedMenus, PopupItemOfEveryWindowNamesThatWindowAndItsItem) {
  frmMain main;
  PopupMenus& shared = *main.popups;
  struct Case {
    const char* window;
    std::function<GridView*()> open;
    std::function<QMenu*()> menu;  // the menu the right button pops up
    const char* item;
  };
  const Case cases[] = {
      {"红球分期冷热统计", [] { return openWindow<frmLengRe>()->vs1; },
       [&] { return shared.m_frmLengrePaiming; }, "复制选中的号码"},
      {"杀码推荐", [] { return openWindow<frmSHAMA>()->vs1; }, [&] { return shared.shama_bgfz; },
       "复制选中的号码"},
      {"红球边码统计分析",
       [] {
         frmBianMa* w = openWindow<frmBianMa>();
         w->Command1->click();  // a result, not the first caption's summary, offers the menu
         return w->vs1;
       },
       [&] { return shared.m_fzhm1; }, "复制选中的号码"},
      {"智能围蓝", [] { return openWindow<frmWeiLan>()->vs1; }, [] { return findWindow<frmWeiLan>()->m_fz1; },
       "复制号码"},
      {"18码围红", [] { return openWindow<frm18MaWeiHong>()->vs1; },
       [] { return findWindow<frm18MaWeiHong>()->m_fz18; }, "复制号码"},
      {"公式胆杀--胆杀利器", [] { return openWindow<frmShaHao>()->vs1; },
       [] { return findWindow<frmShaHao>()->m_gongshi; }, "复制号码"},
      {"筛选条件", [] { return openWindow<frmShaHaoYLSX>()->vs1; },
       [] { return findWindow<frmShaHaoYLSX>()->f_mz; }, "复制号码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    GridView* view = c.open();
    ASSERT_NE(view, nullptr);
    Grid& grid = view->grid();
    grid.setRows(std::max(grid.rows(), 2));  // the fewest rows a menu pops up over
    grid.setCols(std::max(grid.cols(), 5));
    grid.setTextMatrix(1, 3, "07");
    chooseBlock(view, 1, 3, 1, 3);
    const QPoint at = view->visualRect(view->model()->index(1, 3)).center();
    auto choose = [&] {
      QMenu* shown = nullptr;
      chooseInNextPopup(c.item, [&shown](QMenu* m) { shown = m; });
      press(view->viewport(), at, Qt::RightButton);
      release(view->viewport(), at, Qt::RightButton);
      QApplication::processEvents();  // a menu that pops up without its own loop
      EXPECT_EQ(shown, c.menu());
    };
    for (Qt::MouseButton other : {Qt::LeftButton, Qt::MiddleButton}) {
      QMenu* shown = nullptr;
      chooseInNextPopup(c.item, [&shown](QMenu* m) { shown = m; });
      press(view->viewport(), at, other);
      release(view->viewport(), at, other);
      QApplication::processEvents();
      EXPECT_EQ(shown, nullptr) << "only the right button pops the menu up, not button " << other;
    }
    d.clear();
    d.clipboard.clear();
    d.breakNextClipboard = [] { throw 42; };
    choose();
    EXPECT_EQ(d.texts(), std::vector<std::string>{std::string(c.window) + "：“" + c.item +
                                                  "”执行出错！\n原因：未知错误"});
    d.breakNextClipboard = nullptr;
    d.clear();
    choose();
    EXPECT_TRUE(d.boxes.empty());
    EXPECT_EQ(d.clipboard, "07");
    delete view->window();
  }
  closeOpen<frmShaHao>();
  EXPECT_EQ(SafeApplication::caught(), 0);
}

// A failure that is no std::exception, in the middle of a write, from each way the user starts an
// action: the half-written row is undone and the message says so, and the same press works afterwards.
TEST_F(GuardedMenus, FailureOfAnyKindMidWriteIsUndoneFromEveryEntry) {
  SetStore(db, "a1+2{tembroka}");
  frmMain main;
  main.show();
  QApplication::processEvents();
  auto* menu = main.menuBar()->findChild<QMenu*>("m_quanming");
  ASSERT_NE(menu, nullptr);
  QAction* menuItem = main.menuItem("m_ts");
  ASSERT_NE(menuItem, nullptr);
  ZDY_XDM* formulas = openWindow<ZDY_XDM>();
  frmLengRe* coldHot = openWindow<frmLengRe>();
  coldHot->cboSdate->setCurrentText("2003061");
  coldHot->Command1->click();
  ASSERT_EQ(coldHot->grid.rows(), 5 + 3);
  chooseBlock(coldHot->vs1, 3, 2, 3, 2);
  const QPoint at = coldHot->vs1->visualRect(coldHot->vs1->model()->index(3, 2)).center();

  const std::string refused = "公式不能含有分隔符{tembroka}！";
  const std::string undone = "执行出错！\n原因：未知错误\n未完成的数据修改已撤销。";
  struct Entry {
    const char* name;
    std::function<void()> press;
    std::function<void()>& breakNext;  // the desktop call the action makes
    std::string failed;                // the message of its failure
    std::vector<std::string> later;    // the messages of the same press afterwards
  };
  const Entry entries[] = {
      {"button",
       [&] {
         formulas->Text1->setPlainText("a1{tembroka}a2");
         formulas->Command1->click();
       },
       d.breakNextBox,
       "自助式寻找胆码：“增加公式”" + undone,
       {refused}},
      {"key",
       [&] {
         formulas->Text1->setPlainText("a1{tembroka}a2");
         QTest::keyClick(formulas->Text1, Qt::Key_F1);
       },
       d.breakNextBox,
       "自助式寻找胆码：“增加公式”" + undone,
       {refused}},
      {"menu item",
       [&] { chooseFromMenuBar(main.menuBar(), menu, menuItem); },
       d.breakNextBox,
       main.windowTitle().toStdString() + "：“全民投票杀号”" + undone,
       {"该功能暂不开放！"}},
      {"popup item",
       [&] {
         QString popped;
         chooseInNextPopup("复制选中的号码", popped);
         press(coldHot->vs1->viewport(), at, Qt::RightButton);
         release(coldHot->vs1->viewport(), at, Qt::RightButton);
         EXPECT_EQ(popped, "m_frmLengrePaiming");
       },
       d.breakNextClipboard,
       "红球分期冷热统计：“复制选中的号码”" + undone,
       {}},
  };
  for (const Entry& e : entries)
    for (const NonStdFailure& f : NonStdFailures()) {
      SCOPED_TRACE(std::string(e.name) + ", " + f.kind);
      d.clear();
      d.clipboard.clear();
      e.breakNext = failMidWrite(f.thrower);
      e.press();
      EXPECT_FALSE(e.breakNext) << "the action reached the desktop";
      e.breakNext = nullptr;
      EXPECT_EQ(d.texts(), std::vector<std::string>{e.failed});
      EXPECT_FALSE(Conn().inTransaction());
      EXPECT_EQ(formulaRows("half"), 0) << "the half-written row is gone";

      d.clear();
      e.press();
      EXPECT_EQ(d.texts(), e.later);
    }
  EXPECT_EQ(d.clipboard, coldHot->grid.textMatrix(3, 2)) << "the popup item copied when pressed again";
  EXPECT_EQ(formulas->List1->count(), 1);
  EXPECT_EQ(SafeApplication::caught(), 0);
}

// Our handlers of Qt's events guard the code they run: closing the main window, and the grid's own
// mouse handlers.
TEST(GuardedHandlers, MainWindowWhoseCloseFailsStaysOpenAndSaysWhy) {
  TempDatabase db;
  RecordingDesktop d;
  QPointer<frmMain> w = new frmMain;
  w->show();
  d.failNextBox = "对话框无法显示";  // the question cannot be asked
  EXPECT_FALSE(w->close());
  EXPECT_EQ(d.texts(),
            std::vector<std::string>{w->windowTitle().toStdString() + "：执行出错！\n原因：对话框无法显示"});
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(Conn().isOpen());

  d.clear();
  EXPECT_TRUE(w->close()) << "asked again, the user confirms";
  EXPECT_EQ(d.texts(), std::vector<std::string>{" 您确定要退出软件吗？"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(SafeApplication::caught(), 0);
}

TEST(GuardedHandlers, GridMouseHandlersThatThrowNameTheWindow) {
  RecordingDesktop d;
  QWidget window;
  window.setWindowTitle(QStringLiteral("红球边码统计分析"));
  Grid grid;
  grid.setCols(3);
  grid.setRows(3);
  auto* view = new GridView(grid, &window);
  window.resize(300, 200);
  view->resize(300, 200);
  window.show();
  grid.onMouseDown = [](int, int, int, int) { throw std::runtime_error("按下失败"); };
  grid.onDblClick = [] { throw std::runtime_error("双击失败"); };
  const QPoint at = view->visualRect(view->model()->index(1, 1)).center();
  press(view->viewport(), at);
  release(view->viewport(), at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &dbl);
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"红球边码统计分析：执行出错！\n原因：按下失败",
                                                 "红球边码统计分析：执行出错！\n原因：双击失败"}));
  EXPECT_EQ(SafeApplication::caught(), 0);
}

// A thread cancelled inside an action, or inside an event sent to an object of that thread, unwinds
// through the guard and the last resort: they catch every failure but that one.
void runCancelled(void (*body)()) {
  pthread_t thread;
  if (pthread_create(
          &thread, nullptr,
          [](void* b) -> void* {
            reinterpret_cast<void (*)()>(b)();
            return nullptr;
          },
          reinterpret_cast<void*>(body)) != 0)
    std::exit(2);
  pthread_cancel(thread);
  void* result = nullptr;
  pthread_join(thread, &result);
  std::exit(result == PTHREAD_CANCELED ? 0 : 1);
}

TEST(GuardedHandlers, ThreadCancelledInsideAnActionOrAnEventEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct CancelledInEvent : QObject {
    bool event(QEvent*) override {
      for (;;) pthread_testcancel();
    }
  };
  EXPECT_EXIT(runCancelled([] {
                RunAction(nullptr, QString(), [] {
                  for (;;) pthread_testcancel();
                });
              }),
              ::testing::ExitedWithCode(0), "")
      << "in an action";
  EXPECT_EXIT(runCancelled([] {
                CancelledInEvent o;
                QEvent e(QEvent::User);
                QCoreApplication::sendEvent(&o, &e);
              }),
              ::testing::ExitedWithCode(0), "")
      << "in an event";
}

// The check the window tests run finds a plain connection of the user's signals wherever the window
// holds it (a menu of its menu bar, a popup menu, its buttons), and leaves Qt's own connections and the
// guarded ones alone.
TEST(GuardCheck, FindsEachPlainConnectionOfTheUsersSignals) {
  QMainWindow w;
  QMenu* menu = w.menuBar()->addMenu(QStringLiteral("数据管理"));
  QAction* plainItem = menu->addAction(QStringLiteral("甲"));
  plainItem->setObjectName("plainItem");
  QObject::connect(plainItem, &QAction::triggered, &w, [] {});
  AddMenuAction(menu, QStringLiteral("乙"), &w, [] {})->setObjectName("guardedItem");
  auto* popup = new QMenu(&w);
  QAction* plainPopupItem = popup->addAction(QStringLiteral("丙"));
  plainPopupItem->setObjectName("plainPopupItem");
  QObject::connect(plainPopupItem, &QAction::triggered, &w, [] {});
  auto* central = new QWidget(&w);
  w.setCentralWidget(central);
  auto* plainButton = new QPushButton(QStringLiteral("丁"), central);
  plainButton->setObjectName("plainButton");
  QObject::connect(plainButton, &QPushButton::clicked, &w, [] {});
  auto* list = new QListWidget(central);
  list->setObjectName("list");
  ConnectAction(list, &QListWidget::itemDoubleClicked, &w, [] {});
  QObject::connect(list, &QListWidget::itemDoubleClicked, &w, [] {});
  // A button whose guarded connection went with its context, then connected plainly.
  auto* leftButton = new QPushButton(QStringLiteral("戊"), central);
  leftButton->setObjectName("leftButton");
  {
    QObject gone;
    ConnectAction(leftButton, &QPushButton::clicked, &gone, [] {});
  }
  QObject::connect(leftButton, &QPushButton::clicked, &w, [] {});
  EXPECT_EQ(unguardedConnections(&w),
            (std::vector<std::string>{
                "plainItem QAction triggered(bool): 1 of 2 connections unguarded",
                "plainPopupItem QAction triggered(bool): 1 of 2 connections unguarded",
                "plainButton QPushButton clicked(bool): 1 of 1 connections unguarded",
                "list QListWidget itemDoubleClicked(QListWidgetItem*): 1 of 2 connections unguarded",
                "leftButton QPushButton clicked(bool): 1 of 1 connections unguarded"}));
}

// A menu's and a menu bar's own signals are the user's too; Qt's menus listen to none of them.
TEST(GuardCheck, FindsPlainConnectionsOfMenusThemselves) {
  QMainWindow w;
  QMenu* menu = w.menuBar()->addMenu(QStringLiteral("数据管理"));
  menu->setObjectName("barMenu");
  AddMenuAction(menu, QStringLiteral("甲"), &w, [] {});
  auto* popup = new QMenu(&w);
  popup->setObjectName("popup");
  AddMenuAction(popup, QStringLiteral("乙"), &w, [] {});
  w.menuBar()->setObjectName("bar");
  EXPECT_EQ(unguardedConnections(&w), std::vector<std::string>{}) << "Qt's own connections";

  QObject::connect(menu, &QMenu::triggered, &w, [] {});
  QObject::connect(popup, &QMenu::triggered, &w, [] {});
  QObject::connect(popup, &QMenu::aboutToShow, &w, [] {});
  QObject::connect(w.menuBar(), &QMenuBar::triggered, &w, [] {});
  ConnectAction(popup, &QMenu::aboutToHide, &w, [] {});
  auto* unnamed = new QMenu(QStringLiteral("复制"), &w);  // named by its title
  QObject::connect(unnamed, &QMenu::triggered, &w, [] {});
  EXPECT_EQ(unguardedConnections(&w),
            (std::vector<std::string>{"bar QMenuBar triggered(QAction*): 1 of 1 connections unguarded",
                                      "barMenu QMenu triggered(QAction*): 1 of 1 connections unguarded",
                                      "popup QMenu aboutToShow(): 1 of 1 connections unguarded",
                                      "popup QMenu triggered(QAction*): 1 of 1 connections unguarded",
                                      "复制 QMenu triggered(QAction*): 1 of 1 connections unguarded"}));
}

// A signal connected twice through the guard runs its action twice: the check names it, and names it
// no more once one of the two connections is gone.
TEST(GuardCheck, FindsASignalConnectedTwiceThroughTheGuard) {
  QWidget w;
  auto* button = new QPushButton(QStringLiteral("分析"), &w);
  button->setObjectName("button");
  int runs = 0;
  ConnectAction(button, &QPushButton::clicked, &w, [&] { ++runs; });
  EXPECT_EQ(unguardedConnections(&w), std::vector<std::string>{});
  auto* menu = new QMenu(&w);
  QAction* item = AddMenuAction(menu, QStringLiteral("复制"), &w, [&] { ++runs; });
  item->setObjectName("item");
  {
    QObject briefContext;
    ConnectAction(button, &QPushButton::clicked, &briefContext, [&] { ++runs; });
    ConnectAction(item, &QAction::triggered, &w, [&] { ++runs; });
    button->click();
    EXPECT_EQ(runs, 2) << "the doubled connection runs the action twice";
    EXPECT_EQ(
        unguardedConnections(&w),
        (std::vector<std::string>{"button QPushButton clicked(bool): connected 2 times through the guard",
                                  "item QAction triggered(bool): connected 2 times through the guard"}));
  }
  EXPECT_EQ(unguardedConnections(&w),
            std::vector<std::string>{"item QAction triggered(bool): connected 2 times through the guard"});
}

}  // namespace
}  // namespace ssq
