#include "support/lottery_site.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "common/calendar.h"
#include "platform/settings/settings.h"
#include "platform/text/encoding.h"
#include "platform/text/vb.h"

namespace ssq::testing {

std::string ListPath(int pageNo) {
  return "/zjfc/asp_ssq.asp?pagenum=" + std::to_string(pageNo);
}

std::string PrizePath(int kjqh) {
  return "/zjfc/06asp_gg_ssq.asp?qishu=" + std::to_string(kjqh);
}

std::string BallOrderPath(int kjqh) {
  std::string q = std::to_string(kjqh);
  return "/trend/analysessq.do?operator=outball&type=draw&drawBegin=" + q + "&drawEnd=" + q;
}

// Rewrites the stored date as year, two-digit month and two-digit day between the page's date
// characters, so 2003-02-23 becomes 2003年02月23日, and joins the reds and the blue as
// 01,05,12,20,28,33+07.
ListRow RowOf(const Draw& d) {
  CivilDate date;
  ParseDate(d.date, date);
  return {d.kjqh, std::to_string(date.year) + "年" + Format00(date.month) + "月" + Format00(date.day) + "日",
          d.kjhm() + "+" + Format00(d.blue)};
}

// Each row links its date to the prize page of its issue and carries a fixed sales figure; the
// footer repeats the row count.
std::string ListPage(const std::vector<ListRow>& rows) {
  std::string s =
      "<html>\r\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
      "<title>双色球开奖结果</title></head>\r\n<body>\r\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\r\n"
      "<tr align=\"center\"><td><font color=\"#FFFFFF\"><strong>开奖日期</strong></font></td>"
      "<td><font color=\"#FFFFFF\"><strong>期号</strong></font></td>"
      "<td><font color=\"#FFFFFF\"><strong>中奖号码</strong></font></td>"
      "<td><font color=\"#FFFFFF\"><strong>投注额</strong></font></td>\r\n</tr>\r\n";
  for (const ListRow& r : rows)
    s += "<tr>\r\n  <td><a href=\"06asp_gg_ssq.asp?qishu=" + std::to_string(r.kjqh) +
         "\" target=\"_blank\">" + r.date + "</a></td>\r\n  <td>" + std::to_string(r.kjqh) +
         "</td>\r\n  <td>" + r.numbers + "</td>\r\n  <td>356,412,308</td>\r\n</tr>\r\n";
  s += "</table>\r\n<p>共" + std::to_string(rows.size()) + "期</p></body>\r\n</html>\r\n";
  return s;
}

std::string PrizePage(const PrizePageValues& v) {
  static const char* const names[6] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};
  static const char* const terms[6] = {"6+1", "6+0", "5+1", "5+0 4+1", "4+0 3+1", "2+1 1+1 0+1"};
  std::string s =
      "<html>\r\n<head><title>双色球开奖公告</title></head>\r\n<body>\r\n"
      "<p><strong>投注总额</strong> " +
      v.sales + " 元</p>\r\n<p>一等奖奖池累计未中出奖金 " + v.jackpot +
      " 元，滚入下期。</p>\r\n"
      "<table width=\"500\" class=\"px12line18\">\r\n"
      "<tr align=center bgcolor=\"#FE6601\" class=\"px12line18\"><td>奖级</td><td>中奖条件</td>"
      "<td>中奖注数</td><td>单注奖金</td></tr>\r\n";
  // Only the last level's cells get a 1px bottom border, which closes the table.
  for (int i = 0; i < 6; ++i) {
    std::string cell = std::string("<td style=\"border-style:solid;border-width:1px 0px ") +
                       (i == 5 ? "1px" : "0px") + " 1px;\">";
    s += "<tr align=center>" + cell + names[i] + "</td>" + cell + terms[i] + "</td>" + cell +
         v.levels[i].bets + " 注</td>" + cell + v.levels[i].perBet + " 元/注</td></tr>\r\n";
  }
  s += "</table>\r\n</body>\r\n</html>\r\n";
  return s;
}

