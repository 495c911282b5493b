// The runs over every stored draw let events run once per draw, never inside a transaction, and a run
// stopped after events ran leaves its grid and its table as they were, without a message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "charts/combination_position.h"
#include "charts/segment_chart.h"
#include "charts/tail_chart.h"
#include "charts/trend_chart.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "stats/position_stats.h"
#include "support/draw_generator.h"
#include "support/queries.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

constexpr int kDraws = 12;

using Stop = std::function<bool()>;

struct WholeRun {
  const char* name;
  // Runs over every stored draw into g; stop is the run's question after events have run.
  std::function<bool(const std::vector<Draw>& d, Grid& g, const Stop& stop)> run;
  // The rows of the table the run writes, or "" when it writes none.
  const char* tableRows;
};

const WholeRun kRuns[] = {
    {"trend chart",
     [](const std::vector<Draw>& d, Grid& g, const Stop& stop) {
       std::string caption, presel;
       return FillTrendChart(std::to_string(d.front().kjqh), std::to_string(d.back().kjqh), 0, g, caption,
                             presel, stop);
     },
     ""},
    {"tail chart",
     [](const std::vector<Draw>& d, Grid& g, const Stop& stop) {
       return ShowTailTrend(d.front().kjqh, d.back().kjqh, g, stop);
     },
     ""},
    {"interval table rebuilt",
     [](const std::vector<Draw>&, Grid&, const Stop& stop) { return UpdateJiangeTable(stop); },
     "select count(*) from jiangeTongji"},
    {"interval grid on a table that lacks the newest draw",
     [](const std::vector<Draw>& d, Grid& g, const Stop& stop) {
       return ShowJiangeGrid(g, d.front().kjqh, d.back().kjqh, stop);
     },
     "select count(*) from jiangeTongji"},
    {"position table filled",
     [](const std::vector<Draw>&, Grid&, const Stop& stop) { return UpdateWeizhiTable(stop); },
     "select count(*) from hm1107568"},
    {"segment chart on an empty position table",
     [](const std::vector<Draw>& d, Grid& g, const Stop& stop) {
       return ShowWeizhiGrid(g, d.front().kjqh, d.back().kjqh, stop);
     },
     "select count(*) from hm1107568"},
};

class WholeHistoryRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(draws);
    LoadMaxKjqh();
  }
  TempDatabase db;
  RecordingDesktop d;
  std::vector<Draw> draws = GenerateDraws(kDraws, 5);
};

TEST_F(WholeHistoryRuns, EventsRunOncePerDrawAndNeverInsideATransaction) {
  for (const WholeRun& r : kRuns) {
    SCOPED_TRACE(r.name);
    d.eventPumps = 0;
    int insideTransaction = 0;
    d.duringEvents = [&] { insideTransaction += Conn().inTransaction(); };
    Grid g;
    ASSERT_TRUE(r.run(draws, g, {}));
    d.duringEvents = nullptr;
    EXPECT_EQ(d.eventPumps, kDraws);
    EXPECT_EQ(insideTransaction, 0);
    if (*r.tableRows) {
      EXPECT_EQ(QueryScalar(r.tableRows), kDraws);
    }
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
    db.exec("Delete from jiangeTongji");
    db.exec("Delete from hm1107568");
  }
}

TEST_F(WholeHistoryRuns, AStoppedRunLeavesItsGridAndTableAsTheyWere) {
  for (const WholeRun& r : kRuns) {
    SCOPED_TRACE(r.name);
    Grid g;
    g.setRows(2);
    g.setCols(2);
    g.setTextMatrix(1, 1, "earlier");
    int asked = 0;
    const Stop stopAtThird = [&] { return ++asked == 3; };
    d.eventPumps = 0;
    EXPECT_FALSE(r.run(draws, g, stopAtThird));
    EXPECT_EQ(asked, 3) << "asked once per draw, after events ran";
    EXPECT_EQ(d.eventPumps, 3);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 1), "earlier");
    if (*r.tableRows) {
      EXPECT_EQ(QueryScalar(r.tableRows), 0) << "nothing written";
    }
    EXPECT_EQ(d.texts(), std::vector<std::string>{}) << "a stopped run says nothing";
  }
}

}  // namespace
}  // namespace ssq
