// The benchmarks run in the locale the environment names, as the program does, except for the decimal
// mark: Google Benchmark reads its flags (--benchmark_min_time=0.5) and prints its figures through the
// C library, which would then want and write "0,5". The core's numbers do not depend on it either way.
// A benchmark that stops with an error fails the run, so CI notices it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <vector>

#include "support/process_locale.h"

namespace {

// The console report, noting every benchmark that stopped with an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++errors;
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (!ssq::testing::TakeLocaleFromEnvironment()) return 2;
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorNotingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.errors > 0) {
    std::fprintf(stderr, "ssq_bench: %d benchmark(s) stopped with an error\n", reporter.errors);
    return 1;
  }
  return 0;
}
