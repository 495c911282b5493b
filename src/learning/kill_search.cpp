#include "learning/kill_search.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/combinations.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

KillWindow::KillWindow(const std::vector<std::array<int, kKillFormulas>>& rows)
    : periods_(static_cast<int>(rows.size())), words_((periods_ + 63) / 64) {
  const std::size_t size = static_cast<std::size_t>(kKillFormulas) * words_;
  twoOrMore_.assign(size, 0);
  exactlyOne_.assign(size, 0);
  rows_.assign(words_, 0);
  for (int w = 0; w < periods_; ++w) {
    const std::uint64_t bit = std::uint64_t{1} << (w % 64);
    rows_[w / 64] |= bit;
    for (int k = 0; k < kKillFormulas; ++k) {
      const std::size_t at = static_cast<std::size_t>(k) * words_ + w / 64;
      if (rows[w][k] >= 2)
        twoOrMore_[at] |= bit;
      else if (rows[w][k] != 0)
        exactlyOne_[at] |= bit;
    }
  }
}

int KillWindow::passCount(const int* formulas, int count, int allowedErrors) const {
  if (allowedErrors < 0) return 0;
  int passes = 0;
  for (int w = 0; w < words_; ++w) {
    // atLeast[j]: rows where j or more formulas have exactly one number drawn.
    std::uint64_t fail = 0, atLeast[6] = {rows_[w], 0, 0, 0, 0, 0};
    for (int q = 0; q < count; ++q) {
      fail |= twoOrMore(formulas[q])[w];
      for (int j = std::min(count, 5); j >= 1; --j) atLeast[j] |= atLeast[j - 1] & exactlyOne(formulas[q])[w];
    }
    if (allowedErrors < count) fail |= atLeast[allowedErrors + 1];
    passes += std::popcount(rows_[w] & ~fail);
  }
  return passes;
}

namespace {

// Walks the combinations in order, extending the per-row state of a prefix once per prefix so that the
// innermost formula costs a few word operations per 64 rows.
class Searcher {
 public:
  Searcher(const KillWindow& window, const std::vector<int>& candidates, int formulas, double requiredRate,
           int allowedErrors, const KillSearchHooks& hooks)
      : win_(window),
        cand_(candidates),
        m_(formulas),
        words_(window.words()),
        noneAllowed_(allowedErrors < 0),
        r_(std::clamp(allowedErrors, 0, formulas)),
        hooks_(hooks),
        required_(requiredRate) {
    total_ = static_cast<long long>(
        CombinCount(static_cast<long long>(cand_.size()), m_).value());  // at most C(130, 4)
    // Four formulas count from 1 and let events run every 5000; fewer count from 0, every 2000.
    counter_ = m_ == 4 ? 1 : 0;
    eventPeriod_ = m_ == 4 ? 5000 : 2000;
    nextEvent_ = (counter_ + eventPeriod_ - 1) / eventPeriod_ * eventPeriod_;
    nextText_ = counter_;
    for (int c = 0; c <= win_.periods(); ++c) rateOf_.push_back(PercentValue(c, win_.periods()));
    updateNeed();
    const std::size_t levelWords = static_cast<std::size_t>(words_) * (r_ + 3);
    state_.assign(levelWords * m_, 0);
    // Level 0: no formula yet; every row has at least zero formulas with one number drawn.
    std::copy(win_.rows(), win_.rows() + words_, at(0, 0));
    prefix_.resize(m_);
  }

  KillSearchResult run() {
    if (m_ >= 1 && m_ <= static_cast<int>(cand_.size())) walk(0, 0);
    result_.stopped = stopped_;
    if (stopped_) {
      result_.set.clear();
      result_.rate = 0;
    }
    return result_;
  }

 private:
  // Per level: fail (one formula has two or more drawn), then atLeast[0..r+1].
  std::uint64_t* fail(int level) { return &state_[level * levelSize()]; }
  std::uint64_t* at(int level, int j) { return &state_[level * levelSize() + (j + 1) * words_]; }
  std::size_t levelSize() const { return static_cast<std::size_t>(words_) * (r_ + 3); }

  void extend(int level, int k) {
    const std::uint64_t* g = win_.twoOrMore(k);
    const std::uint64_t* o = win_.exactlyOne(k);
    for (int w = 0; w < words_; ++w) {
      fail(level + 1)[w] = fail(level)[w] | g[w];
      at(level + 1, 0)[w] = at(level, 0)[w];
      for (int j = 1; j <= r_ + 1; ++j) at(level + 1, j)[w] = at(level, j)[w] | (at(level, j - 1)[w] & o[w]);
    }
  }

