#include "platform/web/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/desktop/desktop.h"
#include "platform/text/ascii.h"
#include "platform/text/encoding.h"

namespace ssq {

namespace {

constexpr const char* kAgent = "VB Project";
constexpr size_t kMetaScan = 64u << 10;
constexpr const char* kDefaultCharset = "GB18030";

void globalInit() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

HttpOptions& defaults() {
  static HttpOptions options;
  return options;
}

struct Body {
  std::string bytes;
  std::size_t max = 0;
  bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
  auto* body = static_cast<Body*>(userdata);
  size_t n = size * count;
  if (body->bytes.size() + n > body->max) {
    body->tooLarge = true;
    return 0;  // aborts the transfer
  }
  body->bytes.append(data, n);
  return n;
}

WebPage failed(FetchFailure why, long status = 0, std::string detail = {}) {
  WebPage page;
  page.failure = why;
  page.status = status;
  page.detail = std::move(detail);
  return page;
}

FetchFailure failureOf(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return FetchFailure::BadAddress;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return FetchFailure::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return FetchFailure::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
      return FetchFailure::TooLarge;
    default:
      return FetchFailure::Other;
  }
}

// iconv name of a declared charset; empty when none is declared.
std::string normalizeCharset(const std::string& declared) {
  std::string name = AsciiLower(declared);
  if (name.empty()) return {};
  if (name == "utf-8" || name == "utf8") return "UTF-8";
  static const char* const chinese[] = {"gb18030", "gbk",    "gb2312",   "x-gbk",      "cp936",
                                        "ms936",   "euc-cn", "csgb2312", "gb_2312-80", "windows-936"};
  for (const char* c : chinese)
    if (name == c) return kDefaultCharset;
  return name;
}

bool isWordChar(char c) {
  return AsciiAlnum(c) || c == '_';
}

// The first place of needle (lower case) in text[from, end), letters in any case; npos when none.
std::size_t findNoCase(const std::string& text, const std::string& needle, std::size_t from,
                       std::size_t end) {
  end = std::min(end, text.size());
  for (std::size_t i = from; i + needle.size() <= end; ++i) {
    std::size_t k = 0;
    while (k < needle.size() && AsciiLower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string::npos;
}

const std::string kCharset = "charset";

// The name after the "charset" at `at`: "=", blanks and one quote around it; empty when it has none.
std::string charsetValue(const std::string& text, std::size_t at) {
  std::size_t i = at + kCharset.size();
  auto skipBlanks = [&] {
    while (i < text.size() && AsciiSpace(text[i])) ++i;
  };
  skipBlanks();
  if (i >= text.size() || text[i] != '=') return {};
  ++i;
  skipBlanks();
  if (i < text.size() && (text[i] == '"' || text[i] == '\'')) ++i;
  skipBlanks();
  const std::size_t from = i;
  while (i < text.size() && (isWordChar(text[i]) || text[i] == '.' || text[i] == ':' || text[i] == '-')) ++i;
  return text.substr(from, i - from);
}

// The first charset name in text[from, end).
std::string firstCharset(const std::string& text, std::size_t from, std::size_t end) {
  for (std::size_t at = findNoCase(text, kCharset, from, end); at != std::string::npos;
       at = findNoCase(text, kCharset, at + 1, end)) {
    std::string name = charsetValue(text, at);
    if (!name.empty()) return name;
  }
  return {};
}

std::string declaredCharset(const std::string& body, const std::string& contentType) {
  std::string fromHeader = CharsetParameter(contentType);
  if (!fromHeader.empty()) return normalizeCharset(fromHeader);
  // <meta charset="gbk"> or <meta http-equiv="Content-Type" content="text/html; charset=gbk">
  return normalizeCharset(MetaCharset(body.substr(0, kMetaScan)));
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// CURL and CURLM are both void: the multi handle has a deleter of its own.
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

struct Transfer {
  CURLcode code = CURLE_OK;
  bool stopped = false;    // abandoned at the user's request
  std::string multiError;  // libcurl's words when the multi interface itself failed
};

// Runs the transfer of c in short waits, with pending events let run at least every kEventsEvery; a stop
// asked for while they run abandons it there.
Transfer transfer(CURL* c) {
  using Clock = std::chrono::steady_clock;
  Transfer t;
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi) {
    t.multiError = "curl_multi_init";
    return t;
  }
  CURLMcode mc = curl_multi_add_handle(multi.get(), c);
  if (mc != CURLM_OK) {
    t.multiError = curl_multi_strerror(mc);
    return t;
  }
  // Taken out before the handles go: a stopped transfer closes its connection here.
  struct Detach {
    CURLM* multi;
    CURL* easy;
    ~Detach() { curl_multi_remove_handle(multi, easy); }
  } detach{multi.get(), c};
  auto pumped = Clock::now();
  for (;;) {
    int running = 0;
    mc = curl_multi_perform(multi.get(), &running);
    if (mc != CURLM_OK) {
      t.multiError = curl_multi_strerror(mc);
      return t;
    }
    if (running == 0) break;
    if (Clock::now() - pumped >= kEventsEvery) {
      desktop().processEvents();
      pumped = Clock::now();
      if (desktop().stopRequested()) {
        t.stopped = true;
        return t;
      }
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(kEventsEvery - (Clock::now() - pumped));
    mc = curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::max<long long>(wait.count(), 0)),
                         nullptr);
    if (mc != CURLM_OK) {
      t.multiError = curl_multi_strerror(mc);
      return t;
    }
  }
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
    if (m->msg == CURLMSG_DONE && m->easy_handle == c) {
      t.code = m->data.result;
      return t;
    }
  t.multiError = "curl_multi_info_read";
  return t;
}

}  // namespace

std::string DecodeHtml(const std::string& body, const std::string& contentType) {
  std::string charset = declaredCharset(body, contentType);
  if (charset.empty()) charset = kDefaultCharset;
  // Every page leaves here as valid UTF-8, whatever its bytes: a page that breaks its own charset shows
  // U+FFFD where it breaks it.
  if (charset == "UTF-8") return ValidUtf8(body);
  try {
    return ToUtf8(body, charset);
  } catch (const std::invalid_argument&) {
    return ToUtf8(body, kDefaultCharset);
  }
}

std::string CharsetParameter(const std::string& contentType) {
  return firstCharset(contentType, 0, contentType.size());
}

std::string MetaCharset(const std::string& html) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t tag = findNoCase(html, "<meta", from, html.size());
    if (tag == std::string::npos) return {};
    const std::size_t inside = tag + 5;
    if (inside < html.size() && isWordChar(html[inside])) {  // <metadata> is no meta tag
      from = inside;
      continue;
    }
    const std::size_t close = std::min(html.find('>', inside), html.size());
    std::string name = firstCharset(html, inside, close);
    if (!name.empty()) return name;
    // A later <meta before the same ">" holds no other charset: go on after the ">".
    if (close == html.size()) return {};
    from = close + 1;
  }
}

