#pragma once
// The prize update: fetches the prize page of each stored draw newer than the newest cpjc row from the
// results website (settings: prizeHost) and stores its sales, jackpot and six prize levels.
#include <array>
#include <string>

#include "update/update_result.h"

namespace ssq {

// The values of one prize page, checked; amounts in yuan.
struct PrizeData {
  long long sales = 0;                  // tze
  long long jackpot = 0;                // xqjc, carried into the next draw
  std::array<long long, 6> bets{};      // zs1d..zs6d
  std::array<long long, 6> perBet{};    // mz1d..mz6d
  std::array<long long, 6> levelSum{};  // jj1d..jj6d = bets * perBet
  long long total = 0;                  // zfj
};

enum class PrizePage {
  Ok,
  NotPublished,  // the jackpot reads 0: the prizes are not published yet
  Unrecognised,  // a value is missing or is not a whole number
};

// Cuts the values from a prize page (line breaks and blanks already removed).
PrizePage ParsePrizePage(const std::string& page, PrizeData& data);

// The menu action "更新奖池信息". Each issue's row is committed as it is read. An empty prize_host
// fetches nothing; a page that cannot be read or is not a prize page stops the update with the reason
// and the address, one whose prizes are not published with "无数据，请稍候再试！！"; the rows written
// before stay (UpdateResult::added). Pending events run between requests and while a page is awaited; a
// stop the user asks for abandons the page in flight and keeps the rows written before, saying how many.
UpdateResult UpdateJcData(const UpdateProgress& progress = {});

}  // namespace ssq
