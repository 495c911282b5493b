#include "learning/banker_learning.h"

#include <ctime>
#include <stdexcept>

#include "common/combinations.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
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
constexpr int kWindowDraws = 105;

// Draw texts of the learning window: the given number of newest draws at or before the end issue,
// newest first (fewer when fewer are stored); false with the message shown.
bool readWindow(int endIssue, int draws, std::vector<std::string>& texts) {
  std::vector<StoredDraw> window;
  if (!ReadDrawsOrTip({.where = "kjqh<=?", .params = {endIssue}, .newestFirst = true, .limit = draws},
                      window))
    return false;
  for (const StoredDraw& d : window) texts.push_back(DrawText(d.reds));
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

// A learning run; with record, its record is written under the same write lock as its sets, so it holds
// them even when another copy of the program learns at the same moment.
LearnOutcome learn(const std::string& endIssueText, const LearnProgress& progress, bool record) {
  LearnOutcome out;
  if (running) return out;  // events run during a run; a second start is ignored
  running = true;
  struct Reset {
    ~Reset() { running = false; }
  } reset;

  out.periods = GetLearnPeriods();
  out.bankerCount = GetBankerCount();
  int endIssue = 0;
  if (out.periods < 1 || !ParseStoredIssue(TypedNumbers(endIssueText), endIssue)) {
    ShowTip(kNotEnoughData);
    return out;
  }
  // The scored draws and the four before the oldest of them, from at most the 105 newest.
  const long long needed = out.periods + 4LL;
  std::vector<std::string> window;
  if (needed <= kWindowDraws && !readWindow(endIssue, static_cast<int>(needed), window)) return out;
  if (static_cast<long long>(window.size()) < needed) {
    ShowTip(kNotEnoughData);
    return out;
  }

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
  Transaction t(Conn());
  out.ok = ReplaceLearnedSetsIn(t, kept);
  if (out.ok && record) SaveLearnRecord(out.periods);  // a failed record keeps the sets
  out.ok = out.ok && CommitOrTip(t);
  return out;
}

}  // namespace

LearnOutcome LearnBankerFormulas(const std::string& endIssueText, const LearnProgress& progress) {
  return learn(endIssueText, progress, false);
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
  // The best sets are read under the write lock, as stored when the record is written.
  Transaction t(Conn());
  if (!BeganOrTip(t) || !ExecuteOrTip("delete from xxjl where id< (select min(id) from xxjlmin)"))
    return false;
  std::vector<LearnedSet> best;
  bool recorded = ReadBestSets(best);
  if (recorded && best.size() < 3) {
    ShowTip("数据不足，请重新学习！");
    recorded = false;
  }
  if (recorded)
    recorded =
        ExecuteOrTip("insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) values(?,?,?,?,?,?,?,?)",
                     {localNowText(), periods, best[0].gs, best[1].gs, best[2].gs, best[0].rate, best[1].rate,
                      best[2].rate});
  // The trim stays when no record is written.
  return CommitOrTip(t) && recorded;
}

bool RunBankerLearning(const std::string& endIssueText, const LearnProgress& progress) {
  return learn(endIssueText, progress, true).ok;
}

}  // namespace ssq
