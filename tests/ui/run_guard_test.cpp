#include "ui/run_guard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../formulas/formula_fixture.h"
#include "../formulas/user_formula_fixture.h"
#include "../learning/banker_fixture.h"
#include "../learning/kill_recommendation_fixture.h"
#include "data/draw_state.h"
#include "stats/cold_hot.h"
#include "stats/history_comparator.h"
#include "support/dialog_answers.h"
#include "support/draw_generator.h"
#include "support/lottery_site.h"
#include "support/queries.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"
#include "support/watching_desktop.h"
#include "ui/action_guard.h"
#include "ui/blue_surround_window.h"
#include "ui/cold_hot_window.h"
#include "ui/follow_window.h"
#include "ui/formula_stats_window.h"
#include "ui/grid_view.h"
#include "ui/history_comparator_window.h"
#include "ui/kill_recommendation_window.h"
#include "ui/main_window.h"
#include "ui/position_stats_windows.h"
#include "ui/red_surround_window.h"
#include "ui/safe_application.h"
#include "ui/sales_window.h"
#include "ui/segment_chart_window.h"
#include "ui/tail_chart_window.h"
#include "ui/trend_chart_window.h"
#include "ui/user_formula_window.h"

namespace ssq {
namespace {

using namespace testing;

TEST(RunGuard, AWindowClosedDuringARunGoesWhenTheRunEnds) {
  QPointer<QWidget> w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  bool forgotten = false;
  RunGuard guard(w, [&] { forgotten = true; });
  {
    RunGuard::Scope outer(guard);
    {
      RunGuard::Scope inner(guard);
      w->show();
      guard.windowClosing();
      w->close();
      EXPECT_TRUE(guard.closed());
      EXPECT_TRUE(forgotten);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull()) << "alive while a run is still going";
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST(RunGuard, ClosingWithoutARunChangesNothing) {
  QWidget w;
  RunGuard guard(&w);
  guard.windowClosing();
  EXPECT_FALSE(guard.closed());
  EXPECT_FALSE(guard.running());
}

// ---- every window's controls around a run that ends or fails

// What a row's run needs: the database, the desktop and, when asked for, the websites.
struct RunBench {
  TempDatabase db;
  WatchingDesktop d;
  std::unique_ptr<LotterySite> site;
  LotterySite& web() {
    if (!site) site = std::make_unique<LotterySite>();
    return *site;
  }
};

// A button or menu item a run holds, and the caption it shows meanwhile (none: it keeps its own).
struct Held {
  const char* name;
  QObject* control;
  QString busyCaption;
};

// Whether the user can press the control. A hidden item reports itself disabled whatever it was
// set to: it is asked while shown for a moment.
bool enabledOf(QObject* control) {
  auto* a = qobject_cast<QAction*>(control);
  if (!a) return static_cast<QWidget*>(control)->isEnabled();
  if (a->isVisible()) return a->isEnabled();
  a->setVisible(true);
  const bool enabled = a->isEnabled();
  a->setVisible(false);
  return enabled;
}

// One window's run: how it starts, what it holds, how it fails and what it leaves when it ends.
struct RunUnderTest {
  std::unique_ptr<QWidget> window;
  std::vector<Held> held;
  std::function<bool()> progressShown;  // none: the run shows no progress
  std::function<void()> press;          // starts the run as the user does
  std::string failure;                  // the whole message of the run that failed with "测试中断"
  // A run that lets no events run fails where it refuses: refuse readies inputs it refuses with a
  // box, which then cannot show; mend readies the inputs of a run that ends. Without them, the run
  // fails where it lets events run, once its progress shows.
  std::function<void()> refuse, mend;
  std::string refusal;                 // the box that refuse brings
  std::vector<std::string> doneTexts;  // the boxes of a run that ends
  std::function<::testing::AssertionResult()> finished;
};

struct RunRow {
  const char* name;
  std::function<RunUnderTest(RunBench&)> make;
};

bool progressDialogShown(const QWidget* w) {
  for (const QProgressDialog* p : w->findChildren<QProgressDialog*>())
    if (p->isVisible()) return true;
  return false;
}

::testing::AssertionResult holds(bool ok, const std::string& what) {
  return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

template <class W>
W& windowOf(RunUnderTest& r) {
  return *static_cast<W*>(r.window.get());
}

std::string failed(const QString& caption, const char* item) {
  return caption.trimmed().toStdString() + "：“" + item + "”执行出错！\n原因：测试中断";
}

RunUnderTest redSurround(RunBench&) {
  InsertDraws(GenerateDraws(80, 6));
  RunUnderTest r{std::make_unique<frm18MaWeiHong>()};
  auto& w = windowOf<frm18MaWeiHong>(r);
  r.held = {{"Command1", w.Command1, {}}};
  r.progressShown = [&w] { return w.frmMsg->isVisibleTo(&w); };
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "围红推荐");
  r.finished = [&w] { return holds(w.grid.rows() == 30 + 3, "the grid of the 30 draws of the range"); };
  return r;
}

RunUnderTest blueSurround(RunBench&) {
  InsertDraws(GenerateDraws(80, 6));
  RunUnderTest r{std::make_unique<frmWeiLan>()};
  auto& w = windowOf<frmWeiLan>(r);
  r.held = {{"Command1", w.Command1, {}}};
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "围蓝");
  const QString start = w.cboSdate->currentText();
  r.refuse = [&w] { w.cboSdate->setCurrentText(w.cboEdate->currentText()); };
  r.refusal = "数据不足！";
  r.mend = [&w, start] { w.cboSdate->setCurrentText(start); };
  r.finished = [&w] { return holds(w.grid.rows() == 60 + 2, "the 60 draws, a head and the next issue"); };
  return r;
}

RunUnderTest coldHot(RunBench&) {
  InsertDraws(GenerateDraws(65));
  LoadMaxKjqh();
  RunUnderTest r{std::make_unique<frmLengRe>()};
  auto& w = windowOf<frmLengRe>(r);
  r.held = {{"Command1", w.Command1, "统计中..."}};
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "分期冷热统计");
  r.refuse = [&w] { w.cboFxqs->setCurrentText("十"); };
  r.refusal = "请输入数字！";
  r.mend = [&w] { w.cboFxqs->setCurrentText(kColdHotWindows[0]); };
  r.finished = [&w] {
    return holds(w.Frame2->title().startsWith("分期冷热分析结果 共") && w.grid.rows() > 0,
                 "the result's caption and grid");
  };
  return r;
}

RunUnderTest follow(RunBench&) {
  InsertDraws(GenerateDraws(60));
  LoadMaxKjqh();
  RunUnderTest r{std::make_unique<frmHongHaomaGens>()};
  auto& w = windowOf<frmHongHaomaGens>(r);
  w.txtHM->setText("1,2,3");
  r.held = {{"Command1", w.Command1, {}}};
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "分析");
  r.finished = [&w] { return holds(w.grid.rows() == 29 + 3, "the 29 draws of the range, the rates"); };
  return r;
}

RunUnderTest salesUpdate(RunBench& b) {
  UseSalesSite(b.web());
  // The sales page is asked for the issues after the first 202 draws.
  const auto draws = GenerateDraws(210);
  InsertDraws(draws);
  LoadMaxKjqh();
  const long long last = draws.back().kjqh;
  b.web().serve(SaleTarget(210 - 202), SalePage({DrawnAtRanks("当前期：" + Short(last + 1), {}),
                                                 DrawnAtRanks(Short(last), {1, 12, 13, 24, 25, 33})}));
  RunUnderTest r{std::make_unique<frmSale>()};
  auto& w = windowOf<frmSale>(r);
  r.held = {{"Command2", w.Command2, "更新中.."}};
  r.progressShown = [&w] { return progressDialogShown(&w); };
  r.press = [&w] { w.Command2->click(); };
  r.failure = failed(w.windowTitle(), "更新销售数据");
  r.doneTexts = {"更新完成,共更新1期！"};
  r.finished = [&w, last] {
    return holds(w.grid.rows() == 4 && w.grid.textMatrix(3, 0) == std::to_string(last + 1),
                 "the query after the update shows the current issue");
  };
  return r;
}

RunUnderTest formulaStats(RunBench&) {
  InsertDraws(FormulaDraws());
  RunUnderTest r{std::make_unique<frmShaHao>()};
  auto& w = windowOf<frmShaHao>(r);
  w.cboWhere->setCurrentText(">=");
  w.CboNUM->setCurrentText("0");
  r.held = {{"Command1", w.Command1, {}}};
  r.progressShown = [&w] { return w.frmMsg->isVisibleTo(&w); };
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "统计公式");
  r.finished = [&w] {
    return holds(w.grid.rows() > 0 && w.LBLmsg->text() == "100", "the statistics fill the grid to the end");
  };
  return r;
}

