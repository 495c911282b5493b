// The benchmarks run in the locale the environment names, as the program does.
#include <benchmark/benchmark.h>

#include "support/process_locale.h"

int main(int argc, char** argv) {
  if (!ssq::testing::TakeLocaleFromEnvironment()) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
