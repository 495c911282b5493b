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
#include "support/temp_database.h"
#include "ui/run_guard.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// The tests run in the program's own application object.
TEST(SafeApplication, IsTheApplicationOfTheTests) {
  ASSERT_NE(dynamic_cast<SafeApplication*>(QCoreApplication::instance()), nullptr);
}

class EscapedException : public ::testing::Test {
 protected:
  EscapedException() {
    window.setWindowTitle(QStringLiteral("号码跟随统计"));
    auto* layout = new QVBoxLayout(&window);
    button = new QPushButton(QStringLiteral("分析(&A)"), &window);
    layout->addWidget(button);
  }

  long long rows(const std::string& name) {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset("select count(*) from gsjs where gsname=?", err, rs, {name}), 1) << err;
    return rs.eof() ? -1 : rs[0].toInt();
  }

  // Clicks the button as the event loop does: through a queued event.
  void clickThroughTheEventLoop(QAbstractButton* b) {
    QTimer::singleShot(0, b, &QAbstractButton::click);
    QCoreApplication::processEvents();
  }

  RecordingDesktop desk;
  TempDatabase db;
  QWidget window;
  QPushButton* button;
};

TEST_F(EscapedException, EndsTheActionRollsBackAndShowsWhatFailed) {
  bool later = false;
  QObject::connect(button, &QPushButton::clicked, [&] {
    std::string err;
    ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('half','x')", err), 1) << err;
    throw std::runtime_error("<html><b>页面</b>\n  无法解析</html>");
  });
  clickThroughTheEventLoop(button);
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_EQ(desk.boxes[0].text,
            "号码跟随统计：“分析(A)”执行出错！\n原因：页面 无法解析\n未完成的数据修改已撤销。");
  EXPECT_EQ(desk.boxes[0].title, "提示");
  EXPECT_FALSE(Conn().inTransaction());
  EXPECT_EQ(rows("half"), 0) << "the half-written row is gone";

  // The program goes on: the next event runs, and the shared connection writes again.
  QTimer::singleShot(0, [&] { later = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(later);
  EXPECT_TRUE(ExecuteOrTip("insert into gsjs(gsname,gstext) values('after','x')"));
  EXPECT_EQ(rows("after"), 1);
  EXPECT_EQ(desk.boxes.size(), 1u);
}

TEST_F(EscapedException, WithoutATextOrATransactionSaysSoBriefly) {
  struct Case {
    std::function<void()> thrower;
    std::string message;
  };
  const std::string longReason(300, 'x');
  const Case cases[] = {
      {[] { throw 42; }, "号码跟随统计：“分析(A)”执行出错！\n原因：未知错误"},
      {[] { throw std::runtime_error(""); }, "号码跟随统计：“分析(A)”执行出错！\n原因：未知错误"},
      {[] { throw std::runtime_error("\xff\xfe 坏"); },
       "号码跟随统计：“分析(A)”执行出错！\n原因：\uFFFD\uFFFD 坏"},
      {[&] { throw std::runtime_error(longReason); },
       "号码跟随统计：“分析(A)”执行出错！\n原因：" + std::string(200, 'x') + "…"},
  };
  for (const auto& c : cases) {
    desk.clear();
    auto conn = QObject::connect(button, &QPushButton::clicked, c.thrower);
    clickThroughTheEventLoop(button);
    QObject::disconnect(conn);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message});
  }
}

// A long run lets events run; one of them throws: only that one ends, the run and its transaction go on.
TEST_F(EscapedException, InANestedEventLoopEndsOnlyTheInnerAction) {
  auto* other = new QPushButton(QStringLiteral("清空"), &window);
  QObject::connect(other, &QPushButton::clicked, [] { throw std::logic_error("内部错误"); });
  bool committed = false;
  QObject::connect(button, &QPushButton::clicked, [&] {
    Transaction t(Conn());
    std::string err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('run','x')", err), 1) << err;
    QTimer::singleShot(0, other, &QAbstractButton::click);
    QCoreApplication::processEvents();  // as a long run does between steps
    committed = t.commit(err);
  });
  clickThroughTheEventLoop(button);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"号码跟随统计：“清空”执行出错！\n原因：内部错误"});
  EXPECT_TRUE(committed);
  EXPECT_EQ(rows("run"), 1);
}

TEST_F(EscapedException, InAModalDialogLeavesTheDialogRunning) {
  QDialog dialog(&window);
  dialog.setWindowTitle(QStringLiteral("杀号设置"));
  auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
  QObject::connect(ok, &QPushButton::clicked, [] { throw std::out_of_range("溢出"); });
  QTimer::singleShot(0, ok, &QAbstractButton::click);
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"杀号设置：“确定”执行出错！\n原因：溢出"});
}

TEST_F(EscapedException, FromAMenuItemNamesTheItemAndItsWindow) {
  QMenu menu(QStringLiteral("文件"), &window);
  QAction* item = menu.addAction(QStringLiteral("导出"));
  QObject::connect(item, &QAction::triggered, [] { throw std::runtime_error("磁盘已满"); });
  QTimer::singleShot(0, item, &QAction::trigger);
  QCoreApplication::processEvents();
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"号码跟随统计：“导出”执行出错！\n原因：磁盘已满"});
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
