/*
 * Stores, for each draw whose cqsx is null, the order its reds were drawn. UpdateCqsx fetches a
 * one-issue page for each draw and reports progress. ParseBallOrderPage cuts the six cells after
 * the blue-ball header and checks them against the draw's reds. The update stops at the first
 * failed fetch, read, parse or write, keeping the orders already written.
 */
#include "update/ball_order_update.h"

#include "common/text_procs.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/text/vb.h"
#include "update/page_values.h"
#include "update/web_source.h"

namespace ssq {

namespace {

// The issue goes in both drawBegin and drawEnd, so each page covers one draw.
constexpr const char* kOrderPath = "/trend/analysessq.do?operator=outball&type=draw&drawBegin=";
constexpr std::size_t kExcerptChars = 40;

}  // namespace

BallOrderPage ParseBallOrderPage(const std::string& page, const std::array<int, 6>& drawReds,
                                 std::string& cut, std::string& order) {
  std::string table = CutBetween("蓝球号码</td>", "</table>", page);
  if (table.empty()) return BallOrderPage::Unrecognised;
  std::vector<std::string> cells = Split(table, "</td>");
  if (cells.size() < 8) return BallOrderPage::NoData;
  std::vector<std::string> items;
  // The appended "<" gives each cell an end mark: "<td>12" becomes "<td>12<", and the cut gives
  // "12".
  for (int i = 2; i <= 7; ++i) items.push_back(CutBetween(">", "<", cells[i] + "<"));
  cut = Join(items, ",");
  return ParseBallOrder(items, drawReds, order) ? BallOrderPage::Ok : BallOrderPage::BadFormat;
}

UpdateResult UpdateCqsx(const UpdateProgress& progress) {
  WebSource source("更新出球顺序", kBallOrderHostKey, AppSettings().ballOrderHost);
  if (!source.hostSet()) return {};
  // The page's order is checked against the stored reds: a draw whose reds cannot be read stops the
  // update before anything is fetched.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "cqsx is null"}, draws)) return {};
  if (draws.empty()) {
    ShowTip("已经是最新，无需更新！");
    return {UpdateStatus::UpToDate, 0};
  }
  // The result stays Failed with the count so far on every early return; it becomes Updated only
  // after the loop.
  UpdateResult result{UpdateStatus::Failed, 0};
  const int total = static_cast<int>(draws.size());
  for (const StoredDraw& d : draws) {
    const std::string q = std::to_string(d.issue);
    if (progress)
      progress("正在读取" + q + "期出球顺序(" + std::to_string(result.added + 1) + "/" +
               std::to_string(total) + ")…");
    desktop().processEvents();
    std::string page;
    if (!source.fetch(kOrderPath + q + "&drawEnd=" + q, page)) return source.ended(result);
    std::string cut, order;
    const auto read = source.read([&] { return ParseBallOrderPage(RemoveBlanks(page), d.reds, cut, order); });
    // An empty read result ends the update with the orders written so far.
    if (!read) return result;
    switch (*read) {
      case BallOrderPage::Unrecognised:
        source.showUnrecognised();
        return result;
      case BallOrderPage::NoData:
        ShowTip("无数据，请稍候再试！");
        return result;
      case BallOrderPage::BadFormat:
        ShowTip("格式不正确！" + Excerpt(cut, kExcerptChars));
        return result;
      case BallOrderPage::Ok:
        break;
    }
    if (!ExecuteOrTip("update cphm set cqsx=? where kjqh=?", {order, d.issue})) return result;
    ++result.added;
  }
  ShowTip("共更新" + std::to_string(result.added) + "期！");
  result.status = UpdateStatus::Updated;
  return result;
}

}  // namespace ssq
