#pragma once
// One synchronous web GET of a page as UTF-8 text (libcurl).
#include <chrono>
#include <string>

namespace ssq {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{15000};
  std::chrono::milliseconds totalTimeout{60000};
};

// Fetches url past every cache, following redirects, and returns the body decoded to UTF-8 (see
// DecodeHtml). Empty when url is empty, the page cannot be read, the status is not 2xx or a time-out
// passes.
std::string GetHtml(const std::string& url, const HttpOptions& options = {});

// The body decoded to UTF-8 from the charset the Content-Type header declares, else the one a <meta> tag
// of the page declares, else GB18030 (also for gb2312 and gbk, and for a charset iconv does not know).
std::string DecodeHtml(const std::string& body, const std::string& contentType);

// host (such as "http://example.org") joined with a path and query starting with "/"; empty when host
// is empty.
std::string WebUrl(const std::string& host, const std::string& pathAndQuery);

}  // namespace ssq
