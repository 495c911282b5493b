// Banker learning at its largest: five bankers over 100 periods, trate written.
#include <benchmark/benchmark.h>

#include "learning/banker_learning.h"
#include "support/draw_generator.h"
#include "support/learning_tables.h"
#include "support/temp_database.h"

namespace {

void BM_LearnFiveBankersOverHundredPeriods(benchmark::State& state) {
  ssq::testing::TempDatabase db;
  ssq::RecordingDesktop desk;
  auto draws = ssq::testing::GenerateDraws(300, 7);
  ssq::testing::InsertDraws(draws);
  ssq::testing::SetBankerSettings(100, 5);
  const std::string end = std::to_string(draws.back().kjqh);
  int kept = 0;
  for (auto _ : state) {
    auto run =
        ssq::LearnBankerFormulas(end, [](const std::string& p) { benchmark::DoNotOptimize(p.data()); });
    if (!run.ok) state.SkipWithError("learning failed");
    kept = run.kept;
  }
  state.counters["kept"] = kept;
}
BENCHMARK(BM_LearnFiveBankersOverHundredPeriods)->Unit(benchmark::kMillisecond);

// The same run where every set is kept, so the write of trate is at its heaviest.
void BM_LearnFiveBankersAllKept(benchmark::State& state) {
  ssq::testing::TempDatabase db;
  ssq::RecordingDesktop desk;
  auto draws = ssq::testing::GenerateDraws(300, 7);
  for (auto& d : draws) d.reds = {1, 2, 3, 4, 5, 6};
  ssq::testing::InsertDraws(draws);
  ssq::testing::SetBankerSettings(100, 5);
  const std::string end = std::to_string(draws.back().kjqh);
  for (auto _ : state) {
    auto run = ssq::LearnBankerFormulas(end);
    if (!run.ok || run.kept != 33649) state.SkipWithError("learning failed");
  }
}
BENCHMARK(BM_LearnFiveBankersAllKept)->Unit(benchmark::kMillisecond);

}  // namespace
