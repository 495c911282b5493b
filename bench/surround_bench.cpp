// The red surround: one window of 16 draws, and a whole run over a range of stored draws.
#include <benchmark/benchmark.h>

#include "formulas/red_surround.h"
#include "formulas/red_surround_reference.h"
#include "support/stored_history.h"

namespace {

void BM_RedSurroundOneWindow(benchmark::State& state) {
  auto draws = ssq::testing::GenerateDraws(16, 21);
  std::array<ssq::RedMask, ssq::kSurroundWindow> window{};
  for (int k = 0; k < ssq::kSurroundWindow; ++k) window[k] = ssq::RedMaskOf(draws[k].kjhm());
  for (auto _ : state) benchmark::DoNotOptimize(ssq::RedSurroundNumbers(window));
}
BENCHMARK(BM_RedSurroundOneWindow)->Unit(benchmark::kMicrosecond);

// The same window the plain way: draw texts, one regular expression per absence test.
void BM_RedSurroundOneWindowPlain(benchmark::State& state) {
  auto draws = ssq::testing::GenerateDraws(16, 21);
  std::vector<std::string> window;
  for (const auto& d : draws) window.push_back(d.kjhm());
  for (auto _ : state) benchmark::DoNotOptimize(ssq::testing::PlainRedSurround(window));
}
BENCHMARK(BM_RedSurroundOneWindowPlain)->Unit(benchmark::kMicrosecond);

// A run over 1000 stored draws with progress texts and events as the window has them.
void BM_RedSurroundRunOverThousandDraws(benchmark::State& state) {
  const ssq::testing::StoredHistory history(1016, 5);
  const auto& draws = history.draws;
  const std::string start = std::to_string(draws[16].kjqh), end = std::to_string(draws.back().kjqh);
  for (auto _ : state) {
    auto r = ssq::RunRedSurround(start, end, [](const std::string& p) {
      benchmark::DoNotOptimize(p.data());
      return true;
    });
    if (!r.ok || r.rows.size() != 1000) state.SkipWithError("run incomplete");
  }
}
BENCHMARK(BM_RedSurroundRunOverThousandDraws)->Unit(benchmark::kMillisecond);

}  // namespace
