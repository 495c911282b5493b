#pragma once
// The ball-out-order update: fetches the order in which the six reds of each stored draw were drawn
// from the trend website (settings: ballOrderHost) and stores it in cphm.cqsx.
#include <array>
#include <string>

#include "update/update_result.h"

namespace ssq {

enum class BallOrderPage {
  Ok,
  Unrecognised,  // no table after a blue-ball header
  NoData,        // fewer than eight cells after the blue-ball header
  BadFormat,     // the cells 2 to 7 are not the draw's six reds
};

// Reads the reds in drawing order from cells 2 to 7 after the blue-ball header of a page (line breaks
// and blanks already removed). cut gets the order as written on the page ("12,05,…"), order the
// checked draw text to store.
BallOrderPage ParseBallOrderPage(const std::string& page, const std::array<int, 6>& drawReds,
                                 std::string& cut, std::string& order);

// The menu action "更新出球顺序": every draw whose cqsx is Null, oldest first, one request each; each
// order is committed as it is read. An empty ball_order_host fetches nothing. Stops at a page that cannot
// be read or has no order table (with the reason and the address), with "无数据，请稍候再试！" when the
// order is not out yet, or with "格式不正确！" and the order as cut, keeping the orders written before
// (UpdateResult::added). Pending events run between requests and while a page is awaited; a stop the user
// asks for abandons the page in flight and keeps the orders written before, saying how many.
UpdateResult UpdateCqsx(const UpdateProgress& progress = {});

}  // namespace ssq