std::string BallOrderPage(int kjqh, const std::vector<std::string>& cells) {
  std::string s =
      "<html><body>\r\n<table class=\"trend\">\r\n<tr><td>期号</td><td>开奖日期</td>"
      "<td>第一位</td><td>第二位</td><td>第三位</td><td>第四位</td><td>第五位</td><td>第六位</td>"
      "<td>蓝球号码</td></tr>\r\n<tr><td>" +
      std::to_string(kjqh) + "</td><td>开奖</td>";
  // Cells go out in the order given, after the issue cell and a fixed second cell.
  for (const std::string& c : cells) s += "<td class=\"ball\">" + c + "</td>";
  s += "</tr>\r\n</table>\r\n</body></html>\r\n";
  return s;
}

std::vector<std::string> DrawnOrder(const Draw& d) {
  // This is a fixed permutation: reds 01,05,12,20,28,33 come out as 20,01,33,05,28,12, followed by
  // the blue.
  static const int shuffle[6] = {3, 0, 5, 1, 4, 2};
  std::vector<std::string> cells;
  for (int i : shuffle) cells.push_back(Format00(d.reds[i]));
  cells.push_back(Format00(d.blue));
  return cells;
}

LotterySite::LotterySite() : server_(std::make_unique<httplib::Server>()) {
  // Proxy variables are cleared so that a client that honours them connects straight to this
  // loopback server.
  for (const char* name :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    // The lock is held for the whole answer, so requests are answered one at a time except while
    // waitHeld waits, which releases it. The target is recorded before any hold, so a held request
    // already counts.
    std::unique_lock<std::mutex> lock(mutex_);
    requests_.push_back(req.target);
    if (auto h = holds_.find(req.target); h != holds_.end()) {
      auto page = pages_.find(req.target);
      // A partway hold needs a page to split; without one, the request waits like a plain hold.
      if (h->second.partway && page != pages_.end()) {
        servePartway(res, req.target, page->second);
        return;
      }
      // When the site is closing, the handler returns without filling the response.
      if (!waitHeld(lock, req.target)) return;
    }
    // The status is checked only after the hold, so a held target with a status still waits first.
    if (auto st = statuses_.find(req.target); st != statuses_.end()) {
      res.status = st->second;
      res.set_content("<html><body>Error " + std::to_string(st->second) + "</body></html>", "text/html");
      return;
    }
    auto it = pages_.find(req.target);
    if (it == pages_.end()) {
      res.status = 404;
      return;
    }
    auto type = contentTypes_.find(req.target);
    // An explicit Content-Type wins; otherwise compressible_ chooses between text/html and
    // application/octet-stream.
    res.set_content(it->second, type != contentTypes_.end() ? type->second
                                : compressible_             ? "text/html"
                                                            : "application/octet-stream");
  });
  // bind_to_any_port returns the port it chose; zero or less means no port could be bound.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot listen on the loopback address");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() that comes before the accept loop runs is lost, and the join would wait for ever.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LotterySite::~LotterySite() {
  {
    // closing_ is set under the lock and waiters are woken before stop(), so a held handler, even
    // one under serveNever's 24-hour hold, returns at once instead of keeping the server thread,
    // and with it the join, waiting.
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  closed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LotterySite::host() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LotterySite::useForAllHosts() const {
  PointUpdateHostsAt(host());
}

void LotterySite::serve(const std::string& target, const std::string& utf8Text) {
  serveBytes(target, FromUtf8(utf8Text, "GB18030"));
}

void LotterySite::serveBytes(const std::string& target, const std::string& bytes,
                             const std::string& contentType) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Serving a page clears an earlier status for the target so the page is answered again; an empty
  // contentType drops any earlier override.
  statuses_.erase(target);
  pages_[target] = bytes;
  if (contentType.empty())
    contentTypes_.erase(target);
  else
    contentTypes_[target] = contentType;
}

void LotterySite::serveStatus(const std::string& target, int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  statuses_[target] = status;
}

void LotterySite::serveNever(const std::string& target) {
  hold(target, std::chrono::hours(24));
}

void LotterySite::hold(const std::string& target, std::chrono::milliseconds atMost, bool partway) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces any earlier hold of the target. The hold stays in place after it times out, so each
  // later request for the target waits again until release or remove.
  holds_[target] = {atMost, partway};
}

