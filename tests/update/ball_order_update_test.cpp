/*
 * Tests UpdateCqsx, which asks the test site for each stored draw's drawing-order page and stores
 * six reds per draw in cphm.cqsx. The fixture supplies the database, the desk that records message
 * boxes, the site that records requests, and the value, failure, unrecognised and lastBox helpers.
 * Each test checks the returned status and added count, the single box shown, the rows left stored
 * and the pages asked for. A failure stops the run at the bad page and keeps the orders stored
 * before it.
 */
#include "update/ball_order_update.h"

#include <gtest/gtest.h>

#include "support/bad_draws.h"
#include "support/draw_generator.h"
#include "update/web_update_fixture.h"

namespace ssq {
namespace {

using testing::BallOrderPage;
using testing::BallOrderPath;
using testing::DrawnOrder;
using testing::GenerateDraws;
using testing::InsertDraws;

// Reads back one issue's stored order through value(); kjqh is an int, so pasting it into the
// query adds no quoting.
class BallOrderUpdateTest : public testing::WebUpdateTest {
 protected:
  std::string cqsx(int kjqh) { return value("select cqsx from cphm where kjqh=" + std::to_string(kjqh)); }
};

TEST_F(BallOrderUpdateTest, OrdersAreStoredAsDrawnOldestFirst) {
  auto draws = GenerateDraws(3);
  // Stored newest first, so the table's own order is not the issue order.
  InsertDraws({draws[2]});
  InsertDraws({draws[0]});
  InsertDraws({draws[1]});
  site.serveBallOrders(draws);
  UpdateResult r = UpdateCqsx();
  EXPECT_EQ(r.status, UpdateStatus::Updated);
  EXPECT_EQ(r.added, 3);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新3期！"});
  for (const auto& d : draws) {
    auto cells = DrawnOrder(d);
    // Only the first six cells of the drawn order are stored, joined by commas with no spaces.
    EXPECT_EQ(cqsx(d.kjqh),
              cells[0] + "," + cells[1] + "," + cells[2] + "," + cells[3] + "," + cells[4] + "," + cells[5]);
  }
  // One request per draw, in issue order, and none repeated.
  EXPECT_EQ(site.requests(),
            (std::vector<std::string>{BallOrderPath(draws[0].kjqh), BallOrderPath(draws[1].kjqh),
                                      BallOrderPath(draws[2].kjqh)}));
}

TEST_F(BallOrderUpdateTest, AllOrdersKnownAsksForNothing) {
  InsertDraws(GenerateDraws(2));
  // Giving every row a non-null cqsx leaves nothing missing, so the update reports up to date
  // without touching the site.
  db.exec("update cphm set cqsx=kjhm");
  EXPECT_EQ(UpdateCqsx().status, UpdateStatus::UpToDate);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"已经是最新，无需更新！"});
  EXPECT_EQ(site.requestCount(), 0);
}

TEST_F(BallOrderUpdateTest, SingleDigitCellsAreWrittenWithTwoDigits) {
  auto draws = GenerateDraws(1);
  InsertDraws(draws);
  const auto& reds = draws[0].reds;
  std::vector<std::string> cells;
  // The page lists the reds in reverse via to_string, so a red such as 7 arrives as "7"; a seventh
  // cell follows them.
  for (int i = 5; i >= 0; --i) cells.push_back(std::to_string(reds[i]));
  cells.push_back("3");
  site.serve(BallOrderPath(draws[0].kjqh), BallOrderPage(draws[0].kjqh, cells));
  ASSERT_EQ(UpdateCqsx().status, UpdateStatus::Updated);
  std::array<int, 6> reversed{reds[5], reds[4], reds[3], reds[2], reds[1], reds[0]};
  std::string want;
  for (int n : reversed)
    want += (want.empty() ? "" : ",") + std::string(n < 10 ? "0" : "") + std::to_string(n);
  EXPECT_EQ(cqsx(draws[0].kjqh), want);
}

