#include "ui/safe_application.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "data/database.h"
#include "support/guard_checks.h"
#include "support/temp_database.h"
#include "ui/run_guard.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// The tests run in the program's own application object.
TEST(SafeApplication, IsTheApplicationOfTheTests) {
  ASSERT_NE(dynamic_cast<SafeApplication*>(QCoreApplication::instance()), nullptr);
}

// An event whose receiver throws in its own handler: the way an exception reaches the application's
// last resort with no frame of Qt's in between that holds anything, so nothing leaks.
const QEvent::Type kThrowEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

template <class Base>
class Throwing : public Base {
 public:
  using Base::Base;
  std::function<void()> onEvent;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kThrowEvent) return Base::event(e);
    onEvent();
    return true;
  }
};

// Whether the receiver took the event.
bool sendThrowEvent(QObject* to) {
  QEvent e(kThrowEvent);
  return QCoreApplication::sendEvent(to, &e);
}

class EscapedException : public ::testing::Test {
 protected:
  EscapedException() {
    window.setWindowTitle(QStringLiteral("号码跟随统计"));
    auto* layout = new QVBoxLayout(&window);
    button = new Throwing<QPushButton>(QStringLiteral("分析(&A)"), &window);
    layout->addWidget(button);
  }

  // The last resort counts what it caught; these tests expect it and start the count anew.
  void expectCaught(int n) {
    EXPECT_EQ(SafeApplication::caught(), n);
    SafeApplication::resetCaught();
  }

  RecordingDesktop desk;
  TempDatabase db;
  QWidget window;
  Throwing<QPushButton>* button;
};

TEST_F(EscapedException, EndsTheEventRollsBackAndShowsWhatFailed) {
  bool later = false;
  button->onEvent = [&] {
    std::string err;
    ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('half','x')", err), 1) << err;
    throw std::runtime_error("<html><b>页面</b>\n  无法解析</html>");
  };
  sendThrowEvent(button);
  expectCaught(1);
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_EQ(desk.boxes[0].text,
            "号码跟随统计：“分析(A)”执行出错！\n原因：页面 无法解析\n未完成的数据修改已撤销。");
  EXPECT_EQ(desk.boxes[0].title, "提示");
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(testing::formulaRows("half"), 0) << "the half-written row is gone";

  // The program goes on: the next event runs, and the shared connection writes again.
  QTimer::singleShot(0, [&] { later = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(later);
  EXPECT_TRUE(ExecuteOrTip("insert into gsjs(gsname,gstext) values('after','x')"));
  EXPECT_EQ(testing::formulaRows("after"), 1);
  EXPECT_EQ(desk.boxes.size(), 1u);
}

TEST_F(EscapedException, WithoutATextOrATransactionSaysSoBriefly) {
  const auto cases = testing::BriefFailureCases();
  for (const auto& c : cases) {
    desk.clear();
    button->onEvent = c.thrower;
    sendThrowEvent(button);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message});
  }
  expectCaught(static_cast<int>(cases.size()));
}

// Failures that are no std::exception, with a write half done: the write is undone and said so.
TEST_F(EscapedException, OfAnyKindMidWriteRollsBack) {
  const auto failures = testing::NonStdFailures();
  for (const auto& f : failures) {
    SCOPED_TRACE(f.kind);
    desk.clear();
    button->onEvent = testing::failMidWrite(f.thrower);
    sendThrowEvent(button);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"号码跟随统计：“分析(A)”执行出错！\n原因：未知错误\n"
                                                     "未完成的数据修改已撤销。"});
    EXPECT_FALSE(Conn().inTransaction());
    EXPECT_EQ(testing::formulaRows("half"), 0);
  }
  expectCaught(static_cast<int>(failures.size()));
}

// An event that throws while a popup menu runs its own loop: only that event ends; the message names
// the window the menu belongs to and the item under the mouse, and the menu goes on to take a press.
TEST_F(EscapedException, InsideAnOpenMenuEndsOnlyThatEvent) {
  window.show();
  auto* menu = new Throwing<QMenu>(QStringLiteral("复制"), &window);
  QAction* copy = menu->addAction(QStringLiteral("复制号码"));
  int copies = 0;
  ConnectAction(copy, &QAction::triggered, &window, [&] { ++copies; });
  menu->onEvent = [] { throw 42; };
  bool openAfter = false;
  QTimer::singleShot(0, menu, [&] {
    menu->setActiveAction(copy);
    QCoreApplication::postEvent(menu, new QEvent(kThrowEvent));
    QTimer::singleShot(0, menu, [&] {
      openAfter = menu->isVisible();
      testing::clickAt(menu, menu->actionGeometry(copy).center());
      if (menu->isVisible()) menu->close();  // a menu that took no press ends anyway
    });
  });
  menu->exec(window.mapToGlobal(QPoint(0, 0)));
  expectCaught(1);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"号码跟随统计：“复制号码”执行出错！\n原因：未知错误"});
  EXPECT_TRUE(openAfter) << "the menu stayed open";
  EXPECT_EQ(copies, 1) << "the item pressed afterwards ran";
  EXPECT_FALSE(menu->isVisible());
}