  void walk(int level, int from) {
    const int n = static_cast<int>(cand_.size());
    if (level < m_ - 1) {
      for (int q = from; q <= n - (m_ - level) && !stopped_; ++q) {
        prefix_[level] = q;
        extend(level, cand_[q]);
        walk(level + 1, q + 1);
      }
      return;
    }
    // Innermost formula e: a row fails when the prefix already fails it, e has two or more drawn, or
    // e has one drawn where r formulas of the prefix already have one.
    const int last = m_ - 1;
    std::vector<std::uint64_t> bad(words_), errors(words_);
    for (int w = 0; w < words_; ++w) {
      bad[w] = fail(last)[w] | at(last, r_ + 1)[w];
      errors[w] = at(last, r_)[w];
    }
    const std::uint64_t* rows = win_.rows();
    int q = from;
    while (q < n) {
      if ((counter_ == nextEvent_ || counter_ == nextText_) && !tick()) return;
      // The combinations up to the next event or progress change run without looking at either.
      const int runEnd =
          static_cast<int>(std::min<long long>(n, q + (std::min(nextEvent_, nextText_) - counter_)));
      const int first = q;
      int need = need_;
      for (; q < runEnd; ++q) {
        const int k = cand_[q];
        const std::uint64_t* g = win_.twoOrMore(k);
        const std::uint64_t* o = win_.exactlyOne(k);
        int passes = 0;
        for (int w = 0; w < words_; ++w)
          passes += std::popcount(rows[w] & ~(bad[w] | g[w] | (errors[w] & o[w])));
        if (passes >= need && !noneAllowed_) {
          keep(q, passes);
          need = need_;
        }
      }
      counter_ += q - first;
      result_.combinations += q - first;
    }
  }

  // Events and progress at the counter; false when a stop was requested.
  bool tick() {
    if (counter_ == nextEvent_) {
      nextEvent_ += eventPeriod_;
      desktop().processEvents();
      if (hooks_.stopRequested && hooks_.stopRequested()) {
        stopped_ = true;
        return false;
      }
    }
    if (counter_ == nextText_) {
      if (hooks_.progress) hooks_.progress(PercentText(counter_, total_));
      nextText_ = nextTextChange(counter_);
    }
    return true;
  }

  // The first counter after c whose rounded share differs from that of c.
  long long nextTextChange(long long c) const {
    if (total_ <= 0) return -1;
    const double shown = PercentValue(c, total_);
    const long long hundredths = std::llround(shown * 100);
    // The share reaches hundredths + 0.5 from here on (rounded up, or at the exact half to even).
    long long next = ((2 * hundredths + 1) * total_ + 19999) / 20000;
    if (next <= c) next = c + 1;
    while (PercentValue(next, total_) == shown) ++next;
    return next;
  }

  void keep(int q, int passes) {
    result_.rate = rateOf_[passes];
    std::string set;
    for (int l = 0; l < m_ - 1; ++l) set += std::to_string(cand_[prefix_[l]]) + ",";
    result_.set = set + std::to_string(cand_[q]);
    updateNeed();
  }

  // The fewest passing rows whose rate reaches the required rate and beats the best so far.
  void updateNeed() {
    need_ = win_.periods() + 1;
    for (int c = win_.periods(); c >= 1; --c) {
      if (rateOf_[c] >= required_ && rateOf_[c] > result_.rate)
        need_ = c;
      else
        break;
    }
  }

  const KillWindow& win_;
  const std::vector<int>& cand_;
  const int m_;
  const int words_;
  const bool noneAllowed_;
  const int r_;
  const KillSearchHooks& hooks_;
  const double required_;
  std::vector<double> rateOf_;
  std::vector<std::uint64_t> state_;
  std::vector<int> prefix_;
  long long total_ = 0, counter_ = 0, nextEvent_ = 0, nextText_ = 0;
  int eventPeriod_ = 2000;
  int need_ = 0;
  bool stopped_ = false;
  KillSearchResult result_;
};

}  // namespace

KillSearchResult SearchKillFormulas(const KillWindow& window, const std::vector<int>& candidates,
                                    int formulas, double requiredRate, int allowedErrors,
                                    const KillSearchHooks& hooks) {
  if (formulas < 1 || formulas > 4) return {};
  return Searcher(window, candidates, formulas, requiredRate, allowedErrors, hooks).run();
}

}  // namespace ssq
