// Filling the chart grids over every stored draw: the trend grid from a chart already computed (grid
// writes alone) and the whole tail-digit run, which makes each count cell current to shade it.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "charts/tail_chart.h"
#include "charts/trend_chart.h"
#include "support/stored_history.h"

namespace {

void BM_FillTrendGrid(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3500);
  const auto& draws = history.draws;
  ssq::TrendChart chart;
  if (!ssq::LoadTrendChart(std::to_string(draws.front().kjqh), std::to_string(draws.back().kjqh), 0, chart))
    throw std::runtime_error("chart failed");
  for (auto _ : state) {
    ssq::Grid g;
    benchmark::DoNotOptimize(ssq::FillTrendGrid(chart, g));
  }
}
BENCHMARK(BM_FillTrendGrid)->Unit(benchmark::kMillisecond);

void BM_TailChartRun(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3500);
  const auto& draws = history.draws;
  for (auto _ : state) {
    ssq::Grid g;
    if (!ssq::ShowTailTrend(draws.front().kjqh, draws.back().kjqh, g)) throw std::runtime_error("run failed");
  }
}
BENCHMARK(BM_TailChartRun)->Unit(benchmark::kMillisecond);

}  // namespace