// A chart or statistics window whose button runs over the draws of its range, letting events run before
// each; rows is the grid it leaves for the default range over 70 stored draws.
template <class W>
RunUnderTest wholeRangeRun(const char* caption, int rows) {
  InsertDraws(GenerateDraws(70));
  LoadMaxKjqh();
  RunUnderTest r{std::make_unique<W>()};
  auto& w = windowOf<W>(r);
  r.held = {{"Command1", w.Command1, {}}};
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), caption);
  r.finished = [&w, rows] { return holds(w.grid.rows() == rows, std::to_string(rows) + " grid rows"); };
  return r;
}

RunUnderTest historyComparator(RunBench&) {
  InsertDraws(GenerateDraws(60));
  RunUnderTest r{std::make_unique<frmLSBJ>()};
  auto& w = windowOf<frmLSBJ>(r);
  w.TxtHM->setText("1,2,3,4,5,6");
  r.held = {{"Command1", w.Command1, {}}};
  r.press = [&w] { w.Command1->click(); };
  r.failure = failed(w.windowTitle(), "开始比较");
  r.finished = [&w] {
    const HistoryComparison c = CompareWithHistory("1,2,3,4,5,6", [] { return true; });
    return holds(c.done && w.LabHong4->text() == QString::number(c.four.size()) &&
                     w.LabHong5->text() == QString::number(c.five.size()) &&
                     w.LabHong6->text() == QString::number(c.six.size()),
                 "the counts of the comparison");
  };
  return r;
}

