// Round as user formulas reach it: the bare function over typical formula values, one formula text
// through the evaluator, and a back-test of Round formulas over stored draws.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "formulas/user_formula_backtest.h"
#include "platform/script/expression.h"
#include "platform/text/vb.h"
#include "support/stored_history.h"

namespace {

// Quotients and products of draw numbers at 0 to 4 decimals, as formulas write them.
void BM_RoundFormulaValues(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> number(1, 33), decimals(0, 4);
  std::vector<std::pair<double, int>> values;
  for (int i = 0; i < 4096; ++i) {
    const double a = number(random), b = number(random), c = number(random);
    values.emplace_back(i % 2 ? (a + b) / c : a * 1.15 + b / 7.0, decimals(random));
  }
  for (auto _ : state) {
    for (const auto& [x, d] : values) benchmark::DoNotOptimize(ssq::Round(x, d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_RoundFormulaValues)->Unit(benchmark::kMicrosecond);

void BM_EvaluateRoundFormula(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ssq::EvalExpression("Round((7+19+23)/6*1.15, 2) Mod 33"));
}
BENCHMARK(BM_EvaluateRoundFormula)->Unit(benchmark::kMicrosecond);

// Five Round formulas back-tested over 1000 stored draws.
void BM_BacktestRoundFormulas(benchmark::State& state) {
  const ssq::testing::StoredHistory history(1000, 3);
  const std::vector<std::string> formulas = {"Round(a1*1.15, 0)", "Round((a1+a2)/3, 1)*2",
                                             "Round(a3/7, 2)*10", "Round(a4*0.35+a5/9, 1)",
                                             "Round((a6-a1)/2.5, 0)"};
  const long long first = history.draws.front().kjqh, last = history.draws.back().kjqh;
  for (auto _ : state) {
    std::string report;
    if (!ssq::RunZdyFormulaTest(formulas, 1, 6, first, last, ssq::kZdyRed, report))
      state.SkipWithError("back-test refused");
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(BM_BacktestRoundFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
