// What the four web updates tell the user when their site cannot be read, and that they write nothing.
#include <gtest/gtest.h>

#include <functional>

#include "common/text_procs.h"
#include "data/draw_state.h"
#include "platform/text/encoding.h"
#include "platform/text/vb.h"
#include "stats/sales_update.h"
#include "support/draw_generator.h"
#include "support/sales_pages.h"
#include "support/utf8_check.h"
#include "update/ball_order_update.h"
#include "update/draw_update.h"
#include "update/prize_update.h"
#include "update/web_source.h"
#include "update/web_update_fixture.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;

// One of the four updates, with what a test needs to point it at a page and to judge its outcome.
struct WebUpdate {
  std::string name;           // the menu item or button
  std::string hostKey;        // its setting
  std::string target;         // the first page it asks for
  std::function<bool()> run;  // true when it reports success
};

// SetUp inserts 210 generated draws and keeps the row counts in written, so each test can check
// that a failed update changed no table.
class WebFailureTest : public testing::WebUpdateTest {
 protected:
  void SetUp() override {
    WebUpdateTest::SetUp();
    draws = testing::GenerateDraws(210);
    testing::InsertDraws(draws);
    LoadMaxKjqh();
    written = tables();
  }

  // The prize and ball-order targets use draws[0].kjqh, so this needs SetUp to have filled draws;
  // for the three updates that return a status, anything but Failed counts as success.
  std::vector<WebUpdate> updates() const {
    return {
        {"更新开奖数据", "draw_host", testing::ListPath(1),
         [] { return UpdateKjData().status != UpdateStatus::Failed; }},
        {"更新奖池信息", "prize_host", testing::PrizePath(draws[0].kjqh),
         [] { return UpdateJcData().status != UpdateStatus::Failed; }},
        {"更新出球顺序", "ball_order_host", testing::BallOrderPath(draws[0].kjqh),
         [] { return UpdateCqsx().status != UpdateStatus::Failed; }},
        {"更新销售数据", "sales_host", testing::SaleTarget(210 - 202), [] { return UpdateSaleData(); }},
    };
  }

  // Row counts of everything the updates write.
  std::string tables() {
    // The counts are joined with '/' into one text, so a single string comparison covers rows of
    // cphm, of cpjc, of cphm with cqsx set, and of o_sale.
    return value(
        "select (select count(*) from cphm)||'/'||(select count(*) from cpjc)||'/'||"
        "(select count(*) from cphm where cqsx is not null)||'/'||(select count(*) from o_sale)");
  }

  std::vector<testing::Draw> draws;
  std::string written;
};

// Every update meets each of the six causes, 24 runs; each must fail, show exactly one box naming
// the update, the cause and host plus target, and leave the tables as they were.
TEST_F(WebFailureTest, EachCauseIsNamedWithTheUpdateAndTheAddress) {
  const std::string unusedHost = testing::UnusedLoopbackHost();
  // A page in no format the updates know, long enough that a box quoting it would be seen.
  std::string maintenance = "<html><head><title>维护</title></head><body>";
  // Each paragraph is 43 bytes in UTF-8, so the body comes to about 8,600 bytes, well over
  // small.maxBody of 1000.
  for (int i = 0; i < 200; ++i) maintenance += "<p>系统维护中，请稍后访问。</p>";
  maintenance += "</body></html>";
  HttpOptions quick;
  // Kept short so the time-out case ends soon while serveNever leaves the request unanswered.
  quick.connectTimeout = quick.totalTimeout = 250ms;
  HttpOptions small;
  small.maxBody = 1000;

  struct Cause {
    const char* name;
    std::string words;
    std::function<void(const std::string& target)> arrange;
    HttpOptions options;
    std::string host;
  };
  const Cause causes[] = {
      {"cannot connect", "无法连接网站", [](const std::string&) {}, {}, unusedHost},
      {"not found", "网站返回HTTP状态404", [](const std::string&) {}, {}, site.host()},
      {"server error",
       "网站返回HTTP状态500",
       [&](const std::string& t) { site.serveStatus(t, 500); },
       {},
       site.host()},
      {"time-out", "网站响应超时", [&](const std::string& t) { site.serveNever(t); }, quick, site.host()},
      {"too large", "网页过大", [&](const std::string& t) { site.serve(t, maintenance); }, small,
       site.host()},
      {"not recognised",
       "网页格式无法识别",
       [&](const std::string& t) { site.serve(t, maintenance); },
       {},
       site.host()},
  };
  for (const WebUpdate& u : updates()) {
    for (const Cause& c : causes) {
      SCOPED_TRACE(u.name + " " + c.name);
      desk.clear();
      // Set again for each cause because the cannot-connect case points the hosts elsewhere.
      testing::PointUpdateHostsAt(c.host);
      c.arrange(u.target);
      bool ok = false;
      {
        // The options hold only inside this block, so the next cause runs with the defaults again.
        testing::ScopedHttpOptions options(c.options);
        ok = u.run();
      }
      EXPECT_FALSE(ok);
      EXPECT_EQ(desk.texts(), std::vector<std::string>{failure(u.name, c.words, c.host + u.target)});
      EXPECT_EQ(tables(), written);
      // Removed so the next cause finds nothing served at the target unless it arranges something.
      site.remove(u.target);
    }
  }
}

