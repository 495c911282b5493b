// The number-segment chart over a long history whose position table is already up to date: the
// newest 50 draws, as the window opens, and every stored draw.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "charts/combination_position.h"
#include "charts/segment_chart.h"
#include "support/stored_history.h"

namespace {

void BM_SegmentChart(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3500);
  const auto& draws = history.draws;
  if (!ssq::UpdateWeizhiTable()) throw std::runtime_error("update failed");
  const auto first = draws[draws.size() - static_cast<std::size_t>(state.range(0))].kjqh;
  for (auto _ : state) {
    ssq::Grid g;
    if (!ssq::ShowWeizhiGrid(g, first, draws.back().kjqh)) throw std::runtime_error("chart failed");
  }
}
BENCHMARK(BM_SegmentChart)->Arg(50)->Arg(3500)->Unit(benchmark::kMillisecond);

}  // namespace
