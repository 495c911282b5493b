// Runs over the whole stored history, at the supplied history's size (3,726 draws) and at the size a
// user reaches after decades (15,000): the time, and the longest stretch in which no events ran.
#include <benchmark/benchmark.h>

#include <string>

#include "formulas/formula_stats.h"
#include "learning/formula_hit_table.h"
#include "longest_stretch.h"
#include "stats/cold_hot.h"
#include "stats/follow_statistics.h"
#include "support/stored_history.h"

namespace {

constexpr int kSupplied = 3726;
constexpr int kDecades = 15000;

// Times each run of one stored history and reports the longest stretch of the last one.
template <class Run>
void measureRuns(benchmark::State& state, ssq::RecordingDesktop& desk, Run run) {
  ssq::bench::LongestStretch stretch(desk);
  for (auto _ : state) {
    stretch.start();
    const bool ok = run();
    stretch.stop();
    if (!ok) {
      state.SkipWithError("run failed");
      break;
    }
  }
  stretch.report(state);
}

std::string issueText(const ssq::testing::Draw& d) {
  return std::to_string(d.kjqh);
}

// 冷热 "全部" over every stored draw, its table write included.
void BM_ColdHotAllOverWholeHistory(benchmark::State& state) {
  ssq::testing::StoredHistory history(static_cast<int>(state.range(0)));
  const std::string start = issueText(history.draws.front()), end = issueText(history.draws.back());
  ssq::Grid g;  // kept from run to run, as a window keeps its grid
  measureRuns(state, history.desk, [&] {
    std::string caption;
    return ssq::RunColdHot(start, end, ssq::kColdHotAll, g, caption) &&
           g.rows() == static_cast<int>(history.draws.size()) + 3;
  });
}
BENCHMARK(BM_ColdHotAllOverWholeHistory)
    ->Arg(kSupplied)
    ->Arg(7500)
    ->Arg(kDecades)
    ->Unit(benchmark::kMillisecond);

// 统计公式 with the hit table up to date and numbered: the check, the numbering, the read, 130 passes.
void BM_FormulaStatsOverWholeHistory(benchmark::State& state) {
  ssq::testing::StoredHistory history(static_cast<int>(state.range(0)));
  const std::string end = issueText(history.draws.back());
  if (!ssq::RunFormulaStats(end, ">=", "1").ok) state.SkipWithError("first run failed");
  measureRuns(state, history.desk, [&] { return ssq::RunFormulaStats(end, ">=", "1").ok; });
}
BENCHMARK(BM_FormulaStatsOverWholeHistory)->Arg(kSupplied)->Arg(kDecades)->Unit(benchmark::kMillisecond);

// Follow statistics of every red in triples over every stored draw.
void BM_FollowAllRedsInTriplesOverWholeHistory(benchmark::State& state) {
  ssq::testing::StoredHistory history(static_cast<int>(state.range(0)));
  std::string reds;
  for (int n = 1; n <= 33; ++n) reds += (n > 1 ? "," : "") + std::to_string(n);
  ssq::Grid g;  // kept from run to run, as a window keeps its grid
  measureRuns(state, history.desk, [&] {
    ssq::AnalyseFollow(g, history.draws.front().kjqh, history.draws.back().kjqh, reds, 2);
    return g.rows() == static_cast<int>(history.draws.size()) + 3 && g.cols() == 5456 + 3;
  });
}
BENCHMARK(BM_FollowAllRedsInTriplesOverWholeHistory)
    ->Arg(kSupplied)
    ->Arg(kDecades)
    ->Unit(benchmark::kMillisecond);

// The hit table's check before each kill learning and each 统计公式, with nothing to add.
void BM_HitTableCheckWhenUpToDate(benchmark::State& state) {
  ssq::testing::StoredHistory history(static_cast<int>(state.range(0)));
  if (!ssq::UpdateBMHZ()) state.SkipWithError("first fill failed");
  for (auto _ : state)
    if (!ssq::UpdateBMHZ()) state.SkipWithError("check failed");
}
BENCHMARK(BM_HitTableCheckWhenUpToDate)->Arg(kSupplied)->Arg(kDecades)->Unit(benchmark::kMicrosecond);

}  // namespace
