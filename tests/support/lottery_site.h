#pragma once
// A loopback web server standing in for the results, prize and ball-out-order websites, with builders
// of pages shaped like theirs. Pages are given as UTF-8 and served in GB18030.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/http.h"
#include "support/draw_generator.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace ssq::testing {

std::string ListPath(int pageNo);
std::string PrizePath(int kjqh);
std::string BallOrderPath(int kjqh);

// One row of the results list. date as the page writes it ("2011年09月08日"), numbers
// "01,05,12,20,28,33+07".
struct ListRow {
  int kjqh = 0;
  std::string date;
  std::string numbers;
};
ListRow RowOf(const Draw& d);
// A results page holding the rows in the given order (the site lists the newest first).
std::string ListPage(const std::vector<ListRow>& rows);

// One level of a prize page: the bet count and the prize per bet as the page writes them.
struct PrizeLevel {
  std::string bets;
  std::string perBet;
};
struct PrizePageValues {
  std::string sales = "345,678,902";
  std::string jackpot = "1,234,567,890";
  std::array<PrizeLevel, 6> levels{{{"5", "5,000,000"},
                                    {"120", "150,000"},
                                    {"1,234", "3,000"},
                                    {"56,789", "200"},
                                    {"1,234,567", "10"},
                                    {"8,765,432", "5"}}};
};
std::string PrizePage(const PrizePageValues& v = {});

// A ball-out-order page for one issue whose cells after the issue and date cells are the given texts
// (six reds in drawing order, then the blue).
std::string BallOrderPage(int kjqh, const std::vector<std::string>& cells);
// The draw's reds in a drawing order of their own (a fixed shuffle) and its blue.
std::vector<std::string> DrawnOrder(const Draw& d);

class LotterySite {
 public:
  LotterySite();  // listens on 127.0.0.1, a free port
  ~LotterySite();
  LotterySite(const LotterySite&) = delete;
  LotterySite& operator=(const LotterySite&) = delete;

  // "http://127.0.0.1:<port>"
  std::string host() const;
  // Points the four hosts of the settings (draws, prizes, ball-out orders, sales) at this server.
  void useForAllHosts() const;

  // Serves text (UTF-8, sent as GB18030) at a path with its query; other targets give 404.
  void serve(const std::string& target, const std::string& utf8Text);
  // Serves the bytes as they are, under the given Content-Type header when there is one.
  void serveBytes(const std::string& target, const std::string& bytes, const std::string& contentType = {});
  // Answers the target with an error status and a short page.
  void serveStatus(const std::string& target, int status);
  // Answers the target only when the site closes: every client times out first.
  void serveNever(const std::string& target);
  // Holds each answer to target for atMost from its request, or until release(target) or the site closes,
  // then gives it as it would (its page, its status or 404). With partway, the status line, the headers
  // and the first half of its page go out before the hold (uncompressed, as application/octet-stream).
  void hold(const std::string& target, std::chrono::milliseconds atMost, bool partway = false);
  void release(const std::string& target);
  void remove(const std::string& target);
  // Serves the draws (oldest first, as generated) as results pages of perPage rows, newest first.
  void serveResults(const std::vector<Draw>& draws, int perPage = 20);
  void servePrizes(const std::vector<Draw>& draws, const PrizePageValues& v = {});
  void serveBallOrders(const std::vector<Draw>& draws);

  // Pages go out as text/html, which the server compresses when the client accepts it; with false they
  // go out uncompressed as application/octet-stream (the charset still comes from the page or the default).
  void setCompressible(bool on) { compressible_ = on; }

  int requestCount() const;
  std::vector<std::string> requests() const;
  void clearRequests();

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable closed_;
  std::map<std::string, std::string> pages_;  // already in GB18030
  std::map<std::string, std::string> contentTypes_;
  std::map<std::string, int> statuses_;
  struct Hold {
    std::chrono::milliseconds atMost;
    bool partway = false;
  };
  std::map<std::string, Hold> holds_;
  // Waits, the lock held, while target is held; false when the site closes meanwhile.
  bool waitHeld(std::unique_lock<std::mutex>& lock, const std::string& target);
  // Sends the first half of bytes, then the rest once the hold of target ends.
  void servePartway(httplib::Response& res, const std::string& target, const std::string& bytes);
  std::atomic<bool> closing_{false};
  std::vector<std::string> requests_;
  std::atomic<bool> compressible_{true};
};

// Fetch options for the time of a test, such as a short time-out or a small page limit.
class ScopedHttpOptions {
 public:
  explicit ScopedHttpOptions(const HttpOptions& options) : saved_(DefaultHttpOptions()) {
    SetDefaultHttpOptions(options);
  }
  ~ScopedHttpOptions() { SetDefaultHttpOptions(saved_); }
  ScopedHttpOptions(const ScopedHttpOptions&) = delete;
  ScopedHttpOptions& operator=(const ScopedHttpOptions&) = delete;

 private:
  HttpOptions saved_;
};

// Points the four hosts of the settings (draws, prizes, ball-out orders, sales) at host.
void PointUpdateHostsAt(const std::string& host);

// A loopback host where nothing listens.
std::string UnusedLoopbackHost();

// A loopback host whose queue of connections is full while this lives: a client's connection to it stays
// in its connecting phase until the client gives up.
class FullBacklogHost {
 public:
  FullBacklogHost();
  ~FullBacklogHost();
  FullBacklogHost(const FullBacklogHost&) = delete;
  FullBacklogHost& operator=(const FullBacklogHost&) = delete;
  std::string host() const;

 private:
  int listener_ = -1;
  int filler_ = -1;  // the one connection the queue holds
  int port_ = 0;
};

}  // namespace ssq::testing
