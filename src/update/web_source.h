#pragma once
// The website of one web update: fetches its pages and words every failure with the update's name,
// the address and the cause, never with the page itself.
#include <optional>
#include <string>

#include "platform/text/regex.h"
#include "update/update_result.h"

namespace ssq {

class WebSource {
 public:
  // update: the menu item or button that runs the update ("更新开奖数据"); hostKey: the key of the
  // settings file that holds host.
  WebSource(std::string update, std::string hostKey, std::string host);

  // False, with one message naming the key and the settings file, when the host is not set.
  bool hostSet() const;
  // The page at pathAndQuery on the host. False, with the update, the address and the cause shown,
  // when it cannot be read (cannot connect, HTTP status, time-out, page too large); false with nothing
  // shown, and stopped() true, when the user asked the update to stop.
  bool fetch(const std::string& pathAndQuery, std::string& page);
  bool stopped() const { return stopped_; }
  // Shows that the update stopped at the user's request, with what it stored before: "<update>已停止，
  // 共更新n期！", or "<update>已停止，未更新任何数据！"; gives UpdateStatus::Stopped with that count.
  UpdateResult showStopped(int stored) const;
  // After a fetch that failed: the stop shown with what was stored, when the user stopped the update;
  // otherwise (the failure has been shown) the result as it stands.
  UpdateResult ended(const UpdateResult& otherwise) const {
    return stopped_ ? showStopped(otherwise.added) : otherwise;
  }
  // Shows that the page fetched last is not in the format the update reads.
  void showUnrecognised() const;
  // What reading the page fetched last gives; nothing, shown as a page not recognised, when a pattern
  // gives up on the page.
  template <class Read>
  auto read(Read&& reading) const -> std::optional<decltype(reading())> {
    try {
      return reading();
    } catch (const RegexRunError&) {
      showUnrecognised();
      return std::nullopt;
    }
  }
  // "<update>失败：<reason>", the start of every failure message of the update.
  std::string failure(const std::string& reason) const;

 private:
  std::string update_, hostKey_, host_, url_;
  bool stopped_ = false;
};

}  // namespace ssq