TEST_F(BallOrderUpdateTest, AWrongOrderStopsAndKeepsTheOrdersBefore) {
  auto draws = GenerateDraws(4);
  InsertDraws(draws);
  const auto& d = draws[2];
  auto good = DrawnOrder(d);
  auto replaced = [&](int i, const std::string& text) {
    auto cells = good;
    cells[i] = text;
    return cells;
  };
  auto joined = [](const std::vector<std::string>& cells) {
    std::string s;
    for (int i = 0; i < 6; ++i) s += (i ? "," : "") + cells[i];
    return s;
  };
  // Takes the smallest number from 1 to 33 missing from the draw's reds, written with two digits;
  // if the reds begin 1, 2, 5, this gives "03".
  std::string notDrawn = "01";
  for (int n = 1; n <= 33; ++n)
    if (std::find(d.reds.begin(), d.reds.end(), n) == d.reds.end()) {
      notDrawn = (n < 10 ? "0" : "") + std::to_string(n);
      break;
    }
  const std::vector<std::string> injection{"'||kjhm--", "1", "2", "3", "", "", "07"};
  struct Case {
    const char* name;
    std::string page;  // empty: cannot be read
    std::string message;
  };
  const std::string url = site.host() + BallOrderPath(d.kjqh);
  // The message shows good[0], a comma and 37 sevens, then an ellipsis, rather than all sixty
  // characters.
  const std::string longCell(60, '7');
  const Case cases[] = {
      {"unreadable", "", failure("更新出球顺序", "网站返回HTTP状态404", url)},
      {"no table", "<html><body>系统维护</body></html>", unrecognised("更新出球顺序", url)},
      {"too few cells", BallOrderPage(d.kjqh, {good[0], good[1], good[2]}), "无数据，请稍候再试！"},
      {"a red not drawn", BallOrderPage(d.kjqh, replaced(4, notDrawn)),
       "格式不正确！" + joined(replaced(4, notDrawn))},
      {"a red twice", BallOrderPage(d.kjqh, replaced(4, good[0])),
       "格式不正确！" + joined(replaced(4, good[0]))},
      {"the blue among the reds", BallOrderPage(d.kjqh, replaced(0, "34")),
       "格式不正确！" + joined(replaced(0, "34"))},
      // Seventeen characters that would set cqsx of every row if pasted into the statement.
      {"injection", BallOrderPage(d.kjqh, injection), "格式不正确！'||kjhm--,1,2,3,,"},
      {"a long cell", BallOrderPage(d.kjqh, replaced(1, longCell)),
       "格式不正确！" + good[0] + "," + std::string(37, '7') + "…"},
      {"a cell without its tag",
       "<table><tr><td>蓝球号码</td></tr><tr><td>1</td><td>2</td>" + good[0] + "</td>" +
           "<td>1</td><td>2</td><td>3</td><td>4</td><td>5</td></tr></table>",
       "格式不正确！,1,2,3,4,5"},
  };
  // Every case resets cqsx, the boxes and the request log, serves all four pages, then swaps in or
  // removes the page for draws[2].
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("update cphm set cqsx=null");
    desk.clear();
    site.clearRequests();
    site.serveBallOrders(draws);
    if (c.page.empty())
      site.remove(BallOrderPath(d.kjqh));
    else
      site.serve(BallOrderPath(d.kjqh), c.page);
    UpdateResult r = UpdateCqsx();
    EXPECT_EQ(r.status, UpdateStatus::Failed);
    // Draws 0 and 1 are stored before the bad page, so added is 2; the third request is the bad
    // page and no later page is asked for.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message}) << "one message, never the page";
    EXPECT_EQ(value("select count(*) from cphm where cqsx is not null and kjqh<" + std::to_string(d.kjqh)),
              "2");
    EXPECT_EQ(value("select count(*) from cphm where cqsx is null and kjqh>=" + std::to_string(d.kjqh)), "2");
    EXPECT_EQ(site.requestCount(), 3);
  }
}

TEST_F(BallOrderUpdateTest, AFailingQueryIsShown) {
  // Without cphm the first query fails, and its error text, naming the table, is shown in the box.
  db.exec("drop table cphm");
  EXPECT_EQ(UpdateCqsx().status, UpdateStatus::Failed);
  ASSERT_EQ(desk.texts().size(), 1u);
  EXPECT_NE(lastBox().find("cphm"), std::string::npos);
}

// The page's order is judged against the stored reds: a draw whose reds cannot be read stops the update
// before any page is asked for; a bad blue is no concern of the order.
TEST_F(BallOrderUpdateTest, ADrawWhoseRedsCannotBeReadStopsBeforeAnyRequest) {
  for (const auto& bad : testing::BadDraws()) {
    if (bad.part == testing::BadPart::Order) continue;  // an order already stored is not asked for again
    SCOPED_TRACE(bad.name);
    db.exec("delete from cphm");
    auto draws = GenerateDraws(3);
    InsertDraws(draws);
    // The bad draw sits in the middle, so a run that checked draws only as it fetched them would
    // already have asked for draws[0].
    testing::PlantBadDraw(draws[1].kjqh, bad);
    site.serveBallOrders(draws);
    desk.clear();
    const int asked = site.requestCount();
    const UpdateResult r = UpdateCqsx();
    // A bad blue does not affect the check of the reds, so all three orders are stored.
    if (bad.part == testing::BadPart::Blue) {
      EXPECT_EQ(r.added, 3);
      continue;
    }
    // Every draw's reds are checked before the first request, so nothing is stored and the request
    // count is unchanged.
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"第" + std::to_string(draws[1].kjqh) +
                                                     "期开奖号码不是六个红球号码，无法分析！"});
    EXPECT_EQ(site.requestCount(), asked);
    EXPECT_EQ(value("select count(*) from cphm where cqsx is not null"), "0");
  }
}

}  // namespace
}  // namespace ssq
