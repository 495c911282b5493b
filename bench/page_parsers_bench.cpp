// The page parsers of the web updates on a well-formed page beside pages built to make a backtracking
// parser take very long (a marker repeated where the sequence it starts never completes).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_procs.h"
#include "platform/web/http.h"
#include "stats/sales_update.h"
#include "support/crafted_pages.h"
#include "update/page_values.h"
#include "update/prize_update.h"

namespace {

using namespace ssq::testing;

void BM_ParsePrizePage(benchmark::State& state, const std::string& page) {
  const std::string bare = ssq::RemoveBlanks(page);
  for (auto _ : state) {
    ssq::PrizeData d;
    benchmark::DoNotOptimize(ssq::ParsePrizePage(bare, d));
  }
  state.SetBytesProcessed(static_cast<int64_t>(bare.size()) * state.iterations());
}
BENCHMARK_CAPTURE(BM_ParsePrizePage, wellFormed, PrizePage());
BENCHMARK_CAPTURE(BM_ParsePrizePage, levelRepeated1000, PrizeTablePage(Repeated("一等奖元/注", 1000)))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParsePrizePage, perBetRepeated2581, PrizeTablePage("一等奖" + Repeated("元/注", 2581)))
    ->Unit(benchmark::kMillisecond);

void BM_ParseSalePage(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    std::vector<ssq::SaleRow> rows;
    if (!ssq::ParseSalePage(page, rows)) throw std::runtime_error("no issue table");
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(page.size()) * state.iterations());
}
BENCHMARK_CAPTURE(BM_ParseSalePage, wellFormed10Rows, [] {
  std::vector<SalePageRow> rows{DrawnAtRanks("当前期：24011", {}, 4)};
  for (int i = 0; i < 9; ++i)
    rows.push_back(DrawnAtRanks(std::to_string(24010 - i), {3, 8, 15, 20, 27, 31}, i));
  return SalePage(rows);
}());
BENCHMARK_CAPTURE(BM_ParseSalePage, issueMarks10x200, SpreadMarkSaleRows(10, 200))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseSalePage, issueMarks1x271, SpreadMarkSalePage(271))->Unit(benchmark::kMillisecond);

// The charset of a page without one in its Content-Type: the scan of its <meta> tags.
void BM_DecodeHtmlCharsetScan(benchmark::State& state, const std::string& head) {
  const std::string body = head + "<p>双色球</p>";
  for (auto _ : state) benchmark::DoNotOptimize(ssq::DecodeHtml(body, "text/html"));
  state.SetBytesProcessed(static_cast<int64_t>(body.size()) * state.iterations());
}
BENCHMARK_CAPTURE(BM_DecodeHtmlCharsetScan, wellFormed64KiB,
                  "<html><head>" + Repeated("<meta name=\"keywords\" content=\"ssq\">", 1700) +
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeHtmlCharsetScan, openMeta64KiB, OpenMetaTags(4681))->Unit(benchmark::kMillisecond);

// An error's reason made fit for a message, from a text of many comments that never close.
void BM_ErrorReasonOpenComments(benchmark::State& state) {
  const std::string what = Repeated("<!--", 50000);
  for (auto _ : state) benchmark::DoNotOptimize(ssq::ErrorReason(what, 200));
}
BENCHMARK(BM_ErrorReasonOpenComments)->Unit(benchmark::kMillisecond);

}  // namespace