RunUnderTest killLearning(RunBench& b) {
  InsertDraws(GenerateDraws(60));
  SetKillSettings(b.db, 20, 0, 0, 10);
  RunUnderTest r{std::make_unique<frmSHAMA>()};
  auto& w = windowOf<frmSHAMA>(r);
  r.held = {{"Command2", w.Command2, {}}};
  r.progressShown = [&w] { return w.frmMsg->isVisibleTo(&w); };
  r.press = [&w] {
    answerKillSettings(true);
    w.Command2->click();
  };
  r.failure = failed(w.windowTitle(), "智能学习");
  r.finished = [&w] {
    return holds(QueryValue("select count(*) from tSrecord").toInt() == 1 && w.grid.rows() > 20,
                 "one stored set, back-tested in the grid");
  };
  return r;
}

RunUnderTest userFormulaBackTest(RunBench& b) {
  InsertDraws(ThreeDraws());
  LoadMaxKjqh();
  SetStore(b.db, "a1+2{tembroka}");
  RunUnderTest r{std::make_unique<ZDY_XDM>()};
  auto& w = windowOf<ZDY_XDM>(r);
  r.held = {{"Command4", w.Command4, {}}};
  r.press = [&w] { w.Command4->click(); };
  r.failure = failed(w.windowTitle(), "统计(A)");
  r.finished = [&w] {
    const QString report = w.List2->toPlainText();
    return holds(!report.isEmpty() && report != "正在计算中,请稍候......", "the report replaced the wait");
  };
  return r;
}

RunUnderTest bankerLearning(RunBench& b) {
  LoadDraws(b.db, GenerateDraws(40));
  SetBankerSettings(20, 1);
  RunUnderTest r{std::make_unique<frmMain>()};
  auto& w = windowOf<frmMain>(r);
  r.held = {{"m_xuexi", w.menuItem("m_xuexi"), {}},
            {"m_rs", w.menuItem("m_rs"), {}},
            {"m_sr", w.menuItem("m_sr"), {}},
            {"Command1", w.Command1, {}}};
  r.progressShown = [&w] { return w.frmMsg->isVisibleTo(&w); };
  r.press = [&w] { w.menuItem("m_xuexi")->trigger(); };
  r.failure = failed(w.windowTitle(), "开始学习");
  r.finished = [&w] {
    return holds(QueryValue("select count(*) from xxjl").toInt() == 1 && w.vs1->model()->rowCount() == 20 + 4,
                 "one learning record and the recommendation of the 20 newest draws");
  };
  return r;
}