// Each update's page carries bytes that are not valid UTF-8 in the cell it reads; the single box
// must still hold valid UTF-8 of fewer than 100 characters.
TEST_F(WebFailureTest, TextFromBrokenPagesReachesTheBoxAsShortValidText) {
  // Each update's page with the cell that it quotes, or whose value it reads, left to fill in.
  const std::string cell = "@cell@";
  const testing::Draw& first = draws.front();
  const int next = draws.back().kjqh + 1;
  std::vector<std::string> order = testing::DrawnOrder(first);
  // The first red ball becomes the cell, so the broken value is the first one the ball-order
  // update reads.
  order[0] = cell;
  testing::PrizePageValues prize;
  prize.sales = cell;
  const std::string pages[] = {
      testing::ListPage({{next, "2024年01月02日", cell}}),
      testing::PrizePage(prize),
      testing::BallOrderPage(first.kjqh, order),
      testing::SalePage({testing::DrawnAtRanks(cell, {}, 4)}),
  };
  const std::string fffd = "\uFFFD";
  std::string fffd5000;
  for (int i = 0; i < 5000; ++i) fffd5000 += fffd;
  struct Bytes {
    const char* name;
    std::string bytes;  // the cell, under a header that declares UTF-8
    std::string text;   // as it is read
  };
  const Bytes broken[] = {
      {"GB18030", FromUtf8("当前期：04077", "GB18030"),
       fffd + fffd + "\u01F0" + fffd + "\u06A3" + fffd + "04077"},
      {"5000 bytes 0xA0", std::string(5000, '\xA0'), fffd5000},
  };
  // Keeps the first chars characters and adds "…" only when the text is longer: the 5000
  // replacement characters cut to 20 become 21 characters.
  auto excerpt = [](const std::string& text, std::size_t chars) {
    return CharCount(text) > chars ? LeftChars(text, chars) + "…" : text;
  };
  // The five reds after the first, as the ball-out-order update quotes them.
  const std::string otherReds = Join({order.begin() + 1, order.begin() + 6}, ",");
  const std::vector<WebUpdate> all = updates();
  for (std::size_t u = 0; u < all.size(); ++u) {
    for (const Bytes& b : broken) {
      SCOPED_TRACE(all[u].name + " " + b.name);
      // Indexed in updates() order: the list quotes only the next period, the prize page is
      // reported as not recognised, the ball order quotes up to 40 characters of the reds, and the
      // sales page quotes up to 20 characters of the period.
      const std::string quoted[] = {
          std::to_string(next) + "----无数据！",
          unrecognised(all[u].name, site.host() + all[u].target),
          "格式不正确！" + excerpt(b.text + "," + otherReds, 40),
          all[u].name + "失败：网页第1行的期号“" + excerpt(b.text, 20) + "”无法识别，未更新任何数据！",
      };
      desk.clear();
      // Served as raw bytes with a header that declares UTF-8, so the broken cell cannot be read
      // as another encoding.
      site.serveBytes(all[u].target, ReplaceAll(pages[u], cell, b.bytes), "text/html; charset=utf-8");
      EXPECT_FALSE(all[u].run());
      ASSERT_EQ(desk.texts().size(), 1u);
      EXPECT_EQ(desk.texts()[0], quoted[u]);
      EXPECT_TRUE(testing::IsUtf8(desk.texts()[0]));
      // Without the excerpts, the 5000-byte case would put thousands of characters in the box.
      EXPECT_LT(CharCount(desk.texts()[0]), 100u);
      EXPECT_EQ(tables(), written);
      site.remove(all[u].target);
    }
  }
}

// The nested (\w+\s?)* on forty letters followed by "!" cannot match and has a great many ways to
// split; the test expects the matcher to give up, and the read to yield nothing and report the
// page as not recognised.
TEST_F(WebFailureTest, APatternThatGivesUpOnAPageIsAPageNotRecognised) {
  const std::string target = testing::ListPath(1);
  site.serve(target, "<p>" + std::string(40, 'a') + "!</p>");
  WebSource source("更新开奖数据", "draw_host", site.host());
  std::string page;
  ASSERT_TRUE(source.fetch(target, page));
  const auto read =
      source.read([&] { return RegexMatches(R"(^(\w+\s?)*$)", CutBetween("<p>", "</p>", page)); });
  EXPECT_FALSE(read.has_value());
  // A later read on the same source still gives its value and adds no box, so the box list holds
  // only the failed read's message.
  const auto cut = source.read([&] { return CutBetween("<p>", "!", page); });
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(*cut, std::string(40, 'a'));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{unrecognised("更新开奖数据", site.host() + target)});
}

TEST_F(WebFailureTest, AnEmptyHostFetchesNothingAndNamesItsSetting) {
  for (const WebUpdate& u : updates()) {
    SCOPED_TRACE(u.name);
    desk.clear();
    testing::PointUpdateHostsAt("");
    EXPECT_FALSE(u.run());
    EXPECT_EQ(desk.texts(), std::vector<std::string>{u.name + "失败：网站地址未设置！\n请在设置文件 " +
                                                     db.folder() + "/data/settings.ini 的 [web] 中填写 " +
                                                     u.hostKey + "，然后重新启动软件。"});
    EXPECT_EQ(tables(), written);
  }
  // Checked after all four updates: an empty host must make no update send any request.
  EXPECT_EQ(site.requestCount(), 0);
}

}  // namespace
}  // namespace ssq
