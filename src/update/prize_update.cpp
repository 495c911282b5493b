#include "update/prize_update.h"

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/web/http.h"
#include "update/page_values.h"

namespace ssq {

namespace {

constexpr const char* kPrizePath = "/zjfc/06asp_gg_ssq.asp?qishu=";
constexpr const char* kTableStart = "<tralign=centerbgcolor=\"#FE6601\"class=\"px12line18\">";
constexpr const char* kLevelCell = "1px0px0px1px;\">";
constexpr const char* kLastLevelCell = "1px0px1px1px;\">";
constexpr const char* kAnyCell = "px;\">";
constexpr const char* kNoData = "无数据，请稍候再试！！";

const char* const kLevelPatterns[5] = {
    R"(一等奖([\s\S]*)元\/注([\s\S]*)二等奖)", R"(二等奖([\s\S]*)元\/注([\s\S]*)三等奖)",
    R"(三等奖([\s\S]*)元\/注([\s\S]*)四等奖)", R"(四等奖([\s\S]*)元\/注([\s\S]*)五等奖)",
    R"(五等奖([\s\S]*)元\/注([\s\S]*)六等奖)"};

// The bet count after the second cell marker and the prize per bet in the cell before "元/".
bool readLevel(const std::string& m, const char* cell, long long& bets, long long& perBet, long long& sum) {
  if (m.empty()) return false;
  std::string s = TextBetween(cell, "注", m);
  if (s.empty() || !ParseDigits(TextBetween(cell, "注", s + "注"), bets)) return false;
  std::string t = TextBetween("注", "注", m);
  if (t.empty() || !ParseDigits(TextBetween(kAnyCell, "元/", t), perBet)) return false;
  return !__builtin_mul_overflow(bets, perBet, &sum);
}

}  // namespace

bool ParsePrizePage(const std::string& page, PrizeData& d) {
  if (!ParseDigits(TextBetween("<strong>投注总额</strong>", "元", page), d.sales)) return false;
  if (!ParseDigits(TextBetween("未中出奖金", "元", page), d.jackpot) || d.jackpot == 0) return false;
  std::string table = TextBetween(kTableStart, "</table>", page);
  if (table.empty()) return false;
  d.total = 0;
  for (int level = 0; level < 6; ++level) {
    std::string m = level < 5 ? RegexMatchAll(kLevelPatterns[level], table)
                              : TextBetween("六等奖", "元/注", table) + "元/注";
    if (!readLevel(m, level < 5 ? kLevelCell : kLastLevelCell, d.bets[level], d.perBet[level],
                   d.levelSum[level]) ||
        __builtin_add_overflow(d.total, d.levelSum[level], &d.total))
      return false;
  }
  return true;
}

UpdateResult UpdateJcData(const UpdateProgress& progress) {
  std::string err;
  Recordset rs;
  // An empty cpjc has no newest issue: then every stored draw is fetched.
  if (OpenRecordset("select kjqh from cphm where kjqh>(select coalesce(max(kjqh),0) from cpjc ) "
                    "order by kjqh asc",
                    err, rs) != 1) {
    ShowTip(err);
    return {};
  }
  UpdateResult result{UpdateStatus::Failed, 0};
  const int total = rs.recordCount();
  for (; !rs.eof(); rs.moveNext()) {
    const long long q = rs[0].toInt();
    if (progress)
      progress("正在读取" + std::to_string(q) + "期奖池信息(" + std::to_string(result.added + 1) + "/" +
               std::to_string(total) + ")…");
    desktop().processEvents();
    std::string page = RemoveBlanks(GetHtml(WebUrl(AppSettings().prizeHost, kPrizePath + std::to_string(q))));
    PrizeData d;
    if (!ParsePrizePage(page, d)) {
      ShowTip(kNoData);
      return result;
    }
    Params p{q, d.jackpot, d.sales};
    for (long long v : d.bets) p.emplace_back(v);
    for (long long v : d.perBet) p.emplace_back(v);
    for (long long v : d.levelSum) p.emplace_back(v);
    p.emplace_back(d.total);
    if (ExecuteSql("Insert into cpjc(kjqh, xqjc, tze, zs1d, zs2d, zs3d, zs4d, zs5d, zs6d, mz1d, mz2d, mz3d, "
                   "mz4d, mz5d, mz6d, jj1d, jj2d, jj3d, jj4d, jj5d, jj6d,zfj) "
                   "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   err, p) != 1) {
      ShowTip(err);
      return result;
    }
    ++result.added;
  }
  if (result.added < 1) {
    ShowTip("数据为最新，无需更新！");
    return {UpdateStatus::UpToDate, 0};
  }
  ShowTip("共更新" + std::to_string(result.added) + "期！");
  result.status = UpdateStatus::Updated;
  return result;
}

}  // namespace ssq
