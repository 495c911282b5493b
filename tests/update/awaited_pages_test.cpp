// The four web updates while a page of theirs is held by the site: events run meanwhile and never inside
// a write, and a stop asked meanwhile keeps only whole rows with no gap, which the next run completes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/draw_state.h"
#include "platform/text/vb.h"
#include "stats/sales_update.h"
#include "support/draw_generator.h"
#include "support/event_watch.h"
#include "support/locked_modal_watch.h"
#include "support/lottery_site.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"
#include "update/ball_order_update.h"
#include "update/draw_update.h"
#include "update/prize_update.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;
using testing::Draw;

// A fresh database, a desktop and a site every update host points at.
struct Bench {
  Bench() { site.useForAllHosts(); }
  testing::TempDatabase db;  // first: it resets the settings
  testing::LockNotingDesktop desk;
  testing::LotterySite site;
};

std::string outcome(const UpdateResult& r) {
  static const char* const names[] = {"up to date", "updated", "failed", "stopped"};
  return std::string(names[static_cast<int>(r.status)]) + " " + std::to_string(r.added);
}

std::vector<std::string> rowsOf(const std::string& sql) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
  std::vector<std::string> rows;
  for (; !rs.eof(); rs.moveNext()) rows.push_back(rs[0].toString());
  return rows;
}

// "kjqh value" of draws[from, to).
std::vector<std::string> expectedRows(const std::vector<Draw>& draws, std::size_t from, std::size_t to,
                                      const std::function<std::string(const Draw&)>& value) {
  std::vector<std::string> rows;
  for (std::size_t i = from; i < to; ++i)
    rows.push_back(std::to_string(draws[i].kjqh) + " " + value(draws[i]));
  return rows;
}

struct WebUpdate {
  const char* name;
  std::function<void(testing::LotterySite&)> arrange;  // stores draws and serves the update's pages
  std::string held;                                    // a page in the middle of the run
  std::function<std::string()> run;                    // what it returned
  std::string rowsQuery;                               // "kjqh value" of what it stored, in issue order
  // A run from the start: what it returns, shows and leaves stored.
  std::string doneOutcome, doneBox;
  std::vector<std::string> allRows;
  // A run stopped while the held page is awaited.
  std::string stopOutcome, stopBox;
  std::vector<std::string> keptRows;
  // The next run after the stop.
  std::string restOutcome, restBox;
};

std::vector<WebUpdate> webUpdates() {
  const auto draws = std::make_shared<std::vector<Draw>>(testing::GenerateDraws(40));
  const std::vector<Draw> eight(draws->begin(), draws->begin() + 8);
  // Six reds in the drawing order the site gives, as stored.
  auto order = [](const Draw& d) {
    const auto cells = testing::DrawnOrder(d);
    return Join({cells.begin(), cells.begin() + 6}, ",");
  };
  auto kjhm = [](const Draw& d) { return d.kjhm(); };
  // The default prize page: 5×5000000 + 120×150000 + 1234×3000 + 56789×200 + 1234567×10 + 8765432×5.
  auto prizeTotal = [](const Draw&) { return std::string("114232630"); };
  const auto sales = std::make_shared<std::vector<Draw>>(testing::GenerateDraws(210));
  const long long last = sales->back().kjqh;
  return {
      {"draws",
       [draws](testing::LotterySite& site) {
         testing::InsertDraws({draws->begin(), draws->begin() + 10});
         LoadMaxKjqh();
         site.serveResults(*draws, 10);  // pages 1 to 4: page 4 begins with the newest stored draw
       },
       testing::ListPath(3), [] { return outcome(UpdateKjData()); },
       "select kjqh||' '||kjhm from cphm order by kjqh", "updated 30", "共更新30期!",
       expectedRows(*draws, 0, 40, kjhm), "stopped 0", "更新开奖数据已停止，未更新任何数据！",
       expectedRows(*draws, 0, 10, kjhm), "updated 30", "共更新30期!"},
      {"prizes",
       [eight](testing::LotterySite& site) {
         testing::InsertDraws(eight);
         site.servePrizes(eight);
       },
       testing::PrizePath(eight[3].kjqh), [] { return outcome(UpdateJcData()); },
       "select kjqh||' '||zfj from cpjc order by kjqh", "updated 8", "共更新8期！",
       expectedRows(eight, 0, 8, prizeTotal), "stopped 3", "更新奖池信息已停止，共更新3期！",
       expectedRows(eight, 0, 3, prizeTotal), "updated 5", "共更新5期！"},
      {"ball orders",
       [eight](testing::LotterySite& site) {
         testing::InsertDraws(eight);
         site.serveBallOrders(eight);
       },
       testing::BallOrderPath(eight[3].kjqh), [] { return outcome(UpdateCqsx()); },
       "select kjqh||' '||cqsx from cphm where cqsx is not null order by kjqh", "updated 8", "共更新8期！",
       expectedRows(eight, 0, 8, order), "stopped 3", "更新出球顺序已停止，共更新3期！",
       expectedRows(eight, 0, 3, order), "updated 5", "共更新5期！"},
      {"sales",
       [sales, last](testing::LotterySite& site) {
         testing::InsertDraws(*sales);
         LoadMaxKjqh();
         // Ranks 1 to 6 of the ranking shifted by 2 hold 3 to 8.
         site.serve(
             testing::SaleTarget(210 - 202),
             testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}, 4),
                                testing::DrawnAtRanks(testing::Short(last), {3, 8, 15, 20, 27, 31}),
                                testing::DrawnAtRanks(testing::Short(last - 1), {1, 2, 3, 4, 5, 6}, 2)}));
       },
       testing::SaleTarget(210 - 202),
       [] { return std::string(UpdateSaleData() ? "done" : "not done"); },
       "select kjqh||' '||coalesce(kjhm,'') from o_sale order by kjqh",
       "done",
       "更新完成,共更新2期！",
       {std::to_string(last - 1) + " 03,04,05,06,07,08", std::to_string(last) + " 03,08,15,20,27,31",
        std::to_string(last + 1) + " "},
       "not done",
       "更新销售数据已停止，未更新任何数据！",
       {},
       "done",
       "更新完成,共更新2期！"},
  };
}

