/*
 * Tests the page fetcher and the charset readers. A fixture runs an httplib server on the loopback
 * address with one route per case, and GetHtml fetches from it; the tests then compare the decoded
 * UTF-8 text, the failure kind and the status. DecodeHtml, MetaCharset and CharsetParameter are
 * also checked on their own, both against tables and against the declaration regexes on random
 * texts. The server, its thread, its port and the release flag are static, so they are shared by
 * every HttpTest case; SetUpTestSuite must finish before any fetch, and TearDownTestSuite stops
 * and frees them.
 */
#include "platform/web/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/text/encoding.h"
#include "platform/text/regex.h"
#include "support/random_texts.h"
#include "support/utf8_check.h"

namespace ssq {
namespace {

using namespace std::chrono_literals;

// Holds 㐀, which GB18030 has and GBK lacks.
const std::string kChinese = "双色球开奖号码 投注额 㐀";
// Text that the Big5 routes send encoded as Big5, and that the decoded page must equal.
const std::string kBig5 = "雙色球開獎號碼";

// A web server on the loopback address, serving one page per case.
class HttpTest : public ::testing::Test {
 protected:
  // Clears the proxy variables first, so that no proxy named in the environment can stand between
  // the fetches and the local server.
  static void SetUpTestSuite() {
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      unsetenv(name);
    // Owned through a raw static pointer; TearDownTestSuite deletes it and resets it to null.
    server_ = new httplib::Server;
    auto& s = *server_;
    // Declares no charset in either the header or the body, so decoding must fall back to GB18030.
    s.Get("/gb", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>" + FromUtf8(kChinese, "GB18030") + "</body></html>", "text/html");
    });
    // The charset parameter is quoted and mixed case, so both the quotes and the case must be
    // handled.
    s.Get("/header-big5", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(FromUtf8(kBig5, "BIG5"), "text/html; charset=\"Big5\"");
    });
    // The label says gbk while the bytes are GB18030, yet the expected text keeps 㐀, so a gbk
    // label must be read by a decoder that has that character.
    s.Get("/header-gbk", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(FromUtf8(kChinese, "GB18030"), "text/html;charset=gbk");
    });
    // The header says UTF-8 and a meta tag says big5; the test expects the UTF-8 text unchanged,
    // so the header wins.
    s.Get("/header-before-meta", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<meta charset=\"big5\">" + kChinese, "text/html; charset=UTF-8");
    });
    // An unquoted, uppercase meta charset is the only declaration on this page.
    s.Get("/meta-charset", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><head><META CHARSET=big5></head><body>" + FromUtf8(kBig5, "BIG5"), "text/html");
    });
    // The http-equiv form labels the page gb2312 over GB18030 bytes; the expected text still holds
    // 㐀.
    s.Get("/meta-http-equiv", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(
          "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
          "</head><body>" +
              FromUtf8(kChinese, "GB18030"),
          "text/html");
    });
    s.Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kChinese, "text/plain; charset=utf-8");
    });
    // A 404 that still carries a body; the failure test expects status 404 with empty text.
    s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(FromUtf8("页面不存在", "GB18030"), "text/html");
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/gb"); });
    // Returns the three request headers joined by '|' so the agent test can check all of them at
    // once.
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent") + "|" + req.get_header_value("Cache-Control") + "|" +
                          req.get_header_value("Pragma"),
                      "text/plain; charset=utf-8");
    });
    // Waits at most 1000 × 10 ms = 10 s, returning early once releaseSlow_ is set; the 300 ms
    // timeout in the failure test fires well before that.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 1000 && !releaseSlow_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([] { server_->listen_after_bind(); });
    // stop() does nothing before the server runs, so a quick test could leave it listening for ever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(1ms);
    // Waits up to 5000 × 1 ms for the server to start, so that the stop() in teardown has a
    // running server to stop.
    ASSERT_TRUE(server_->is_running());
  }

  // Sets releaseSlow_ before stop(), so a /slow handler that is still waiting returns at once and
  // the join does not hang for up to 10 s.
  static void TearDownTestSuite() {
    releaseSlow_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    delete server_;
    server_ = nullptr;
  }

  // Builds an absolute URL on the bound port; port_ is valid only after SetUpTestSuite has run.
  static std::string url(const std::string& path) {
    return WebUrl("http://127.0.0.1:" + std::to_string(port_), path);
  }

  static httplib::Server* server_;
  static std::thread thread_;
  static int port_;
  // Atomic because the test thread writes it while a server thread reads it in the /slow loop.
  static std::atomic<bool> releaseSlow_;
};

httplib::Server* HttpTest::server_ = nullptr;
std::thread HttpTest::thread_;
int HttpTest::port_ = 0;
std::atomic<bool> HttpTest::releaseSlow_{false};

