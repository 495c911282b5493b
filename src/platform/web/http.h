#pragma once
// One web GET of a page as UTF-8 text (libcurl). The caller waits, but pending events run meanwhile, and
// a stop the user asks for abandons the page.
#include <chrono>
#include <cstddef>
#include <string>

namespace ssq {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{15000};
  std::chrono::milliseconds totalTimeout{60000};
  std::size_t maxBody = 64u << 20;  // bytes after decompression; a results page is far smaller
};

// The options of every fetch that names none; tests shorten them.
HttpOptions DefaultHttpOptions();
void SetDefaultHttpOptions(const HttpOptions& options);

// Why a page could not be read.
enum class FetchFailure {
  None,
  BadAddress,     // no address, or one that is not http(s)
  CannotConnect,  // the host is unknown or refuses the connection
  HttpStatus,     // the server answered with a status other than 2xx
  TimedOut,
  TooLarge,  // the body exceeds HttpOptions::maxBody
  Stopped,   // the user asked the run to stop (Desktop::stopRequested): the page was abandoned
  Other,     // any other transfer error; see detail
};

struct WebPage {
  std::string text;  // the body decoded to valid UTF-8; empty on failure
  FetchFailure failure = FetchFailure::None;
  long status = 0;     // the HTTP status, when the server answered
  std::string detail;  // libcurl's words for FetchFailure::Other
  bool ok() const { return failure == FetchFailure::None; }
};

// While a page is awaited, pending events run at least this often.
inline constexpr std::chrono::milliseconds kEventsEvery{50};

// Fetches url past every cache, following redirects, and returns the body decoded to UTF-8 (see
// DecodeHtml), or why it could not be read. While connecting, sending and receiving, pending events run
// at least every kEventsEvery; the caller holds no transaction open. A stop asked for before the fetch
// or while events run ends it at once.
WebPage GetHtml(const std::string& url, const HttpOptions& options = DefaultHttpOptions());

// The body decoded to valid UTF-8 from the charset the Content-Type header declares, else the one a <meta>
// tag of the page declares, else GB18030 (also for gb2312 and gbk, and for a charset iconv does not know).
// Bytes the charset does not allow become U+FFFD.
std::string DecodeHtml(const std::string& body, const std::string& contentType);

// The charset name as declared, in linear time; empty when none is. In a Content-Type value: the first
// "charset" (any case) followed by "=", blanks and one quote allowed around it, and a name of letters,
// digits and _ . : -. In a page: the same inside the first <meta> tag that holds one.
std::string CharsetParameter(const std::string& contentType);
std::string MetaCharset(const std::string& html);

// host (such as "http://example.org") joined with a path and query starting with "/"; empty when host
// is empty.
std::string WebUrl(const std::string& host, const std::string& pathAndQuery);

}  // namespace ssq
