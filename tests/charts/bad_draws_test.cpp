// Every chart against every stored draw that cannot be read: a chart that uses the broken part refuses
// with one message naming the issue and keeps what it showed and stored; any other chart runs as on
// good data.
#include "support/bad_draws.h"

#include <gtest/gtest.h>

#include <functional>

#include "charts/combination_position.h"
#include "charts/consecutive_chart.h"
#include "charts/segment_chart.h"
#include "charts/tail_chart.h"
#include "charts/tail_rowcol_chart.h"
#include "charts/trend_chart.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::BadDraw;

// Twenty draws with ball-out orders; the first four already have their positions stored. The charts
// cover draws 2 to 17, and draw 10 is the one made bad.
const std::vector<testing::Draw>& history() {
  static const auto draws = testing::GenerateDraws(20, 3);
  return draws;
}
const long long kStart = history()[2].kjqh, kEnd = history()[17].kjqh;
const int kBad = history()[10].kjqh;

void storeHistory() {
  const auto& draws = history();
  testing::InsertDraws({draws.begin(), draws.begin() + 4});
  ASSERT_TRUE(UpdateWeizhiTable());
  testing::InsertDraws({draws.begin() + 4, draws.end()});
  for (const auto& d : draws) testing::GiveBallOrder(d.kjqh);
}

// Stores the bad draw's good values again.
void mendBadDraw() {
  const testing::Draw& d = history()[10];
  Params p{d.kjhm()};
  for (int r : d.reds) p.emplace_back(r);
  p.emplace_back(d.blue);
  p.emplace_back(d.kjqh);
  std::string err;
  ASSERT_EQ(ExecuteSql("update cphm set kjhm=?,a1=?,a2=?,a3=?,a4=?,a5=?,a6=?,a7=? where kjqh=?", err, p), 1)
      << err;
  testing::GiveBallOrder(d.kjqh);
}

// What a run leaves: the grid, the caption and the stored positions.
struct Shown {
  std::vector<std::vector<std::string>> cells;
  std::string caption;
  std::vector<std::string> positions;
};

Shown shownBy(const Grid& g, const std::string& caption) {
  Shown s{{}, caption, {}};
  for (int r = 0; r < g.rows(); ++r) {
    s.cells.emplace_back();
    for (int c = 0; c < g.cols(); ++c) s.cells.back().push_back(g.textMatrix(r, c));
  }
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset("select kjqh,kjhm,wz,qd,sqc from hm1107568 order by kjqh", err, rs), 1) << err;
  for (; !rs.eof(); rs.moveNext())
    s.positions.push_back(rs[0].toString() + " " + rs[1].toString() + " " + rs[2].toString() + " " +
                          rs[3].toString() + " " + rs[4].toString());
  return s;
}

struct Chart {
  const char* name;
  DrawSelect reads;  // where it reads the draws from and which parts it uses
  std::function<bool(Grid&, std::string& caption)> run;
};

const std::vector<Chart>& charts() {
  static const std::vector<Chart> all = {
      {"trend chart",
       {.blue = true},
       [](Grid& g, std::string& caption) {
         std::string presel;
         return FillTrendChart(std::to_string(kStart), std::to_string(kEnd), 0, g, caption, presel);
       }},
      {"consecutive chart",
       {.blue = true},
       [](Grid& g, std::string& caption) { return ShowConsecutiveChart(kStart, kEnd, g, caption); }},
      {"tail chart", {}, [](Grid& g, std::string&) { return ShowTailTrend(kStart, kEnd, g); }},
      {"tail rows in size order",
       {.blue = true},
       [](Grid& g, std::string& caption) {
         return FillRowColChart(0, BallOrder::Size, kStart, kEnd, g, caption);
       }},
      {"tail rows in drawing order",
       {.from = DrawSource::BallOrder, .blue = true},
       [](Grid& g, std::string& caption) {
         return FillRowColChart(2, BallOrder::Drawn, kStart, kEnd, g, caption);
       }},
      {"combination positions", {}, [](Grid&, std::string&) { return UpdateWeizhiTable(); }},
      {"segment chart",
       {.blue = true},
       [](Grid& g, std::string&) { return ShowWeizhiGrid(g, kStart, kEnd); }},
  };
  return all;
}

// Runs one chart over a grid and caption already showing something, the positions as left by the
// history; what it showed before and after, and the messages.
struct ChartRun {
  bool ok;
  std::uint64_t revisionBefore, revisionAfter;
  Shown before, after;
  std::vector<std::string> messages;
};

ChartRun runChart(const Chart& chart) {
  std::string err;
  EXPECT_EQ(ExecuteSql("delete from hm1107568 where kjqh>?", err, {history()[3].kjqh}), 1) << err;
  RecordingDesktop desk;
  Grid g;
  g.setRows(2);
  g.setCols(2);
  g.setTextMatrix(1, 1, "kept");
  std::string caption = "kept";
  ChartRun run{};
  run.before = shownBy(g, caption);
  run.revisionBefore = g.revision();
  run.ok = chart.run(g, caption);
  run.revisionAfter = g.revision();
  run.after = shownBy(g, caption);
  run.messages = desk.texts();
  return run;
}

TEST(ChartsOnBadDraws, RefuseWhereTheBrokenPartIsUsedAndRunAsOnGoodDataElsewhere) {
  testing::TempDatabase db;
  storeHistory();
  std::vector<Shown> good;
  for (const Chart& chart : charts()) {
    const ChartRun run = runChart(chart);
    ASSERT_TRUE(run.ok) << chart.name;
    ASSERT_TRUE(run.messages.empty()) << chart.name;
    good.push_back(run.after);
  }
  for (const BadDraw& bad : testing::BadDraws()) {
    mendBadDraw();
    testing::PlantBadDraw(kBad, bad);
    for (std::size_t i = 0; i < charts().size(); ++i) {
      const Chart& chart = charts()[i];
      SCOPED_TRACE(std::string(bad.name) + " / " + chart.name);
      const ChartRun run = runChart(chart);
      const std::string want = testing::ExpectedRefusal(chart.reads, bad, kBad);
      if (!want.empty()) {
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.messages, std::vector<std::string>{want});
        EXPECT_EQ(run.revisionAfter, run.revisionBefore) << "the grid is untouched";
        EXPECT_EQ(run.after.caption, "kept");
        EXPECT_EQ(run.after.positions, run.before.positions) << "nothing is stored";
        continue;
      }
      EXPECT_TRUE(run.ok);
      EXPECT_TRUE(run.messages.empty());
      // As on good data, but for a cell that shows the stored value itself.
      EXPECT_EQ(run.after.caption, good[i].caption);
      EXPECT_EQ(run.after.positions, good[i].positions);
      ASSERT_EQ(run.after.cells.size(), good[i].cells.size());
      for (std::size_t r = 0; r < good[i].cells.size(); ++r) {
        ASSERT_EQ(run.after.cells[r].size(), good[i].cells[r].size());
        for (std::size_t c = 0; c < good[i].cells[r].size(); ++c) {
          if (run.after.cells[r][c] != good[i].cells[r][c]) {
            EXPECT_EQ(run.after.cells[r][c], bad.value.toString()) << r << "," << c;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace ssq