void LotterySite::release(const std::string& target) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The hold is erased under the lock and waiters are woken after it, so their predicate finds
    // the target gone.
    holds_.erase(target);
  }
  closed_.notify_all();
}

bool LotterySite::waitHeld(std::unique_lock<std::mutex>& lock, const std::string& target) {
  // wait_for releases the lock while it waits and returns on close, on release or after atMost
  // from the start of this wait. Only closing gives false, so a request that timed out is then
  // answered normally.
  if (auto h = holds_.find(target); h != holds_.end())
    closed_.wait_for(lock, h->second.atMost, [&] { return closing_.load() || !holds_.count(target); });
  return !closing_;
}

void LotterySite::servePartway(httplib::Response& res, const std::string& target, const std::string& bytes) {
  // The provider is called with growing offsets. For 10 bytes half is 5: the call at offset 0
  // writes bytes 0..4, and the call at offset 5 waits for the hold and then writes 5..9. Returning
  // false on close ends the body short.
  res.set_content_provider(bytes.size(), "application/octet-stream",
                           [this, target, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             const std::size_t half = bytes.size() / 2;
                             if (offset >= half) {
                               std::unique_lock<std::mutex> lock(mutex_);
                               if (!waitHeld(lock, target)) return false;
                             }
                             const std::size_t end = offset < half ? half : bytes.size();
                             sink.write(bytes.data() + offset, end - offset);
                             return true;
                           });
}

void LotterySite::remove(const std::string& target) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Forgets everything for the target; a woken held request then finds no status or page and
    // gets 404.
    pages_.erase(target);
    contentTypes_.erase(target);
    statuses_.erase(target);
    holds_.erase(target);
  }
  closed_.notify_all();
}

void LotterySite::serveResults(const std::vector<Draw>& draws, int perPage) {
  std::vector<ListRow> rows;
  // The draws are reversed so that page 1 starts with the newest; 45 draws at 20 per page give
  // pages 1, 2 and 3 with 20, 20 and 5 rows.
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) rows.push_back(RowOf(*it));
  int pageNo = 0;
  for (std::size_t i = 0; i < rows.size(); i += perPage) {
    std::size_t end = std::min(rows.size(), i + static_cast<std::size_t>(perPage));
    serve(ListPath(++pageNo), ListPage({rows.begin() + i, rows.begin() + end}));
  }
}

void LotterySite::servePrizes(const std::vector<Draw>& draws, const PrizePageValues& v) {
  for (const Draw& d : draws) serve(PrizePath(d.kjqh), PrizePage(v));
}

void LotterySite::serveBallOrders(const std::vector<Draw>& draws) {
  for (const Draw& d : draws) serve(BallOrderPath(d.kjqh), BallOrderPage(d.kjqh, DrawnOrder(d)));
}

int LotterySite::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(requests_.size());
}

std::vector<std::string> LotterySite::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Targets include their query and are kept in arrival order; the caller gets a copy.
  return requests_;
}

void LotterySite::clearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

void PointUpdateHostsAt(const std::string& host) {
  // Reads the whole settings, changes only the four hosts and writes the settings back.
  Settings s = AppSettings();
  s.drawHost = s.prizeHost = s.ballOrderHost = s.salesHost = host;
  SetAppSettings(s);
}

std::string UnusedLoopbackHost() {
  // Binding to port 0 lets the system choose a free port, which getsockname reads back; closing
  // the socket leaves nothing listening there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

FullBacklogHost::FullBacklogHost() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // The listener never accepts, so the filler's connection stays queued for the object's whole
  // life.
  filler_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0 || filler_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // A queue of no connection takes one and drops the SYN of every later one, which the client sends again
  // and again.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 0) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(listener_);
    close(filler_);
    throw std::runtime_error("cannot fill a loopback queue");
  }
  port_ = ntohs(addr.sin_port);
}

FullBacklogHost::~FullBacklogHost() {
  close(filler_);
  close(listener_);
}

std::string FullBacklogHost::host() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace ssq::testing
