// The benchmarks run in the locale the environment names, as the program does, except for the decimal
// mark: Google Benchmark reads its flags (--benchmark_min_time=0.5) and prints its figures through the
// C library, which would then want and write "0,5". The core's numbers do not depend on it either way.
#include <benchmark/benchmark.h>

#include <clocale>

#include "support/process_locale.h"

int main(int argc, char** argv) {
  if (!ssq::testing::TakeLocaleFromEnvironment()) return 2;
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