TEST_F(HttpTest, DecodesFromTheDeclaredCharsetOrGb18030) {
  const std::pair<const char*, std::string> cases[] = {
      {"/gb", "<html><body>" + kChinese + "</body></html>"},
      {"/header-big5", kBig5},
      {"/header-gbk", kChinese},
      {"/header-before-meta", "<meta charset=\"big5\">" + kChinese},
      {"/meta-charset", "<html><head><META CHARSET=big5></head><body>" + kBig5},
      {"/meta-http-equiv",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" /></head><body>" +
           kChinese},
      {"/utf8", kChinese},
  };
  // The path is streamed with each check, so a failure names the route it came from.
  for (const auto& [path, text] : cases) EXPECT_EQ(GetHtml(url(path)).text, text) << path;
}

TEST_F(HttpTest, FollowsRedirects) {
  EXPECT_EQ(GetHtml(url("/moved")).text, "<html><body>" + kChinese + "</body></html>");
}

TEST_F(HttpTest, SendsAgentAndBypassesCaches) {
  EXPECT_EQ(GetHtml(url("/echo")).text, "VB Project|no-cache|no-cache");
}

TEST_F(HttpTest, FailuresNameTheirCause) {
  // A loopback port that was free a moment ago: nothing listens there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // The zeroed address has port 0, so bind picks a free ephemeral port, and getsockname reads that
  // port back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  // Closing the socket leaves the port with nothing listening, so a connect to it is refused.
  close(fd);
  const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

  HttpOptions quick;
  quick.connectTimeout = 300ms;
  quick.totalTimeout = 300ms;
  // Copies the timeouts from quick but caps the body at 10 bytes; the /gb page is longer, so the
  // fetch fails as TooLarge even though the status is 200.
  HttpOptions small = quick;
  small.maxBody = 10;
  struct Case {
    std::string url;
    HttpOptions options;
    FetchFailure failure;
    long status;
  };
  // Status is 0 wherever no response arrived: after a timeout, a refused connect, or a bad
  // address.
  const Case cases[] = {
      {url("/gone"), quick, FetchFailure::HttpStatus, 404},
      {url("/slow"), quick, FetchFailure::TimedOut, 0},
      {url("/gb"), small, FetchFailure::TooLarge, 200},
      {closedPort, quick, FetchFailure::CannotConnect, 0},
      {"", quick, FetchFailure::BadAddress, 0},
      {WebUrl("", "/gb"), quick, FetchFailure::BadAddress, 0},
      {"file:///etc/hostname", quick, FetchFailure::BadAddress, 0},  // web pages only
  };
  // Every failure kind must leave the text empty and ok() false, even when a body was received.
  for (const Case& c : cases) {
    WebPage page = GetHtml(c.url, c.options);
    EXPECT_EQ(page.failure, c.failure) << c.url;
    EXPECT_EQ(page.status, c.status) << c.url;
    EXPECT_EQ(page.text, "") << c.url;
    EXPECT_FALSE(page.ok()) << c.url;
  }
  // Lets a /slow handler still waiting after the timeout finish now.
  releaseSlow_ = true;
}

// Changes the global defaults, then restores them before the last fetch; a failing EXPECT does not
// abort the test, so the restore still runs.
TEST_F(HttpTest, DefaultOptionsApplyToEveryFetch) {
  HttpOptions saved = DefaultHttpOptions();
  HttpOptions small;
  small.maxBody = 10;
  SetDefaultHttpOptions(small);
  EXPECT_EQ(GetHtml(url("/gb")).failure, FetchFailure::TooLarge);
  SetDefaultHttpOptions(saved);
  EXPECT_TRUE(GetHtml(url("/gb")).ok());
}

TEST(DecodeHtml, PrefersHeaderThenMetaThenGb18030) {
  const std::string gb = FromUtf8(kChinese, "GB18030");
  struct Case {
    std::string body, contentType, text;
  };
  // An unknown label falls back to GB18030, and a header charset beats a conflicting meta tag.
  const Case cases[] = {
      {gb, "", kChinese},
      {gb, "text/html; charset=GB2312", kChinese},
      {gb, "text/html; charset='gbk'", kChinese},
      {gb, "text/html; charset=x-unknown-charset", kChinese},
      {kChinese, "text/html; charset=UTF8", kChinese},
      {"<meta charset='utf-8'>" + kChinese, "text/html", "<meta charset='utf-8'>" + kChinese},
      {"<meta content=\"text/html;charset=utf-8\" http-equiv=\"Content-Type\">" + kChinese, "",
       "<meta content=\"text/html;charset=utf-8\" http-equiv=\"Content-Type\">" + kChinese},
      {"<meta charset=\"utf-8\">" + gb, "text/html; charset=gb18030", "<meta charset=\"utf-8\">" + kChinese},
      // charset= outside a meta tag declares nothing
      {"<p>charset=utf-8</p>" + gb, "text/html", "<p>charset=utf-8</p>" + kChinese},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHtml(c.body, c.contentType), c.text) << c.contentType;
}

