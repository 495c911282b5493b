// The smallest save: one row stored on its own, where the work of each commit weighs most.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "data/database.h"
#include "support/temp_database.h"

namespace {

void BM_SaveOneRow(benchmark::State& state) {
  ssq::testing::TempDatabase db;
  long long n = 0;
  for (auto _ : state) {
    std::string err;
    if (ssq::ExecuteSql("insert or replace into gsjs(gsname,gstext) values('dm',?)", err, {++n}) != 1)
      throw std::runtime_error(err);
  }
}
BENCHMARK(BM_SaveOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