// The three update items of the main window hold one another.
RunUnderTest update(RunBench& b, const char* item, const char* caption) {
  b.web().useForAllHosts();
  RunUnderTest r{std::make_unique<frmMain>()};
  auto& w = windowOf<frmMain>(r);
  for (const char* name : {"m_u", "up_jc", "up_cq"}) r.held.push_back({name, w.menuItem(name), {}});
  r.progressShown = [&w] { return progressDialogShown(&w); };
  r.press = [&w, item] { w.menuItem(item)->trigger(); };
  r.failure = failed(w.windowTitle(), caption);
  return r;
}

RunUnderTest drawUpdate(RunBench& b) {
  const auto draws = GenerateDraws(30);
  b.web().serveResults(draws);
  RunUnderTest r = update(b, "m_u", "更新开奖数据");
  auto& w = windowOf<frmMain>(r);
  r.doneTexts = {"共更新30期!"};
  r.finished = [&w, last = draws.back().kjqh] {
    return holds(w.statusText(1) == "最新:" + QString::number(last) &&
                     w.cboEdate->currentText() == QString::number(last),
                 "the newest issue in the status and the issue list");
  };
  return r;
}

// An update of the 30 stored draws that fills one more of their tables, found by its query.
RunUnderTest storedDrawsUpdate(RunBench& b, const char* item, const char* caption,
                               const std::function<void(LotterySite&, const std::vector<Draw>&)>& serve,
                               const char* countQuery, const char* rows) {
  const auto draws = GenerateDraws(30);
  InsertDraws(draws);
  serve(b.web(), draws);
  RunUnderTest r = update(b, item, caption);
  r.doneTexts = {"共更新30期！"};
  r.finished = [countQuery, rows] { return holds(QueryValue(countQuery).toInt() == 30, rows); };
  return r;
}

RunUnderTest prizeUpdate(RunBench& b) {
  return storedDrawsUpdate(
      b, "up_jc", "更新奖池信息", [](LotterySite& site, const std::vector<Draw>& d) { site.servePrizes(d); },
      "select count(*) from cpjc", "30 prize rows");
}

RunUnderTest ballOrderUpdate(RunBench& b) {
  return storedDrawsUpdate(
      b, "up_cq", "更新出球顺序",
      [](LotterySite& site, const std::vector<Draw>& d) { site.serveBallOrders(d); },
      "select count(*) from cphm where cqsx is not null", "30 order rows");
}

