/*
 * Checks the kill-formula search against plain reference searches built from the same window rows,
 * for sets of one to four formulas, along with its ties, rounding, pass rule, progress texts,
 * event pumping and stopping. Each case builds WindowRows holding a drawn count per row and
 * formula, wraps them in a KillWindow, and compares the set, rate and combination count from
 * SearchKillFormulas with PlainSearch or PlainSearchFour. A RecordingDesktop stays alive during
 * each search so its event pumps can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kill_learning_fixture.h"
#include "learning/kill_search.h"
#include "platform/desktop/recording_desktop.h"

namespace ssq {
namespace {

using namespace testing;

// Lists the candidates 0 to kKillFormulas-1 in ascending order. With this list the tests expect
// C(130, k) combinations, for example 8385 for pairs.
std::vector<int> allFormulas() {
  std::vector<int> v(kKillFormulas);
  for (int k = 0; k < kKillFormulas; ++k) v[k] = k;
  return v;
}

// formulas is the set size and periods the number of window rows. sparse picks SparseWindow over
// DrawnWindow. required is the percent a set must reach, and allowed is the number of wrong kills
// a row may have. A negative allowed lets no row pass.
struct SearchCase {
  int formulas;
  int periods;
  bool sparse;
  std::uint32_t seed;
  double required;
  int allowed;
};

WindowRows windowOf(const SearchCase& c) {
  return c.sparse ? SparseWindow(c.periods, c.seed) : DrawnWindow(c.periods, c.seed);
}

// Each case must also enumerate exactly C(130, k) combinations and finish unstopped. An early exit
// in the fast search would therefore fail here even when the set and rate agree.
TEST(SearchKillFormulas, OneTwoAndThreeFormulasMatchThePlainSearch) {
  const SearchCase cases[] = {
      {1, 5, false, 1, 0, 0},   {1, 20, false, 2, 100, 0},  // nothing reaches 100
      {1, 70, true, 3, 50, 1},  {1, 9, true, 4, 10, -1},    // no wrong kill count passes
      {2, 13, false, 5, 10, 0}, {2, 64, true, 6, 30, 1},    {2, 65, false, 7, 0, 2},
      {2, 7, true, 8, 100, 0},  {2, 32, false, 9, 9.38, 1},  // a rounded half as the required rate
      {3, 9, true, 10, 40, 1},  {3, 12, false, 11, 0, 3},   {3, 66, true, 12, 20, 2},
  };
  RecordingDesktop desk;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.formulas << " formulas, " << c.periods << " periods, seed "
                                      << c.seed << ", rate " << c.required << ", allowed " << c.allowed);
    const WindowRows rows = windowOf(c);
    PlainResult plain = PlainSearch(rows, c.formulas, c.required, c.allowed);
    KillSearchResult fast =
        SearchKillFormulas(KillWindow(rows), allFormulas(), c.formulas, c.required, c.allowed);
    EXPECT_EQ(fast.set, plain.set);
    EXPECT_EQ(fast.rate, plain.rate);
    EXPECT_EQ(fast.combinations, static_cast<long long>(CombinCount(130, c.formulas).value()));
    EXPECT_FALSE(fast.stopped);
  }
}

// Four-formula sets are checked against PlainSearchFour on two candidate lists: every fifth index
// from 2, and indices 0 to 29. This covers a candidate list that is not contiguous as well as one
// that is.
TEST(SearchKillFormulas, FourFormulasMatchThePlainSearchOnASubset) {
  const SearchCase cases[] = {
      {4, 8, true, 21, 50, 0},  {4, 100, true, 22, 30, 1}, {4, 130, false, 23, 0, 4},
      {4, 64, true, 24, 10, 2}, {4, 6, false, 25, 0, 3},
  };
  std::vector<int> everyFifth, firstThirty(30);
  for (int k = 2; k < kKillFormulas; k += 5) everyFifth.push_back(k);
  for (int k = 0; k < 30; ++k) firstThirty[k] = k;
  RecordingDesktop desk;
  for (const auto& c : cases)
    for (const auto* cand : {&everyFifth, &firstThirty}) {
      SCOPED_TRACE(::testing::Message()
                   << c.periods << " periods, seed " << c.seed << ", " << cand->size() << " candidates");
      const WindowRows rows = windowOf(c);
      PlainResult plain = PlainSearchFour(rows, *cand, c.required, c.allowed);
      KillSearchResult fast = SearchKillFormulas(KillWindow(rows), *cand, 4, c.required, c.allowed);
      EXPECT_EQ(fast.set, plain.set);
      EXPECT_EQ(fast.rate, plain.rate);
    }
}

// Formulas 7 and 40 tie at 3 of 32 rows, and 7 wins because it comes first in candidate order.
// 9.375 rounds up to 9.38 and 3.125 rounds down to 3.12, each to its even neighbour. Raising their
// passing rows to 2 and 3 drawn makes both fail with allowed 0, which leaves only 90's single row;
// its rate exactly meets a required 3.12.
TEST(SearchKillFormulas, TiesKeepTheFirstCombinationAndRatesRoundHalfToEven) {
  // 32 periods: formulas 40 and 7 pass three rows (9.375 -> 9.38), formula 90 one row (3.125 -> 3.12).
  WindowRows rows(32);
  for (auto& row : rows) row.fill(1);
  for (int w : {0, 5, 31}) rows[w][40] = 0;
  for (int w : {1, 2, 3}) rows[w][7] = 0;
  rows[4][90] = 0;
  KillWindow window(rows);
  auto best = SearchKillFormulas(window, allFormulas(), 1, 0, 0);
  EXPECT_EQ(best.set, "7");
  EXPECT_EQ(best.rate, 9.38);
  // A required rate above 9.38 leaves nothing; 3.12 is reached by 90 alone when 7 and 40 fail more.
  EXPECT_EQ(SearchKillFormulas(window, allFormulas(), 1, 9.39, 0).set, "");
  for (int w : {1, 2, 3}) rows[w][7] = 2;
  for (int w : {0, 5, 31}) rows[w][40] = 3;
  auto low = SearchKillFormulas(KillWindow(rows), allFormulas(), 1, 3.12, 0);
  EXPECT_EQ(low.set, "90");
  EXPECT_EQ(low.rate, 3.12);
}

// In these cases a row's wrong kills are the formulas with exactly one drawn number. A formula
// with two drawn keeps the row from passing even at allowance 2, and -1 passes nothing. In the
// search every other formula has 2 drawn in every row, so only {3,9} can pass, at 2 of 4 rows,
// which is 50.
TEST(SearchKillFormulas, PairPassRuleCountsEachFormulaWithOneDrawn) {
  // Row 0: 3 has one drawn, 9 none. Row 1: both one. Row 2: 9 has two. Row 3: none.
  WindowRows rows(4);
  for (auto& row : rows) row.fill(2);
  rows[0][3] = 1, rows[0][9] = 0;
  rows[1][3] = 1, rows[1][9] = 1;
  rows[2][3] = 0, rows[2][9] = 2;
  rows[3][3] = 0, rows[3][9] = 0;
  KillWindow window(rows);
  const int pair[] = {3, 9};
  EXPECT_EQ(window.passCount(pair, 2, 0), 1);  // row 3
  EXPECT_EQ(window.passCount(pair, 2, 1), 2);  // rows 0 and 3
  EXPECT_EQ(window.passCount(pair, 2, 2), 3);  // rows 0, 1, 3; row 2 never
  EXPECT_EQ(window.passCount(pair, 2, -1), 0);
  auto best = SearchKillFormulas(window, allFormulas(), 2, 0, 1);
  EXPECT_EQ(best.set, "3,9");
  EXPECT_EQ(best.rate, 50);
}

// Builds the expected progress sequence: PercentText of each index from `from` to `to` over total,
// with consecutive repeats dropped. For example, 0 to 2 over 130 gives 0, 0.77, 1.54.
std::vector<std::string> distinctTexts(long long from, long long to, long long total) {
  std::vector<std::string> texts;
  for (long long i = from; i <= to; ++i) {
    std::string t = PercentText(i, total);
    if (texts.empty() || texts.back() != t) texts.push_back(t);
  }
  return texts;
}

// For one to three formulas, progress is computed from the zero-based combination index, so the
// last text is for total-1. Events are pumped at index 0 and at each 2000th index after it. So 130
// gives 1 pump, 8385 gives 5 (0, 2000, ..., 8000), and 357760 gives 179.
TEST(SearchKillFormulas, ProgressAndEventsFollowTheCombinationCount) {
  const WindowRows rows = SparseWindow(20, 31);
  KillWindow window(rows);
  struct Cadence {
    int formulas;
    long long total;
    long long first;
    int pumps;
  };
  for (auto c : {Cadence{1, 130, 0, 1}, Cadence{2, 8385, 0, 5}, Cadence{3, 357760, 0, 179}}) {
    RecordingDesktop desk;
    std::vector<std::string> texts;
    // The callback pair is a progress-text sink and a stop query, and the stop query is left empty
    // here.
    auto r = SearchKillFormulas(window, allFormulas(), c.formulas, 0, 1,
                                {[&](const std::string& t) { texts.push_back(t); }, {}});
    EXPECT_EQ(r.combinations, c.total);
    EXPECT_EQ(desk.eventPumps, c.pumps) << c.formulas;
    EXPECT_EQ(texts, distinctTexts(c.first, c.total - 1, c.total)) << c.formulas;
  }
  EXPECT_EQ(distinctTexts(0, 2, 130), (std::vector<std::string>{"0", "0.77", "1.54"}));
}

// With four formulas the count starts at one. Texts run from PercentText(1, total), which shows 0,
// up to 100 at the last combination, giving 10001 distinct hundredths. Pumps fall on multiples of
// 5000: 11358880 / 5000 = 2271 after flooring.
TEST(SearchKillFormulas, FourFormulasCountFromOneAndLetEventsRunEvery5000) {
  RecordingDesktop desk;
  std::vector<std::string> texts;
  auto r = SearchKillFormulas(KillWindow(SparseWindow(100, 41)), allFormulas(), 4, 0, 2,
                              {[&](const std::string& t) { texts.push_back(t); }, {}});
  EXPECT_EQ(r.combinations, 11358880);
  EXPECT_EQ(desk.eventPumps, 11358880 / 5000);
  ASSERT_EQ(texts.size(), 10001u);  // every hundredth from 0 to 100
  EXPECT_EQ(texts.front(), "0");
  EXPECT_EQ(texts[1], "0.01");
  EXPECT_EQ(texts.back(), "100");
  EXPECT_FALSE(r.set.empty());
}

// The stop query is asked at each pump. The first pump is at index 0 and the second at index 2000,
// where the query returns true. The search then reports stopped, leaves the set empty and reports
// 2000 combinations.
TEST(SearchKillFormulas, AStopAtAnEventEndsWithoutAResult) {
  RecordingDesktop desk;
  int asked = 0;
  auto r = SearchKillFormulas(KillWindow(SparseWindow(10, 51)), allFormulas(), 2, 0, 2,
                              {{}, [&] { return ++asked == 2; }});
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.set, "");
  EXPECT_EQ(r.combinations, 2000);
}

}  // namespace
}  // namespace ssq
