// Follow statistics of every red in triples over a long history: 5,456 group columns by 3,700 draw rows,
// counted and written into the grid. Peak resident memory is reported beside the time: run this
// benchmark alone (--benchmark_filter=Follow) to read it for this run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <stdexcept>
#include <string>

#include "stats/follow_statistics.h"
#include "support/stored_history.h"

namespace {

std::string allReds() {
  std::string list;
  for (int n = 1; n <= 33; ++n) list += (n > 1 ? "," : "") + std::to_string(n);
  return list;
}

void BM_FollowAllRedsInTriples(benchmark::State& state) {
  const ssq::testing::StoredHistory history(3700);
  const auto& draws = history.draws;
  const std::string reds = allReds();
  for (auto _ : state) {
    ssq::Grid g;
    ssq::AnalyseFollow(g, draws.front().kjqh, draws.back().kjqh, reds, 2);
    if (g.rows() != 3700 + 3 || g.cols() != 5456 + 3) throw std::runtime_error("follow failed");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FollowAllRedsInTriples)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
