// Ranking red combinations among all 1,107,568: arithmetic rank of numbers and of draw texts, the
// text-comparing search it replaces (one late combination), and a first fill of hm1107568.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/combination_position.h"
#include "data/database.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace {

std::vector<ssq::testing::Draw> draws(int n) {
  return ssq::testing::GenerateDraws(n, 7);
}

void BM_CombinationRank(benchmark::State& state) {
  const auto ds = draws(4096);
  std::size_t i = 0;
  // The mask wraps i through 0 to 4095 without a branch, since 4096 is a power of two; at i = 4096
  // it reads ds[0] again.
  for (auto _ : state) benchmark::DoNotOptimize(ssq::CombinationRank(ds[i++ & 4095].reds));
}
BENCHMARK(BM_CombinationRank);

void BM_GetCombPosition(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const auto& d : draws(4096)) texts.push_back(d.kjhm());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ssq::GetCombPosition(texts[i++ & 4095]));
}
BENCHMARK(BM_GetCombPosition);

// The search of six nested loops comparing texts, for the last combination.
int plainSearch(const std::string& target) {
  // Counting starts at 1, so the first combination 01,02,03,04,05,06 gets rank 1.
  int counter = 1;
  // Eighteen bytes: seventeen characters of text plus the terminating zero. Slot k fills bytes 3k
  // and 3k+1 and leaves the comma at 3k+2 in place.
  char buf[18] = "00,00,00,00,00,00";
  auto put = [&](int slot, int v) {
    buf[slot * 3] = static_cast<char>('0' + v / 10);
    buf[slot * 3 + 1] = static_cast<char>('0' + v % 10);
  };
  for (int a = 1; a <= 33; ++a)
    for (int b = a + 1; b <= 33; ++b)
      for (int c = b + 1; c <= 33; ++c)
        for (int d = c + 1; d <= 33; ++d)
          for (int e = d + 1; e <= 33; ++e)
            for (int f = e + 1; f <= 33; ++f) {
              // For example, f = 33 writes '3' and '3' into bytes 15 and 16.
              put(0, a), put(1, b), put(2, c), put(3, d), put(4, e), put(5, f);
              if (target == buf) return counter;
              ++counter;
            }
  // A target that is not six ascending two-digit reds joined by commas is never matched and gets
  // 0.
  return 0;
}

void BM_PlainTextSearchLast(benchmark::State& state) {
  // The last combination is matched only after all 1,107,568 texts have been built and compared.
  for (auto _ : state) benchmark::DoNotOptimize(plainSearch("28,29,30,31,32,33"));
}
BENCHMARK(BM_PlainTextSearchLast)->Unit(benchmark::kMillisecond);

void BM_UpdateWeizhiTableFirstFill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto ds = ssq::testing::GenerateDraws(n);
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh database each pass means every update is a first fill. It is held in a unique_ptr so
    // it can be destroyed while timing is paused.
    auto db = std::make_unique<ssq::testing::TempDatabase>();
    ssq::RecordingDesktop desk;
    ssq::testing::InsertDraws(ds);
    state.ResumeTiming();
    if (!ssq::UpdateWeizhiTable()) throw std::runtime_error("update failed");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  // kIsRate divides the total draws by the elapsed time, which is wall-clock time here because of
  // UseRealTime.
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateWeizhiTableFirstFill)->Arg(3500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
