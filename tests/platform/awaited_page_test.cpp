// A page is awaited with events running while it connects, waits for the answer and receives it; a stop
// asked while they run abandons it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/recording_desktop.h"
#include "platform/web/http.h"
#include "support/draw_generator.h"
#include "support/lottery_site.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;

class AwaitedPage : public ::testing::Test {
 protected:
  static HttpOptions bounded() {
    // A fetch in which no events run waits for the time-out: it fails in seconds instead of hanging.
    HttpOptions o;
    o.connectTimeout = o.totalTimeout = 3s;
    return o;
  }

  std::string url() const { return site.host() + target; }

  testing::ScopedHttpOptions options{bounded()};
  RecordingDesktop desk;
  testing::LotterySite site;
  const std::string target = testing::ListPath(1);
  // Long enough that its halves go out apart.
  const std::string page = testing::ListPage({testing::RowOf(testing::GenerateDraws(1)[0])});
};

// The site lets the page go only from the third time events run while it is held.
TEST_F(AwaitedPage, EventsRunWhileThePageIsHeldAndItArrivesWhole) {
  const struct {
    const char* name;
    bool partway;
  } holds[] = {{"the answer held", false}, {"held after half the page", true}};
  for (const auto& h : holds) {
    SCOPED_TRACE(h.name);
    desk.eventPumps = 0;
    site.serve(target, page);
    site.hold(target, 30s, h.partway);
    // The longest wait for events, from the fetch's start to the page's release.
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longest{};
    desk.duringEvents = [&] {
      const auto now = std::chrono::steady_clock::now();
      longest = std::max(longest, now - last);
      last = now;
      if (desk.eventPumps == 3) site.release(target);
    };
    const WebPage got = GetHtml(url());
    desk.duringEvents = nullptr;
    EXPECT_EQ(got.failure, FetchFailure::None) << got.detail;
    EXPECT_EQ(got.text, page);
    EXPECT_GE(desk.eventPumps, 3);
    // Loose, for a loaded machine; a fetch that waits a second between events fails it.
    EXPECT_LT(longest, 4 * kEventsEvery);
  }
}

// A stop asked while events run, from the second time on once the site has the request: the fetch ends
// there, with no more events and nothing read, long before the site or the time-out would end it.
TEST_F(AwaitedPage, AStopAbandonsThePageInFlightAtOnce) {
  testing::FullBacklogHost fullQueue;
  const struct {
    const char* name;
    std::string url;
    std::function<void()> arrange;
    bool reachesSite;
  } phases[] = {
      {"connecting", fullQueue.host() + target, [] {}, false},
      {"awaiting the answer", url(), [&] { site.hold(target, 30s); }, true},
      {"receiving", url(), [&] { site.hold(target, 30s, true); }, true},
  };
  for (const auto& p : phases) {
    SCOPED_TRACE(p.name);
    site.serve(target, page);
    site.clearRequests();
    p.arrange();
    desk.eventPumps = 0;
    desk.stopAsked = false;
    int askedAt = 0;
    desk.duringEvents = [&] {
      if (askedAt == 0 && desk.eventPumps >= 2 && (!p.reachesSite || site.requestCount() > 0))
        askedAt = desk.eventPumps;
      desk.stopAsked = askedAt > 0;
    };
    const WebPage got = GetHtml(p.url);
    desk.duringEvents = nullptr;
    EXPECT_EQ(got.failure, FetchFailure::Stopped) << got.detail;
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(desk.eventPumps, askedAt) << "no events after the stop";
    site.release(target);
  }
}

TEST_F(AwaitedPage, AStopAskedBeforeAFetchAsksForNothing) {
  site.serve(target, page);
  desk.stopAsked = true;
  const WebPage got = GetHtml(url());
  EXPECT_EQ(got.failure, FetchFailure::Stopped);
  EXPECT_EQ(site.requestCount(), 0);
  EXPECT_EQ(desk.eventPumps, 0);
}

}  // namespace
}  // namespace ssq
