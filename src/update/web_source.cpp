/*
 * Wraps the page fetches of one update. It builds each address from the host, remembers the last
 * address for messages, and words a failed fetch as one message starting with the update's name. A
 * stop asked for by the user is kept as state and not shown, so the caller reports it through
 * ended or showStopped along with the rows it kept.
 */
#include "update/web_source.h"

#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/web/http.h"

namespace ssq {

namespace {

std::string causeOf(const WebPage& page) {
  switch (page.failure) {
    case FetchFailure::BadAddress:
      return "网址无效";
    case FetchFailure::CannotConnect:
      return "无法连接网站";
    case FetchFailure::HttpStatus:
      return "网站返回HTTP状态" + std::to_string(page.status);
    case FetchFailure::TimedOut:
      return "网站响应超时";
    case FetchFailure::TooLarge:
      return "网页过大";
    case FetchFailure::Other:
    case FetchFailure::Stopped:  // never shown as a failure
    case FetchFailure::None:
      break;
  }
  // Other falls through to here and is reported with the page's detail text.
  return "读取网页出错（" + page.detail + "）";
}

}  // namespace

WebSource::WebSource(std::string update, std::string hostKey, std::string host)
    : update_(std::move(update)), hostKey_(std::move(hostKey)), host_(std::move(host)) {}

std::string WebSource::failure(const std::string& reason) const {
  return update_ + "失败：" + reason;
}

bool WebSource::hostSet() const {
  // An empty address built for "/" is taken to mean that the host is not set.
  if (!WebUrl(host_, "/").empty()) return true;
  ShowTip(failure(EmptySettingText("网站地址", kWebSection, hostKey_)));
  return false;
}

bool WebSource::fetch(const std::string& pathAndQuery, std::string& page) {
  // url_ is set before the request, so later messages name the address of this page.
  url_ = WebUrl(host_, pathAndQuery);
  WebPage got = GetHtml(url_);
  // A stop is checked before ok(), so it never reaches the failure message; page is cleared on
  // every failure so that no stale text is read.
  if (got.failure == FetchFailure::Stopped) {
    stopped_ = true;
    page.clear();
    return false;
  }
  if (!got.ok()) {
    ShowTip(failure(causeOf(got) + "！\n网址：" + url_));
    page.clear();
    return false;
  }
  page = std::move(got.text);
  return true;
}

UpdateResult WebSource::showStopped(int stored) const {
  // A count of 0 chooses the "未更新任何数据！" wording.
  ShowTip(update_ + "已停止，" +
          (stored > 0 ? "共更新" + std::to_string(stored) + "期！" : "未更新任何数据！"));
  return {UpdateStatus::Stopped, stored};
}

void WebSource::showUnrecognised() const {
  ShowTip(failure("网页格式无法识别！\n网址：" + url_));
}

}  // namespace ssq
