// Loading the whole draw history into an empty database from a results site served from memory, 20 draws a
// page. compressed=1 lets the loopback server compress each page (brotli), which then costs more than the
// update itself. And the longest stretch without events while a page is awaited.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "longest_stretch.h"
#include "platform/web/http.h"
#include "support/draw_generator.h"
#include "support/lottery_site.h"
#include "support/temp_database.h"
#include "update/draw_update.h"

namespace {

void BM_UpdateKjDataIntoEmptyDatabase(benchmark::State& state) {
  const int draws = static_cast<int>(state.range(0));
  ssq::testing::LotterySite site;
  site.serveResults(ssq::testing::GenerateDraws(draws), 20);
  site.setCompressible(state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<ssq::testing::TempDatabase>();
    site.useForAllHosts();
    ssq::RecordingDesktop desk;
    state.ResumeTiming();
    ssq::UpdateResult r = ssq::UpdateKjData();
    state.PauseTiming();
    if (r.added != draws) throw std::runtime_error("update failed: " + desk.texts().back());
    db.reset();
    state.ResumeTiming();
  }
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(draws) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateKjDataIntoEmptyDatabase)
    ->ArgNames({"draws", "compressed"})
    ->Args({3500, 0})
    ->Args({3500, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The site holds the page for 2 s before it answers: longest_ms is the longest stretch in which no
// events ran while the page was awaited.
void BM_PageHeldTwoSecondsLongestStretch(benchmark::State& state) {
  ssq::testing::LotterySite site;
  const std::string target = ssq::testing::ListPath(1);
  site.serve(target, ssq::testing::ListPage({}));
  site.hold(target, std::chrono::seconds(2));
  ssq::RecordingDesktop desk;
  ssq::bench::LongestStretch stretch(desk);
  for (auto _ : state) {
    stretch.start();
    const ssq::WebPage page = ssq::GetHtml(site.host() + target);
    stretch.stop();
    if (!page.ok()) state.SkipWithError("the held page was not read");
  }
  stretch.report(state);
}
BENCHMARK(BM_PageHeldTwoSecondsLongestStretch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