TEST(DecodeHtml, GivesValidUtf8WhateverTheBytes) {
  const std::string fffd = "\uFFFD";
  const std::string gb = FromUtf8("当前期：", "GB18030") + "04077";
  struct Case {
    const char* name;
    std::string body, contentType, text;
  };
  // Bytes that are malformed for the chosen charset each become U+FFFD, so 5000 stray 0xA0 bytes
  // give 5000 replacement characters.
  const Case cases[] = {
      {"GB18030 declared UTF-8 in the header", gb, "text/html; charset=utf-8",
       fffd + fffd + "\u01F0" + fffd + "\u06A3" + fffd + "04077"},
      {"GB18030 declared UTF-8 in a meta tag", "<meta charset=utf-8>" + gb, "",
       "<meta charset=utf-8>" + fffd + fffd + "\u01F0" + fffd + "\u06A3" + fffd + "04077"},
      {"5000 bytes 0xA0 declared UTF-8", std::string(5000, '\xA0'), "text/html; charset=UTF-8",
       [&] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += fffd;
         return s;
       }()},
      {"a byte GB18030 lacks",
       "04\xFF"
       "077",
       "text/html", "04" + fffd + "077"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeHtml(c.body, c.contentType), c.text) << c.name;

  // The fixed seed gives the same bodies on every run: 7 content types × 200 rounds of 64 random
  // bytes, each checked only for valid UTF-8 output.
  std::mt19937 gen(15);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const char* type :
       {"", "text/html; charset=utf-8", "text/html; charset=gbk", "text/html; charset=big5",
        "text/html; charset=utf-16", "text/html; charset=ucs-4", "text/html; charset=x-none"})
    for (int round = 0; round < 200; ++round) {
      std::string body;
      for (int i = 0; i < 64; ++i) body += static_cast<char>(byte(gen));
      ASSERT_TRUE(testing::IsUtf8(DecodeHtml(body, type))) << type << " " << round;
    }
}