// An escaped failure whose own message cannot show: the data is put back, the message goes where it
// can still be read, and the program goes on.
TEST_F(EscapedException, WhoseMessageCannotShowStillRollsBack) {
  button->onEvent = testing::failMidWrite([this] {
    desk.failNextBox = "对话框无法显示";
    throw 42;
  });
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(sendThrowEvent(button));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "号码跟随统计：“分析(A)”执行出错！\n原因：未知错误\n未完成的数据修改已撤销。\n");
  expectCaught(1);
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(testing::formulaRows("half"), 0);
  bool later = false;
  QTimer::singleShot(0, [&] { later = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(later);
}

// A long run lets events run; one of them throws: only that one ends, the run and its transaction go on.
TEST_F(EscapedException, InANestedEventLoopEndsOnlyTheInnerEvent) {
  auto* other = new Throwing<QPushButton>(QStringLiteral("清空"), &window);
  other->onEvent = [] { throw std::logic_error("内部错误"); };
  bool committed = false;
  button->onEvent = [&] {
    Transaction t(Conn());
    std::string err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('run','x')", err), 1) << err;
    QCoreApplication::postEvent(other, new QEvent(kThrowEvent));
    QCoreApplication::processEvents();  // as a long run does between steps
    committed = t.commit(err);
  };
  QCoreApplication::postEvent(button, new QEvent(kThrowEvent));
  QCoreApplication::processEvents();
  expectCaught(1);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"号码跟随统计：“清空”执行出错！\n原因：内部错误"});
  EXPECT_TRUE(committed);
  EXPECT_EQ(testing::formulaRows("run"), 1);
}

TEST_F(EscapedException, InAModalDialogLeavesTheDialogRunning) {
  QDialog dialog(&window);
  dialog.setWindowTitle(QStringLiteral("杀号设置"));
  auto* ok = new Throwing<QPushButton>(QStringLiteral("确定"), &dialog);
  ok->onEvent = [] { throw std::out_of_range("溢出"); };
  QTimer::singleShot(0, &dialog, [ok] { sendThrowEvent(ok); });
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  expectCaught(1);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"杀号设置：“确定”执行出错！\n原因：溢出"});
}

TEST_F(EscapedException, FromAnActionNamesTheItemAndTheWindowOfItsMenu) {
  QMenu menu(QStringLiteral("文件"), &window);
  auto* item = new Throwing<QAction>(QStringLiteral("导出"), &menu);
  menu.addAction(item);
  // The same in a menu of that menu, and in a menu of that one.
  auto* sub = menu.addMenu(QStringLiteral("导出为"));
  auto* subItem = new Throwing<QAction>(QStringLiteral("表格"), sub);
  sub->addAction(subItem);
  auto* subSub = sub->addMenu(QStringLiteral("格式"));
  auto* subSubItem = new Throwing<QAction>(QStringLiteral("文本"), subSub);
  subSub->addAction(subSubItem);
  for (auto* a : {item, subItem, subSubItem}) {
    a->onEvent = [] { throw std::runtime_error("磁盘已满"); };
    sendThrowEvent(a);
  }
  expectCaught(3);
  EXPECT_EQ(desk.texts(), (std::vector<std::string>{"号码跟随统计：“导出”执行出错！\n原因：磁盘已满",
                                                    "号码跟随统计：“表格”执行出错！\n原因：磁盘已满",
                                                    "号码跟随统计：“文本”执行出错！\n原因：磁盘已满"}));
}

// An event that takes its receiver with it before it throws: the message names neither, and the
// failed event counts as not handled.
TEST_F(EscapedException, WhoseReceiverIsGoneNamesNothingGone) {
  auto* gone = new Throwing<QPushButton>(QStringLiteral("清空"), &window);
  gone->onEvent = [gone] {
    delete gone;
    throw std::runtime_error("已关闭");
  };
  EXPECT_FALSE(sendThrowEvent(gone));
  expectCaught(1);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"执行出错！\n原因：已关闭"});
}

// A run's buttons come back however the run ends; a window gone meanwhile is left alone.
TEST(RunRestore, PutsBackOnceOnReturnOrException) {
  QPushButton b;
  int restored = 0;
  try {
    b.setEnabled(false);
    RunRestore idle(&b, [&] {
      ++restored;
      b.setEnabled(true);
    });
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(b.isEnabled());
  {
    RunRestore idle(&b, [&] { ++restored; });
    idle.now();
  }
  EXPECT_EQ(restored, 2) << "now() then the end of the scope: once";
  auto* gone = new QPushButton;
  {
    RunRestore idle(gone, [&] { ++restored; });
    delete gone;
  }
  EXPECT_EQ(restored, 2);
}

}  // namespace
}  // namespace ssq
