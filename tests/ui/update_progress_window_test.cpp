// The progress window of a web update shows 取消; pressing it, or closing the window, stops the update
// while its page is awaited, and nothing starts a second update meanwhile.
#include <gtest/gtest.h>

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/lottery_site.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"
#include "ui/main_window.h"
#include "ui/qt_desktop.h"
#include "ui/sales_window.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;

// Runs Qt's events and asks the progress window for a stop, as the program's desktop does, while it
// records the boxes.
class QtEventsDesktop : public RecordingDesktop {
 public:
  void processEvents() override {
    qt_.processEvents();
    RecordingDesktop::processEvents();
  }
  bool stopRequested() override { return qt_.stopRequested(); }

 private:
  QtDesktop qt_;
};

QProgressDialog* shownProgress(const QWidget* w) {
  for (QProgressDialog* p : w->findChildren<QProgressDialog*>())
    if (p->isVisible()) return p;
  return nullptr;
}

enum class Stop { CancelButton, CloseButton };

struct StopCase {
  const char* name;
  Stop stop;
  std::string held;                     // the page awaited when the user stops
  std::function<QWidget*()> open;       // the window, its site served
  std::function<void(QWidget*)> press;  // starts the update; pressed again while it runs
  QString title, line;                  // of the progress window
  std::string box;                      // after the stop
  std::function<bool(QWidget*)> idle;   // the window takes a new update again
};

class UpdateProgressWindow : public ::testing::Test {
 protected:
  std::vector<StopCase> cases() {
    const auto mainIdle = [](QWidget* w) {
      auto* m = static_cast<frmMain*>(w);
      for (const char* item : {"m_u", "up_jc", "up_cq"})
        if (!m->menuItem(item)->isEnabled()) return false;
      return true;
    };
    return {
        {"draws, 取消", Stop::CancelButton, testing::ListPath(1),
         [this] {
           site.serveResults(draws);
           return new frmMain;
         },
         [](QWidget* w) { static_cast<frmMain*>(w)->menuItem("m_u")->trigger(); }, "更新开奖数据",
         "正在读取最新期号…", "更新开奖数据已停止，未更新任何数据！", mainIdle},
        {"ball orders, the close button", Stop::CloseButton, testing::BallOrderPath(draws[2].kjqh),
         [this] {
           testing::InsertDraws(draws);
           site.serveBallOrders(draws);
           return new frmMain;
         },
         [](QWidget* w) { static_cast<frmMain*>(w)->menuItem("up_cq")->trigger(); }, "更新出球顺序",
         QString("正在读取%1期出球顺序(3/8)…").arg(draws[2].kjqh), "更新出球顺序已停止，共更新2期！",
         mainIdle},
        {"sales, 取消", Stop::CancelButton, testing::SaleTarget(0),
         [this] {
           // 202 draws and no sales stored: the page of the current issue alone.
           testing::InsertDraws(testing::GenerateDraws(202));
           LoadMaxKjqh();
           site.serve(testing::SaleTarget(0), testing::SalePage({}));
           return new frmSale;
         },
         [](QWidget* w) { static_cast<frmSale*>(w)->Command2->click(); }, "更新销售数据", "正在读取销售数据…",
         "更新销售数据已停止，未更新任何数据！",
         [](QWidget* w) { return static_cast<frmSale*>(w)->Command2->isEnabled(); }},
    };
  }

  QtEventsDesktop desk;
  testing::LotterySite site;
  std::vector<testing::Draw> draws = testing::GenerateDraws(8);
};

TEST_F(UpdateProgressWindow, CancelOrCloseStopsTheUpdateWhileItsPageIsAwaited) {
  // A stop that is not heard ends with the time-out, in seconds.
  HttpOptions bounded;
  bounded.connectTimeout = bounded.totalTimeout = 5s;
  testing::ScopedHttpOptions options(bounded);
  for (const StopCase& c : cases()) {
    SCOPED_TRACE(c.name);
    testing::TempDatabase db;  // it resets the settings
    site.useForAllHosts();
    desk.clear();
    site.clearRequests();
    site.hold(c.held, 30s);
    std::unique_ptr<QWidget> w(c.open());
    w->show();
    QString title, line, cancel;
    int asked = -1;
    bool stopped = false;
    desk.duringEvents = [&] {
      const auto requests = site.requests();
      if (stopped || requests.empty() || requests.back() != c.held) return;
      QProgressDialog* progress = shownProgress(w.get());
      ASSERT_NE(progress, nullptr);
      title = progress->windowTitle();
      line = progress->labelText();
      auto* button = progress->findChild<QPushButton*>();
      ASSERT_NE(button, nullptr);
      cancel = button->text();
      stopped = true;  // once: a second update, were one started, would come here too
      // A second press of the update's item or button starts nothing.
      asked = static_cast<int>(requests.size());
      c.press(w.get());
      EXPECT_EQ(static_cast<int>(site.requests().size()), asked);
      EXPECT_EQ(desk.texts(), std::vector<std::string>{});
      if (c.stop == Stop::CancelButton)
        button->click();
      else
        progress->close();
    };
    c.press(w.get());
    desk.duringEvents = nullptr;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(cancel, "取消");
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.box});
    EXPECT_EQ(static_cast<int>(site.requests().size()), asked) << "no page asked for after the stop";
    EXPECT_EQ(w->findChildren<QProgressDialog*>().size(), 0) << "the progress window went";
    EXPECT_TRUE(c.idle(w.get()));
    site.release(c.held);
  }
}

}  // namespace
}  // namespace ssq