TEST(DeclaredCharset, ReadsWhatTheDeclarationPatternsRead) {
  const struct {
    const char* html;
    const char* charset;
  } cases[] = {
      {"<META CHARSET = ' gbk'>", "gbk"},
      {"<meta name=x><meta content=\"text/html; charset=utf-8\">", "utf-8"},
      {"<metadata charset=gbk><meta charset=big5>", "big5"},  // <metadata> is no meta tag
      {"<meta charset=><meta charset=gbk>", "gbk"},           // a declaration without a name
      {"<meta name=x>charset=gbk", ""},                       // after the tag's end
      {"<meta charset=", ""},
      // A tag's bytes are read as they stand, whatever charset they are in.
      {"<meta name=\"\xD6\xD0\" charset=gbk>", "gbk"},
  };
  for (const auto& c : cases) EXPECT_EQ(MetaCharset(c.html), c.charset) << c.html;
  // The quotes around the value are dropped from the result.
  EXPECT_EQ(CharsetParameter("text/html;charset=\"GB2312\""), "GB2312");
  // A bare "charset" with no '=' is skipped, and the next declaration is read instead.
  EXPECT_EQ(CharsetParameter("text/html; charset; charset=gbk"), "gbk");

  // The same as the patterns on every mix of their parts.
  std::mt19937 gen(23);
  // Random joins of 0 to 16 of these pieces, over 5000 rounds, must agree with the regexes below;
  // firstGroup gives an empty string when nothing matches.
  const std::vector<std::string> pieces{"<meta", "<META", "<metax", "charset", "CharSet", "=", " ", "\"",
                                        "'",     ">",     "utf-8",  "gbk",     "x",       "<", "\n"};
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 16);
  auto firstGroup = [](const std::string& pattern, const std::string& text) {
    auto m = RegexMatches(pattern, text);
    return m.empty() ? std::string() : m[0].groups[0];
  };
  for (int round = 0; round < 5000; ++round) {
    std::string t;
    for (int n = length(gen); n > 0; --n) t += pieces[piece(gen)];
    // \b keeps <metax out, the lazy [^>]*? keeps the search inside one tag, at most one quote may
    // precede the name, and the name takes word characters, dots, colons and hyphens.
    EXPECT_EQ(MetaCharset(t), firstGroup(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([\w.:-]+))", t)) << t;
    EXPECT_EQ(CharsetParameter(t), firstGroup(R"(charset\s*=\s*["']?\s*([\w.:-]+))", t)) << t;
  }
}

TEST(DeclaredCharset, HoldsThePatternsBlanksAndNameCharacters) {
  const struct {
    const char* declaration;
    const char* charset;
  } borders[] = {
      {"charset=x.y:z-1_2", "x.y:z-1_2"},  // every character a name may hold
      {"charset=\t\"\tgb2312\t", "gb2312"},
      {"charset\v=\f'\rgbk", "gbk"},
      {"charset\n=\n\"\ngbk", "gbk"},
      {"charset=gbk\tx", "gbk"},
      {"charset=gb/k", "gb"},
      {"charset=\"\"gbk", ""},  // one quote only
      {"charset=.", "."},
      {"charset=:", ":"},
      {"charset:gbk", ""},
      {"charset==gbk", ""},
      {"charset=\xC2\xA0gbk", ""},  // no blank beyond ASCII
      {"charset=gb\xC3\xA9k", "gb"},
      {"charset=;charset=2", "2"},
  };
  auto firstGroup = [](const std::string& pattern, const std::string& text) {
    auto m = RegexMatches(pattern, text);
    return m.empty() ? std::string() : m[0].groups[0];
  };
  const std::string headerPattern = R"(charset\s*=\s*["']?\s*([\w.:-]+))";
  const std::string metaPattern = R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([\w.:-]+))";
  for (const auto& b : borders) {
    EXPECT_EQ(CharsetParameter(b.declaration), b.charset) << b.declaration;
    EXPECT_EQ(CharsetParameter(b.declaration), firstGroup(headerPattern, b.declaration)) << b.declaration;
    // Putting each declaration inside a tab-separated meta tag checks that MetaCharset reads it
    // exactly as CharsetParameter does.
    const std::string tag = std::string("<meta\t") + b.declaration + ">";
    EXPECT_EQ(MetaCharset(tag), b.charset) << tag;
  }
  EXPECT_EQ(MetaCharset("<meta\tcharset=gbk>"), "gbk");
  // The dot is not a word character, so \b still matches after "meta"; the 1 and the underscore in
  // the next two lines are word characters, so no boundary matches there.
  EXPECT_EQ(MetaCharset("<meta.charset=gbk>"), "gbk") << "a dot ends the tag's name";
  EXPECT_EQ(MetaCharset("<meta1 charset=gbk>"), "");
  EXPECT_EQ(MetaCharset("<meta_ charset=gbk>"), "");
  for (const std::string& t :
       testing::RandomTexts({"<meta", "<Meta", "<meta1", "<meta_", "charset", "CHARSET",  "=", " ",
                             "\t",    "\v",    "\n",     "\"",     "'",       ">",        ".", ":",
                             "-",     "_",     "1",      "12",     "gbk",     "\xC2\xA0", "/"},
                            8000, 43, 16)) {
    EXPECT_EQ(MetaCharset(t), firstGroup(metaPattern, t)) << t;
    EXPECT_EQ(CharsetParameter(t), firstGroup(headerPattern, t)) << t;
  }
}

TEST(DeclaredCharset, AHeadOfOpenMetaTagsDeclaresNothing) {
  std::string head;
  // A long head made only of unclosed declarations: no charset= here is followed by a name
  // character.
  for (int i = 0; i < 4681; ++i) head += "<meta charset=";
  EXPECT_EQ(MetaCharset(head), "");
  EXPECT_EQ(CharsetParameter(head), "");
  // Once a name and '>' are appended, the last declaration matches.
  EXPECT_EQ(MetaCharset(head + "gbk>"), "gbk");
  // With no usable declaration, the body decodes as GB18030, and the ASCII head passes through
  // unchanged.
  EXPECT_EQ(DecodeHtml(head + FromUtf8(kChinese, "GB18030"), "text/html"), head + kChinese);
}

TEST(WebUrl, JoinsHostAndPath) {
  EXPECT_EQ(WebUrl("http://example.org", "/zjfc/asp_ssq.asp?pagenum=1"),
            "http://example.org/zjfc/asp_ssq.asp?pagenum=1");
  // A trailing slash on the host and a leading slash on the path join into a single slash.
  EXPECT_EQ(WebUrl("http://example.org/", "/a?b=1"), "http://example.org/a?b=1");
  EXPECT_EQ(WebUrl("http://example.org", "a"), "http://example.org/a");
  // An empty host gives an empty URL, which the failure test expects GetHtml to reject as
  // BadAddress.
  EXPECT_EQ(WebUrl("", "/a"), "");
}

}  // namespace
}  // namespace ssq