HttpOptions DefaultHttpOptions() {
  return defaults();
}

void SetDefaultHttpOptions(const HttpOptions& options) {
  defaults() = options;
}

WebPage GetHtml(const std::string& url, const HttpOptions& options) {
  if (desktop().stopRequested()) return failed(FetchFailure::Stopped);
  if (url.empty()) return failed(FetchFailure::BadAddress);
  globalInit();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return failed(FetchFailure::Other, 0, "curl_easy_init");
  curl_slist* list = nullptr;
  for (const char* h : {"Cache-Control: no-cache", "Pragma: no-cache"}) {
    curl_slist* next = curl_slist_append(list, h);
    if (!next) {
      curl_slist_free_all(list);
      return failed(FetchFailure::Other, 0, "curl_slist_append");
    }
    list = next;
  }
  std::unique_ptr<curl_slist, CurlDeleter> headers(list);

  Body body;
  body.max = options.maxBody;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kAgent);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A stop during the name lookup leaves the lookup's thread to end on its own instead of waiting for it.
  curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBody));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);

  const Transfer done = transfer(c);
  if (done.stopped) return failed(FetchFailure::Stopped);
  if (!done.multiError.empty()) return failed(FetchFailure::Other, 0, done.multiError);
  const CURLcode code = done.code;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (body.tooLarge) return failed(FetchFailure::TooLarge, status);
  if (code != CURLE_OK) return failed(failureOf(code), status, curl_easy_strerror(code));
  if (status < 200 || status > 299) return failed(FetchFailure::HttpStatus, status);
  const char* contentType = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType);
  WebPage page;
  page.status = status;
  page.text = DecodeHtml(body.bytes, contentType ? contentType : "");
  return page;
}

std::string WebUrl(const std::string& host, const std::string& pathAndQuery) {
  if (host.empty()) return {};
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  if (pathAndQuery.empty()) return base;
  return pathAndQuery.front() == '/' ? base + pathAndQuery : base + "/" + pathAndQuery;
}

}  // namespace ssq
