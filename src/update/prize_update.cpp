/*
 * Stores prize data for each stored draw that cpjc lacks, one issue at a time. ParsePrizePage
 * reads a page with its blanks removed, which is why the markers below carry no spaces. It cuts
 * out the sales, the jackpot and a six-level table, and readLevel gets each level's bet count and
 * prize per bet and multiplies them with an overflow check. UpdateJcData walks the issues oldest
 * first and commits each row in its own transaction, so rows committed before a failure or a stop
 * remain.
 */
#include "update/prize_update.h"

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "update/page_values.h"
#include "update/web_source.h"

namespace ssq {

namespace {

constexpr const char* kPrizePath = "/zjfc/06asp_gg_ssq.asp?qishu=";
// These markers are matched against blank-free page text, so they are written without spaces.
constexpr const char* kTableStart = "<tralign=centerbgcolor=\"#FE6601\"class=\"px12line18\">";
constexpr const char* kLevelCell = "1px0px0px1px;\">";
constexpr const char* kLastLevelCell = "1px0px1px1px;\">";
constexpr const char* kAnyCell = "px;\">";
constexpr const char* kNoData = "无数据，请稍候再试！！";

const char* const kLevels[6] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};

// The bet count after the second cell marker and the prize per bet in the cell before "元/".
bool readLevel(const std::string& m, const char* cell, long long& bets, long long& perBet, long long& sum) {
  // An empty span means the level's name or its ending was not found.
  if (m.empty()) return false;
  std::string s = CutBetween(cell, "注", m);
  // The second cut is made in s with a "注" appended, so that it has an end to stop at.
  if (s.empty() || !ParseDigits(CutBetween(cell, "注", s + "注"), bets)) return false;
  // t runs between the first two "注" of the level; the prize per bet is read from the cell before
  // "元/" within it.
  std::string t = CutBetween("注", "注", m);
  if (t.empty() || !ParseDigits(CutBetween(kAnyCell, "元/", t), perBet)) return false;
  // A product beyond the range of long long makes the level unreadable instead of wrapping.
  return !__builtin_mul_overflow(bets, perBet, &sum);
}

}  // namespace

PrizePage ParsePrizePage(const std::string& page, PrizeData& d) {
  if (!ParseDigits(CutBetween("<strong>投注总额</strong>", "元", page), d.sales))
    return PrizePage::Unrecognised;
  if (!ParseDigits(CutBetween("未中出奖金", "元", page), d.jackpot)) return PrizePage::Unrecognised;
  if (d.jackpot == 0) return PrizePage::NotPublished;
  std::string table = CutBetween(kTableStart, "</table>", page);
  if (table.empty()) return PrizePage::Unrecognised;
  // The six level sums are added into total, so it must start at zero whatever the caller's
  // PrizeData held. An overflowing addition also makes the page Unrecognised.
  d.total = 0;
  for (int level = 0; level < 6; ++level) {
    // Levels 1 to 5 run from the level's name over its last "元/注" to the next level's last name.
    std::string m = level < 5 ? GreedySpan(kLevels[level], "元/注", kLevels[level + 1], table)
                              : CutBetween(kLevels[5], "元/注", table) + "元/注";
    // Levels 1 to 5 use kLevelCell and level 6 uses kLastLevelCell. The sixth span is cut at its
    // first "元/注" and has that text appended, so readLevel sees the same ending as the others.
    if (!readLevel(m, level < 5 ? kLevelCell : kLastLevelCell, d.bets[level], d.perBet[level],
                   d.levelSum[level]) ||
        __builtin_add_overflow(d.total, d.levelSum[level], &d.total))
      return PrizePage::Unrecognised;
  }
  return PrizePage::Ok;
}

UpdateResult UpdateJcData(const UpdateProgress& progress) {
  // Without a prize host nothing is fetched, and the default result, Failed with 0 added, is
  // returned.
  WebSource source("更新奖池信息", kPrizeHostKey, AppSettings().prizeHost);
  if (!source.hostSet()) return {};
  std::string err;
  Recordset rs;
  // An empty cpjc has no newest issue: then every stored draw is fetched.
  if (OpenRecordset("select kjqh from cphm where kjqh>(select coalesce(max(kjqh),0) from cpjc ) "
                    "order by kjqh asc",
                    err, rs) != 1) {
    ShowTip(err);
    return {};
  }
  // Every early return reports Failed together with the number of rows committed so far.
  UpdateResult result{UpdateStatus::Failed, 0};
  const int total = rs.recordCount();
  for (; !rs.eof(); rs.moveNext()) {
    const long long q = rs[0].toInt();
    if (progress)
      progress("正在读取" + std::to_string(q) + "期奖池信息(" + std::to_string(result.added + 1) + "/" +
               std::to_string(total) + ")…");
    // Pending events run before each request, so a stop asked for by the user can reach the fetch.
    desktop().processEvents();
    std::string page;
    // ended turns a user stop into the stop message with the rows kept; any other failure was
    // already shown by fetch.
    if (!source.fetch(kPrizePath + std::to_string(q), page)) return source.ended(result);
    PrizeData d;
    // Parsing runs inside read, so a pattern that gives up counts as an unrecognised page; nullopt
    // means that message was shown already.
    const auto read = source.read([&] { return ParsePrizePage(RemoveBlanks(page), d); });
    if (!read) return result;
    switch (*read) {
      case PrizePage::NotPublished:
        ShowTip(kNoData);
        return result;
      case PrizePage::Unrecognised:
        source.showUnrecognised();
        return result;
      case PrizePage::Ok:
        break;
    }
    // The order of p must match the insert's column list. kjqh, xqjc and tze come first, then six
    // bet counts, six prizes per bet, six level sums and zfj, giving 22 values for 22
    // placeholders.
    Params p{q, d.jackpot, d.sales};
    for (long long v : d.bets) p.emplace_back(v);
    for (long long v : d.perBet) p.emplace_back(v);
    for (long long v : d.levelSum) p.emplace_back(v);
    p.emplace_back(d.total);
    // Another copy of the program may have stored this issue while its page was read: it counts as theirs.
    Transaction t(Conn());
    if (!BeganOrTip(t)) return result;
    Recordset stored;
    if (!QueryOrTip("select count(*) from cpjc where kjqh=?", stored, {q})) return result;
    // An issue stored meanwhile leaves this transaction without a commit and is not counted.
    if (stored[0].toInt() > 0) continue;
    if (ExecuteSql("Insert into cpjc(kjqh, xqjc, tze, zs1d, zs2d, zs3d, zs4d, zs5d, zs6d, mz1d, mz2d, mz3d, "
                   "mz4d, mz5d, mz6d, jj1d, jj2d, jj3d, jj4d, jj5d, jj6d,zfj) "
                   "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   err, p) != 1) {
      ShowTip(err);
      return result;
    }
    if (!CommitOrTip(t)) return result;
    // added grows only after the commit, so it counts only rows actually kept.
    ++result.added;
  }
  // UpToDate is returned when there was nothing to fetch, and also when every issue was stored
  // meanwhile.
  if (result.added < 1) {
    ShowTip("数据为最新，无需更新！");
    return {UpdateStatus::UpToDate, 0};
  }
  ShowTip("共更新" + std::to_string(result.added) + "期！");
  result.status = UpdateStatus::Updated;
  return result;
}

}  // namespace ssq
