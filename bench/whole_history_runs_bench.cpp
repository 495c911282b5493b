// Runs over every stored draw at 3,726 and 15,000 draws: the time, and the longest stretch in which no
// events ran with its share of the run. The trend chart and the tail-digit chart as their buttons run them,
// the interval table rebuilt whole, alone and as its window runs it, the sum table filled from empty,
// and the position table filled from empty, alone and as the number-segment chart runs it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charts/combination_position.h"
#include "charts/segment_chart.h"
#include "charts/tail_chart.h"
#include "charts/trend_chart.h"
#include "longest_stretch.h"
#include "stats/position_stats.h"
#include "support/stored_history.h"

namespace {

using Draws = std::vector<ssq::testing::Draw>;

// prepare runs untimed before each run, to put back what a run leaves changed.
template <class Prepare, class Run>
void measure(benchmark::State& state, Prepare prepare, Run run) {
  ssq::testing::StoredHistory history(static_cast<int>(state.range(0)));
  ssq::bench::LongestStretch stretch(history.desk);
  for (auto _ : state) {
    state.PauseTiming();
    prepare(history.db);
    state.ResumeTiming();
    stretch.start();
    if (!run(history.draws)) state.SkipWithError("run failed");
    stretch.stop();
  }
  stretch.report(state);
}

void nothing(ssq::testing::TempDatabase&) {}

void BM_TrendChartWholeHistory(benchmark::State& state) {
  measure(state, nothing, [](const Draws& d) {
    ssq::Grid g;
    std::string caption, presel;
    return ssq::FillTrendChart(std::to_string(d.front().kjqh), std::to_string(d.back().kjqh), 0, g, caption,
                               presel);
  });
}
BENCHMARK(BM_TrendChartWholeHistory)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TailChartWholeHistory(benchmark::State& state) {
  measure(state, nothing, [](const Draws& d) {
    ssq::Grid g;
    return ssq::ShowTailTrend(d.front().kjqh, d.back().kjqh, g);
  });
}
BENCHMARK(BM_TailChartWholeHistory)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IntervalTableRebuild(benchmark::State& state) {
  measure(state, nothing, [](const Draws&) { return ssq::UpdateJiangeTable(); });
}
BENCHMARK(BM_IntervalTableRebuild)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The query button over every draw while the table lacks the newest one: rebuilt, then shown.
void BM_IntervalGridWholeHistoryAfterRebuild(benchmark::State& state) {
  measure(
      state, [](ssq::testing::TempDatabase& db) { db.exec("Delete from jiangeTongji"); },
      [](const Draws& d) {
        ssq::Grid g;
        return ssq::ShowJiangeGrid(g, d.front().kjqh, d.back().kjqh);
      });
}
BENCHMARK(BM_IntervalGridWholeHistoryAfterRebuild)
    ->Arg(3726)
    ->Arg(15000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PositionTableFirstFill(benchmark::State& state) {
  measure(
      state, [](ssq::testing::TempDatabase& db) { db.exec("Delete from hm1107568"); },
      [](const Draws&) { return ssq::UpdateWeizhiTable(); });
}
BENCHMARK(BM_PositionTableFirstFill)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sum table filled from empty, as the sum statistics window's first query fills it.
void BM_SumTableFirstFill(benchmark::State& state) {
  measure(
      state, [](ssq::testing::TempDatabase& db) { db.exec("Delete from hezitj"); },
      [](const Draws&) { return ssq::UpdateHeziTable(); });
}
BENCHMARK(BM_SumTableFirstFill)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analysis button over every draw on an empty position table: filled, then charted.
void BM_SegmentChartWholeHistoryFirstFill(benchmark::State& state) {
  measure(
      state, [](ssq::testing::TempDatabase& db) { db.exec("Delete from hm1107568"); },
      [](const Draws& d) {
        ssq::Grid g;
        return ssq::ShowWeizhiGrid(g, d.front().kjqh, d.back().kjqh);
      });
}
BENCHMARK(BM_SegmentChartWholeHistoryFirstFill)
    ->Arg(3726)
    ->Arg(15000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
