/*
 * Builds a BankerRecommendation from the stored draws, the jackpot table and the learned sets.
 * RecommendBankers runs its checks in a fixed order, and the first refusal is shown and returned
 * with ok false. It then walks the range oldest first with a window of the four draw texts before
 * each draw, marking which bankers the draw holds. After each draw the window slides forward, and
 * at the end the last four draws give the next issue's bankers.
 */
#include "learning/banker_recommendation.h"

#include <deque>

#include "common/issue_lists.h"
#include "data/banker_settings.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "learning/banker_scoring.h"
#include "learning/learned_sets.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kNotEnoughData = "数据不足";
constexpr double kBigJackpot = 300000000;

// The newest issue of a table; false with the message shown when the query fails. Null when empty.
bool newestIssue(const std::string& sql, Value& issue) {
  Recordset rs;
  if (!QueryOrTip(sql, rs)) return false;
  // An empty table yields a null issue, which the caller refuses as not updated.
  issue = rs.eof() ? Value() : rs[0];
  return true;
}

// The bankers of a set in the pool of four draw texts (newest first).
std::vector<std::string> bankersOf(const std::vector<int>& positions, const std::deque<std::string>& before) {
  // before must hold four texts. RecommendBankers ensures this by requiring at least five earlier
  // draws before reading the four newest.
  auto pool = PoolItems(before[0], before[1], before[2], before[3]);
  std::vector<std::string> out;
  // A position past the end of a short pool yields an empty number, which is never counted as
  // drawn.
  for (int p : positions) out.push_back(p < static_cast<int>(pool.size()) ? pool[p] : std::string());
  return out;
}

}  // namespace

std::string LearningModeText(int periods, int bankerCount) {
  return "当前模式: 学习的期数是" + std::to_string(periods) + "期,学习的胆码是" +
         std::to_string(bankerCount) + "个   胆码推荐需要奖池信息更新之后才能推荐！";
}

std::string LearningModeText() {
  return LearningModeText(GetLearnPeriods(), GetBankerCount());
}

BankerRecommendation RecommendBankers(const std::string& startTyped, const std::string& endTyped) {
  BankerRecommendation r;
  const std::string startText = TypedNumbers(startTyped), endText = TypedNumbers(endTyped);
  const int periods = GetLearnPeriods();
  const int k = GetBankerCount();
  r.statusText = LearningModeText(periods, k);

  long long s = 0, e = 0;
  // The order check runs only when both texts parse; texts that do not parse are refused later by
  // ParseStoredIssue.
  if (ParseInt(startText, s) && ParseInt(endText, e) && e < s) {
    ShowTip("结束期号不能小于起始期号！");
    return r;
  }

  Value newestDraw, newestJackpot;
  if (!newestIssue("SELECT max(kjqh) FROM cphm", newestDraw) ||
      !newestIssue("SELECT max(kjqh) FROM cpjc", newestJackpot))
    return r;
  // The newest issues of cphm and cpjc must be equal. For example, 2003001 against 2003000 is
  // refused.
  if (newestDraw.isNull() || newestJackpot.isNull() || newestDraw.toInt() != newestJackpot.toInt()) {
    ShowTip("奖池信息未更新，不能推荐，请先更新奖池信息！");
    return r;
  }

  int start = 0, end = 0;
  if (!ParseStoredIssue(startText, start) || !ParseStoredIssue(endText, end)) {
    ShowTip(kNotEnoughData);
    return r;
  }

  // Five draws must come before the start; the four newest of them make the first pool.
  Recordset rs;
  if (!QueryOrTip("select count(*) from cphm where kjqh<?", rs, {start})) return r;
  if (rs.eof() || rs[0].toInt() < 5) {
    ShowTip(kNotEnoughData);
    return r;
  }
  std::vector<StoredDraw> earlier;
  if (!ReadDrawsOrTip({.where = "kjqh<?", .params = {start}, .newestFirst = true, .limit = 4}, earlier))
    return r;
  std::deque<std::string> before;  // the draws before the current one, newest first
  for (const StoredDraw& d : earlier) before.push_back(d.text);

  std::vector<LearnedSet> best;
  if (!ReadBestSets(best)) return r;
  std::array<std::vector<int>, 3> positions;
  // The three best sets become groups G1 to G3. Fewer than three sets, or any set with a position
  // outside 0 to 23, means learning must run again.
  bool setsValid = best.size() >= 3;
  for (int g = 0; setsValid && g < 3; ++g) setsValid = ParseBankerSet(best[g].gs, positions[g]);
  if (!setsValid) {
    ShowTip("数据不足，请重新学习！");
    return r;
  }

  std::vector<StoredDraw> range;
  if (!ReadDrawsOrTip({.from = DrawSource::WithPrizes,
                       .where = "kjqh>=? and kjqh<=?",
                       .params = {start, end},
                       .extra = {"xqjc"}},
                      range))
    return r;
  const int n = static_cast<int>(range.size());
  if (n == 0) {
    ShowTip(kNotEnoughData);
    return r;
  }

  // Sets learned under a different banker count are refused, since the result's group width is the
  // current k.
  for (const auto& p : positions) {
    const int m = static_cast<int>(p.size());
    if (m != k) {
      ShowTip("你更改了学习参数为" + std::to_string(k) + "胆之后还未重新学习," + "更改之前是推荐" +
              std::to_string(m) + "胆,请立即重新学习！");
      return r;
    }
  }

  r.bankerCount = k;
  for (int g = 0; g < 3; ++g) r.sets[g] = best[g].gs;
  r.caption = "分析结果  共" + std::to_string(n) + "期数据,概率降低请重新学习";
  for (const StoredDraw& stored : range) {
    RecommendedDraw d;
    d.issue = stored.issue;
    d.issueText = ShortIssue(stored.issue);
    d.drawText = stored.text;
    // extra[0] is the xqjc column requested through .extra.
    d.bigJackpot = stored.extra[0].toDouble() > kBigJackpot;
    for (int g = 0; g < 3; ++g) {
      auto& cells = d.groups[g];
      for (auto& number : bankersOf(positions[g], before)) {
        // A number counts as drawn when the draw text contains it; an empty number never does.
        bool drawn = !number.empty() && d.drawText.find(number) != std::string::npos;
        cells.bankers.push_back({number, drawn});
        if (drawn) ++cells.hits;
      }
      if (cells.hits > 0) ++r.hitDraws[g];
    }
    // The current draw becomes the newest of the four and the oldest drops out, so the next draw's
    // pool comes from the four draws just before it.
    before.push_front(d.drawText);
    before.pop_back();
    r.draws.push_back(std::move(d));
  }

  r.nextIssue = NextIssue(end);
  r.nextLabel = std::to_string(r.nextIssue) + "期推荐胆码";
  for (int g = 0; g < 3; ++g) {
    // After the loop, before holds the last four draws of the range, newest first; these make the
    // pool of the draw after end.
    r.nextBankers[g] = bankersOf(positions[g], before);
    // For example, a set hitting 2 of 3 draws gives "66.67".
    r.rates[g] = PercentText(r.hitDraws[g], n);
  }
  r.ok = true;
  return r;
}

}  // namespace ssq
