// The cold/hot statistics over 3,000 stored draws: the newest 100 ranked over every draw before them
// ("全部"), and the interval table rebuilt whole.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "stats/cold_hot.h"
#include "stats/position_stats.h"
#include "support/stored_history.h"

namespace {

void BM_ColdHotAllOverLongHistory(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3000);
  const auto& draws = history.draws;
  const std::string start = std::to_string(draws[2900].kjqh), end = std::to_string(draws.back().kjqh);
  for (auto _ : state) {
    ssq::Grid g;
    std::string caption;
    if (!ssq::RunColdHot(start, end, "全部", g, caption)) throw std::runtime_error("run failed");
  }
}
BENCHMARK(BM_ColdHotAllOverLongHistory)->Unit(benchmark::kMillisecond);

void BM_RebuildIntervalTable(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3000);
  for (auto _ : state)
    if (!ssq::UpdateJiangeTable()) throw std::runtime_error("rebuild failed");
}
BENCHMARK(BM_RebuildIntervalTable)->Unit(benchmark::kMillisecond);

}  // namespace