// A run holds its buttons and items (disabled, relabelled where it says so) from its start to its end,
// and shows its progress meanwhile. A run that fails partway gives every one of them back with its
// caption and takes its progress away, and the next run goes as it should.
TEST(RunRestore, EveryWindowGivesBackWhatItsRunHeldWhenTheRunFails) {
  const RunRow rows[] = {
      {"red surround", redSurround},
      {"blue surround", blueSurround},
      {"cold and hot", coldHot},
      {"follow statistics", follow},
      {"sales update", salesUpdate},
      {"formula statistics", formulaStats},
      {"history comparator", historyComparator},
      {"trend chart", [](RunBench&) { return wholeRangeRun<frmZST>("分析", 50 + 6); }},
      {"tail chart", [](RunBench&) { return wholeRangeRun<frmWeiShu>("分析", 60 + 4); }},
      {"interval statistics", [](RunBench&) { return wholeRangeRun<frmJianGe>("查询", 60 + 3); }},
      {"segment chart", [](RunBench&) { return wholeRangeRun<frmWeizhi1107568>("分析", 50 + 2); }},
      {"kill learning", killLearning},
      {"user formula back-test", userFormulaBackTest},
      {"banker learning", bankerLearning},
      {"draw update", drawUpdate},
      {"prize update", prizeUpdate},
      {"ball order update", ballOrderUpdate},
  };
  for (const RunRow& row : rows) {
    SCOPED_TRACE(row.name);
    RunBench b;
    RunUnderTest r = row.make(b);
    ASSERT_TRUE(r.window && r.press && r.finished);
    ASSERT_FALSE(r.held.empty());
    r.window->show();

    std::vector<QString> rest;
    for (const Held& h : r.held) {
      ASSERT_NE(h.control, nullptr) << h.name;
      ASSERT_TRUE(enabledOf(h.control)) << h.name << " before the run";
      rest.push_back(ItemCaption(h.control));
    }
    if (r.progressShown) {
      ASSERT_FALSE(r.progressShown()) << "no progress before the run";
    }

    // What the looks during a run found out of place, as "control state".
    std::vector<std::string> midRun;
    int looks = 0;
    bool progressAtLastLook = false;
    auto look = [&] {
      ++looks;
      for (std::size_t i = 0; i < r.held.size(); ++i) {
        const Held& h = r.held[i];
        if (enabledOf(h.control)) midRun.push_back(std::string(h.name) + " enabled");
        const QString shows = ItemCaption(h.control);
        if (shows != (h.busyCaption.isEmpty() ? rest[i] : h.busyCaption))
          midRun.push_back(std::string(h.name) + " shows " + shows.toStdString());
      }
      if (r.progressShown) progressAtLastLook = r.progressShown();
    };
    auto expectGivenBack = [&](const char* when) {
      for (std::size_t i = 0; i < r.held.size(); ++i) {
        EXPECT_TRUE(enabledOf(r.held[i].control)) << r.held[i].name << " given back " << when;
        EXPECT_EQ(ItemCaption(r.held[i].control), rest[i]) << r.held[i].name << " " << when;
      }
      if (r.progressShown) {
        EXPECT_FALSE(r.progressShown()) << "the progress went " << when;
      }
    };
    // The failure's own message comes after the run: no look there.
    std::vector<std::string> boxesTried;
    b.d.beforeBox = [&](const std::string& text) {
      boxesTried.push_back(text);
      if (text != r.failure) look();
    };

    // A run that fails partway.
    if (r.refuse) {
      r.refuse();
      b.d.failNextBox = "测试中断";
    } else {
      b.d.duringEvents = [&] {
        look();
        if (!r.progressShown || r.progressShown()) throw std::runtime_error("测试中断");
      };
    }
    r.press();
    b.d.duringEvents = nullptr;
    b.d.failNextBox.clear();
    EXPECT_EQ(b.d.texts(), std::vector<std::string>{r.failure});
    if (r.refuse) {
      EXPECT_EQ(boxesTried, (std::vector<std::string>{r.refusal, r.failure})) << "failed where it refused";
    }
    EXPECT_GT(looks, 0) << "the run failed while it went on";
    EXPECT_EQ(midRun, std::vector<std::string>{}) << "held in the run that failed";
    expectGivenBack("after the run that failed");

    // The next run ends as it should.
    if (r.mend) r.mend();
    b.d.clear();
    midRun.clear();
    looks = 0;
    progressAtLastLook = false;
    b.d.duringEvents = look;
    r.press();
    b.d.duringEvents = nullptr;
    b.d.beforeBox = nullptr;
    EXPECT_EQ(b.d.texts(), r.doneTexts);
    if (!r.refuse) {
      EXPECT_GT(looks, 0) << "the run lets events run";
      if (r.progressShown) {
        EXPECT_TRUE(progressAtLastLook) << "the progress shows while the run goes on";
      }
    }
    EXPECT_EQ(midRun, std::vector<std::string>{}) << "held in the run that ended";
    expectGivenBack("after the run that ended");
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(SafeApplication::caught(), 0) << "the guard caught the failure, not the last resort";
  }
}

// A window closed while its run lets events run: the run stops, leaves the grid as it was and shows
// nothing; the window stays until the run has returned, out of its registry, then goes.
template <class W>
void closeDuringItsRun(const char* name) {
  SCOPED_TRACE(name);
  TempDatabase db;
  WatchingDesktop d;
  InsertDraws(GenerateDraws(70));
  LoadMaxKjqh();
  QPointer<W> w = openWindow<W>();
  int looks = 0;
  d.duringEvents = [&] {
    if (looks++ == 0) w->close();
  };
  w->Command1->click();
  d.duringEvents = nullptr;
  EXPECT_EQ(looks, 1) << "the run stops at its next question";
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  ASSERT_FALSE(w.isNull()) << "alive until the run has returned";
  EXPECT_EQ(w->grid.rows(), 0) << "nothing shown after closing";
  EXPECT_EQ(findWindow<W>(), nullptr) << "the menu would open a new window";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST(RunGuard, AChartClosedDuringItsRunStopsItAndGoesAfterIt) {
  closeDuringItsRun<frmZST>("trend chart");
  closeDuringItsRun<frmWeiShu>("tail chart");
  closeDuringItsRun<frmJianGe>("interval statistics");
  closeDuringItsRun<frmWeizhi1107568>("segment chart");
}

}  // namespace
}  // namespace ssq
