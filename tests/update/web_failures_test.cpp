// What the four web updates tell the user when their site cannot be read, and that they write nothing.
#include <gtest/gtest.h>

#include <functional>

#include "data/draw_state.h"
#include "stats/sales_update.h"
#include "support/draw_generator.h"
#include "support/sales_pages.h"
#include "update/ball_order_update.h"
#include "update/draw_update.h"
#include "update/prize_update.h"
#include "update/web_update_fixture.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;

struct WebUpdate {
  std::string name;           // the menu item or button
  std::string hostKey;        // its setting
  std::string target;         // the first page it asks for
  std::function<bool()> run;  // true when it reports success
};

class WebFailureTest : public testing::WebUpdateTest {
 protected:
  void SetUp() override {
    WebUpdateTest::SetUp();
    draws = testing::GenerateDraws(210);
    testing::InsertDraws(draws);
    LoadMaxKjqh();
    written = tables();
  }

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
    return value(
        "select (select count(*) from cphm)||'/'||(select count(*) from cpjc)||'/'||"
        "(select count(*) from cphm where cqsx is not null)||'/'||(select count(*) from o_sale)");
  }

  std::vector<testing::Draw> draws;
  std::string written;
};

TEST_F(WebFailureTest, EachCauseIsNamedWithTheUpdateAndTheAddress) {
  const std::string unusedHost = testing::UnusedLoopbackHost();
  // A page in no format the updates know, long enough that a box quoting it would be seen.
  std::string maintenance = "<html><head><title>维护</title></head><body>";
  for (int i = 0; i < 200; ++i) maintenance += "<p>系统维护中，请稍后访问。</p>";
  maintenance += "</body></html>";
  HttpOptions quick;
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
      testing::PointUpdateHostsAt(c.host);
      c.arrange(u.target);
      bool ok = false;
      {
        testing::ScopedHttpOptions options(c.options);
        ok = u.run();
      }
      EXPECT_FALSE(ok);
      EXPECT_EQ(desk.texts(), std::vector<std::string>{failure(u.name, c.words, c.host + u.target)});
      EXPECT_EQ(tables(), written);
      site.remove(u.target);
    }
  }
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
  EXPECT_EQ(site.requestCount(), 0);
}

}  // namespace
}  // namespace ssq