// A fetch in which no events run waits for the time-out: the test fails in seconds instead of hanging.
HttpOptions bounded() {
  HttpOptions o;
  o.connectTimeout = o.totalTimeout = 5s;
  return o;
}

// The site lets the held page go the third time events run while it waits. Events ran while the page was
// held, and never while a transaction was open.
TEST(AwaitedPages, EventsRunWhileEachUpdateAwaitsAPageAndNeverInsideItsWrite) {
  testing::ScopedHttpOptions options(bounded());
  for (const WebUpdate& u : webUpdates()) {
    SCOPED_TRACE(u.name);
    Bench b;
    u.arrange(b.site);
    b.site.hold(u.held, 30s);
    int whileHeld = 0;
    testing::EventWatch watch(b.desk, [&] {
      const auto asked = b.site.requests();
      if (!asked.empty() && asked.back() == u.held && ++whileHeld == 3) b.site.release(u.held);
    });
    EXPECT_EQ(u.run(), u.doneOutcome);
    EXPECT_EQ(b.desk.texts(), std::vector<std::string>{u.doneBox});
    EXPECT_EQ(rowsOf(u.rowsQuery), u.allRows);
    EXPECT_GE(whileHeld, 3);
    EXPECT_EQ(watch.insideTransaction, 0) << "events ran inside a write";
    EXPECT_EQ(b.desk.shownLocked, std::vector<std::string>{});
  }
}

// The stop comes while the held page is awaited, once the site has its request. The update asks for no
// page more, keeps only the whole rows stored before (the draw update none of the draws it collected),
// and says so in one box. The next run stores the rest: every row, with no gap.
TEST(AwaitedPages, AStopDuringEachUpdateKeepsWholeRowsWithNoGap) {
  testing::ScopedHttpOptions options(bounded());
  for (const WebUpdate& u : webUpdates()) {
    SCOPED_TRACE(u.name);
    Bench b;
    u.arrange(b.site);
    b.site.hold(u.held, 30s);
    testing::EventWatch watch(b.desk, [&] {
      const auto asked = b.site.requests();
      if (!asked.empty() && asked.back() == u.held) b.desk.stopAsked = true;
    });
    EXPECT_EQ(u.run(), u.stopOutcome);
    EXPECT_EQ(b.desk.texts(), std::vector<std::string>{u.stopBox});
    EXPECT_EQ(rowsOf(u.rowsQuery), u.keptRows);
    ASSERT_FALSE(b.site.requests().empty());
    EXPECT_EQ(b.site.requests().back(), u.held) << "no page asked for after the stop";
    EXPECT_EQ(watch.insideTransaction, 0);
    EXPECT_FALSE(Conn().inTransaction());

    b.desk.duringEvents = nullptr;
    b.desk.stopAsked = false;
    b.desk.clear();
    b.site.release(u.held);
    EXPECT_EQ(u.run(), u.restOutcome);
    EXPECT_EQ(b.desk.texts(), std::vector<std::string>{u.restBox});
    EXPECT_EQ(rowsOf(u.rowsQuery), u.allRows);
  }
}

}  // namespace
}  // namespace ssq
