// Kill learning at its largest: every combination of four of the 130 formulas over 100 periods.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "formulas/formula_stats.h"
#include "learning/formula_hit_table.h"
#include "learning/kill_learning.h"
#include "learning/kill_search.h"
#include "learning/kill_settings.h"
#include "longest_stretch.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace {

std::vector<std::array<int, ssq::kKillFormulas>> windowOfGeneratedDraws(int periods) {
  auto draws = ssq::testing::GenerateDraws(periods + 10, 11);
  std::vector<std::array<int, ssq::kKillFormulas>> rows;
  for (int t = static_cast<int>(draws.size()) - 1; t >= 10; --t) {
    std::vector<std::string> previous;
    for (int x = 1; x <= 10; ++x) previous.push_back(draws[t - x].kjhm());
    rows.push_back(ssq::FormulaValues(draws[t].kjhm(), previous));
  }
  return rows;
}

// The search alone, with progress texts and events as a run has them.
void BM_SearchFourFormulasOverHundredPeriods(benchmark::State& state) {
  ssq::RecordingDesktop desk;
  const ssq::KillWindow window(windowOfGeneratedDraws(100));
  std::vector<int> candidates(ssq::kKillFormulas);
  for (int k = 0; k < ssq::kKillFormulas; ++k) candidates[k] = k;
  const int allowed = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto r = ssq::SearchKillFormulas(window, candidates, 4, 10, allowed,
                                     {[](const std::string& t) { benchmark::DoNotOptimize(t.data()); }, {}});
    if (r.combinations != 11358880) state.SkipWithError("search incomplete");
    benchmark::DoNotOptimize(r.set.data());
  }
  state.counters["combinations/s"] =
      benchmark::Counter(11358880.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchFourFormulasOverHundredPeriods)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A whole run: hit table already filled, window read, search, set and record written.
void BM_RunFourFormulasOverHundredPeriods(benchmark::State& state) {
  ssq::testing::TempDatabase db;
  ssq::RecordingDesktop desk;
  auto draws = ssq::testing::GenerateDraws(300, 7);
  ssq::testing::InsertDraws(draws);
  db.exec("update vqs set xxqs=100,dmgs=3,rc=2,setRate=10 where itype=1");  // the supplied row
  ssq::UpdateBMHZ();
  ssq::KillLearnSettings settings;
  if (!ssq::ReadKillLearnSettings(settings) || settings.periods != 100)
    return state.SkipWithError("the kill-learning settings are not stored");
  const std::string end = std::to_string(draws.back().kjqh);
  for (auto _ : state) {
    auto run = ssq::RunKillLearning(end);
    if (!run.ok()) state.SkipWithError("learning failed");
  }
}
BENCHMARK(BM_RunFourFormulasOverHundredPeriods)->Unit(benchmark::kMillisecond);

// The first fill of the hit table for 2000 stored draws.
void BM_FirstFillOfTheHitTable(benchmark::State& state) {
  ssq::RecordingDesktop desk;
  auto draws = ssq::testing::GenerateDraws(2000, 3);
  for (auto _ : state) {
    state.PauseTiming();
    ssq::testing::TempDatabase db;
    ssq::testing::InsertDraws(draws);
    state.ResumeTiming();
    if (!ssq::UpdateBMHZ()) state.SkipWithError("update failed");
  }
}
BENCHMARK(BM_FirstFillOfTheHitTable)->Unit(benchmark::kMillisecond);

// A first run over a full history of as many draws as the argument (the supplied 3,726, or the 15,000 of
// decades), with the longest stretch in which no events ran (from the start to the first, between two,
// from the last to the end) and its share of the whole.
template <class Run>
void measureLongestStretch(benchmark::State& state, Run run) {
  ssq::RecordingDesktop desk;
  ssq::bench::LongestStretch stretch(desk);
  auto draws = ssq::testing::GenerateDraws(static_cast<int>(state.range(0)), 3);
  const std::string end = std::to_string(draws.back().kjqh);
  for (auto _ : state) {
    state.PauseTiming();
    ssq::testing::TempDatabase db;
    ssq::testing::InsertDraws(draws);
    state.ResumeTiming();
    stretch.start();
    if (!run(end)) state.SkipWithError("run failed");
    stretch.stop();
  }
  stretch.report(state);
}

void BM_FirstFillOfTheHitTableLongestStretch(benchmark::State& state) {
  measureLongestStretch(state, [](const std::string&) { return ssq::UpdateBMHZ(); });
}
BENCHMARK(BM_FirstFillOfTheHitTableLongestStretch)->Arg(3726)->Unit(benchmark::kMillisecond);

// The first formula statistics: the hit table filled, numbered and counted.
void BM_FirstFormulaStatsLongestStretch(benchmark::State& state) {
  measureLongestStretch(state,
                        [](const std::string& end) { return ssq::RunFormulaStats(end, ">=", "1", {}).ok; });
}
BENCHMARK(BM_FirstFormulaStatsLongestStretch)->Arg(3726)->Arg(15000)->Unit(benchmark::kMillisecond);

}  // namespace
