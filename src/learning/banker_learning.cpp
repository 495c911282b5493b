#include "learning/banker_learning.h"

#include <ctime>
#include <stdexcept>

#include "common/combinations.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/banker_settings.h"
#include "data/database.h"
#include "learning/banker_scoring.h"
#include "learning/learned_sets.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kNotEnoughData = "数据不足";
constexpr int kWindowDraws = 105;

// Draw texts of the learning window: up to the 105 newest draws at or before the end issue, newest first.
bool readWindow(int endIssue, std::vector<std::string>& texts, std::vector<int>& issues) {
  Recordset rs;
  if (!QueryOrTip("Select a1,a2,a3,a4,a5,a6,kjqh from cphm where kjqh<=? order by kjqh desc limit ?", rs,
                  {endIssue, kWindowDraws}))
    return false;
  for (; !rs.eof(); rs.moveNext()) {
    texts.push_back(StoredRedsText(rs));
    issues.push_back(static_cast<int>(rs["kjqh"].toInt()));
  }
  return true;
}

std::string localNowText() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool running = false;

}  // namespace

LearnOutcome LearnBankerFormulas(const std::string& endIssueText, const LearnProgress& progress) {
  LearnOutcome out;
  if (running) return out;  // events run during a run; a second start is ignored
  running = true;
  struct Reset {
    ~Reset() { running = false; }
  } reset;

  out.periods = GetLearnPeriods();
  out.bankerCount = GetBankerCount();
  int endIssue = 0;
  if (out.periods < 1 || !ParseStoredIssue(endIssueText, endIssue)) {
    ShowTip(kNotEnoughData);
    return out;
  }
  std::vector<std::string> window;
  std::vector<int> issues;
  if (!readWindow(endIssue, window, issues)) return out;
  if (window.size() < static_cast<std::size_t>(out.periods) + 4) {
    ShowTip(kNotEnoughData);
    return out;
  }
  for (std::size_t j = 0; j < static_cast<std::size_t>(out.periods) + 4; ++j)
    if (!CheckDrawText(issues[j], window[j])) return out;

  const int k = out.bankerCount;
  const double threshold = BankerThreshold(k);
  const BankerHitBits bits(window, out.periods);
  const int count = k >= 1 && k <= 5
                        ? static_cast<int>(CombinCount(std::ssize(kCandidatePositions), k).value())
                        : 0;  // C(23, k)
  std::vector<LearnedSet> kept;
  std::vector<int> positions(k > 0 ? k : 0);
  int i = 0;
  if (count > 0) {
    ForEachCombination(static_cast<int>(kCandidatePositions.size()), k, [&](const std::vector<int>& idx) {
      desktop().processEvents();
      if (progress) progress(PercentText(i, count));
      for (int q = 0; q < k; ++q) positions[q] = kCandidatePositions[idx[q]];
      double rate = PercentValue(bits.hitDraws(positions.data(), k), out.periods);
      if (rate >= threshold) kept.push_back({BankerSetText(positions), Value(rate)});
      ++i;
    });
  }
  out.candidates = i;
  out.kept = static_cast<int>(kept.size());
  out.ok = ReplaceLearnedSets(kept);
  return out;
}

double EvaluateFormulaSet(const std::vector<std::string>& drawTexts, const std::string& set, int periods) {
  std::vector<int> positions;
  if (!ParseBankerSet(set, positions)) throw std::invalid_argument("not a banker set: " + set);
  if (periods < 1) return 0;
  BankerHitBits bits(drawTexts, periods);
  return PercentValue(bits.hitDraws(positions.data(), static_cast<int>(positions.size())), periods);
}

bool CountHitsInRangeFX(const std::string& drawText, const std::string& numberList, int minimum, int maximum,
                        int& hits) {
  return CountHitsInRange(drawText, numberList, minimum, maximum, hits);
}

bool SaveLearnRecord(int periods) {
  if (!ExecuteOrTip("delete from xxjl where id< (select min(id) from xxjlmin)")) return false;
  std::vector<LearnedSet> best;
  if (!ReadBestSets(best)) return false;
  if (best.size() < 3) {
    ShowTip("数据不足，请重新学习！");
    return false;
  }
  if (!ExecuteOrTip("insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) values(?,?,?,?,?,?,?,?)",
                    {localNowText(), periods, best[0].gs, best[1].gs, best[2].gs, best[0].rate, best[1].rate,
                     best[2].rate}))
    return false;
  return true;
}

bool RunBankerLearning(const std::string& endIssueText, const LearnProgress& progress) {
  LearnOutcome run = LearnBankerFormulas(endIssueText, progress);
  if (!run.ok) return false;
  SaveLearnRecord(run.periods);
  return true;
}

}  // namespace ssq
