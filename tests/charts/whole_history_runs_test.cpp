// The runs over every stored draw let events run once per draw of each pass and once a table is written,
// never inside a transaction; a run stopped after events ran leaves its grid and its table as they were,
// without a message.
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
#include "support/second_copy.h"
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
  // The table the run brings up to date ("" for none), and whether it is up to date before the run.
  std::string table;
  bool upToDate = false;
  // Passes over the draws, each letting events run once per draw: the table's refresh, the grid's rows.
  int passes = 1;
  // Events once per draw of each pass, and once after the table is written.
  int events() const { return kDraws * passes + (!table.empty() && !upToDate); }
};

bool intervalGrid(const std::vector<Draw>& d, Grid& g, const Stop& stop) {
  return ShowJiangeGrid(g, d.front().kjqh, d.back().kjqh, stop);
}

bool sumGrid(const std::vector<Draw>& d, Grid& g, const Stop& stop) {
  return ShowHeziGrid(g, d.front().kjqh, d.back().kjqh, stop);
}

bool segmentChart(const std::vector<Draw>& d, Grid& g, const Stop& stop) {
  return ShowWeizhiGrid(g, d.front().kjqh, d.back().kjqh, stop);
}

const WholeRun kRuns[] = {
    {"trend chart",
     [](const std::vector<Draw>& d, Grid& g, const Stop& stop) {
       std::string caption, presel;
       return FillTrendChart(std::to_string(d.front().kjqh), std::to_string(d.back().kjqh), 0, g, caption,
                             presel, stop);
     }},
    {"tail chart", [](const std::vector<Draw>& d, Grid& g,
                      const Stop& stop) { return ShowTailTrend(d.front().kjqh, d.back().kjqh, g, stop); }},
    {"interval table rebuilt",
     [](const std::vector<Draw>&, Grid&, const Stop& stop) { return UpdateJiangeTable(stop); },
     "jiangeTongji"},
    {"interval grid on a table that lacks the newest draw", intervalGrid, "jiangeTongji", false, 2},
    {"interval grid on an up-to-date table", intervalGrid, "jiangeTongji", true},
    {"sum table filled",
     [](const std::vector<Draw>&, Grid&, const Stop& stop) { return UpdateHeziTable(stop); }, "hezitj"},
    {"sum grid on an empty sum table", sumGrid, "hezitj", false, 2},
    {"sum grid on an up-to-date sum table", sumGrid, "hezitj", true},
    {"position table filled",
     [](const std::vector<Draw>&, Grid&, const Stop& stop) { return UpdateWeizhiTable(stop); }, "hm1107568"},
    {"segment chart on an empty position table", segmentChart, "hm1107568", false, 2},
    {"segment chart on an up-to-date position table", segmentChart, "hm1107568", true},
};

class WholeHistoryRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(draws);
    LoadMaxKjqh();
  }
  // The run's table emptied, or brought up to date when the run expects that.
  void prepare(const WholeRun& r) {
    db.exec("Delete from jiangeTongji");
    db.exec("Delete from hm1107568");
    db.exec("Delete from hezitj");
    if (r.upToDate) {
      ASSERT_TRUE(UpdateJiangeTable());
      ASSERT_TRUE(UpdateHeziTable());
      ASSERT_TRUE(UpdateWeizhiTable());
    }
    d.eventPumps = 0;
  }
  long long tableRows(const WholeRun& r) { return QueryScalar("select count(*) from " + r.table); }

  TempDatabase db;
  RecordingDesktop d;
  std::vector<Draw> draws = GenerateDraws(kDraws, 5);
};

TEST_F(WholeHistoryRuns, EventsRunOncePerDrawOfEachPassAndAfterEachWriteNeverInside) {
  for (const WholeRun& r : kRuns) {
    SCOPED_TRACE(r.name);
    prepare(r);
    int insideTransaction = 0;
    d.duringEvents = [&] { insideTransaction += Conn().inTransaction(); };
    Grid g;
    ASSERT_TRUE(r.run(draws, g, {}));
    d.duringEvents = nullptr;
    EXPECT_EQ(d.eventPumps, r.events());
    EXPECT_EQ(insideTransaction, 0);
    if (!r.table.empty()) {
      EXPECT_EQ(tableRows(r), kDraws);
    }
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
  }
}

TEST_F(WholeHistoryRuns, AStoppedRunLeavesItsGridAndTableAsTheyWere) {
  for (const WholeRun& r : kRuns) {
    SCOPED_TRACE(r.name);
    prepare(r);
    Grid g;
    g.setRows(2);
    g.setCols(2);
    g.setTextMatrix(1, 1, "earlier");
    int asked = 0;
    const Stop stopAtThird = [&] { return ++asked == 3; };
    EXPECT_FALSE(r.run(draws, g, stopAtThird));
    EXPECT_EQ(asked, 3) << "asked once per draw, after events ran";
    EXPECT_EQ(d.eventPumps, 3);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 1), "earlier");
    if (!r.table.empty()) {
      EXPECT_EQ(tableRows(r), r.upToDate ? kDraws : 0) << "nothing written";
    }
    EXPECT_EQ(d.texts(), std::vector<std::string>{}) << "a stopped run says nothing";
  }
}

// Another copy appends the newest draw but two while this one computes its rows: that copy's row stands,
// the rows above it go in as a run on its own would write them, and no draw gets a second row.
TEST_F(WholeHistoryRuns, AnAppendByAnotherCopyMeanwhileStands) {
  const struct {
    const char* table;
    const char* column;  // of a value the other copy writes its own way
    std::function<bool()> update;
  } tables[] = {{"hezitj", "a12", [] { return UpdateHeziTable(); }},
                {"hm1107568", "wz", [] { return UpdateWeizhiTable(); }}};
  const long long theirs = draws[kDraws - 3].kjqh, kept = draws[kDraws - 4].kjqh;
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    const std::string table = t.table, column = t.column;
    db.exec("Delete from " + table);
    ASSERT_TRUE(t.update());
    const auto rowText = [&](long long issue) {
      return QueryValue("select kjhm||'/'||" + column + " from " + table +
                        " where kjqh=" + std::to_string(issue))
          .toString();
    };
    const std::string newest = rowText(draws.back().kjqh), before = rowText(draws[kDraws - 2].kjqh);
    db.exec("Delete from " + table + " where kjqh>" + std::to_string(kept));
    SecondCopy other(db.path());
    bool appended = false;
    d.duringEvents = [&] {
      if (appended) return;
      appended = true;
      other.lockAndWrite("insert into " + table + "(kjqh," + column + ") values(" + std::to_string(theirs) +
                         ",777)");
      other.commit();
    };
    EXPECT_TRUE(t.update());
    d.duringEvents = nullptr;
    EXPECT_TRUE(appended);
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
    EXPECT_EQ(QueryScalar("select count(*) from " + table), kDraws);
    EXPECT_EQ(rowText(theirs), "") << "the other copy's row stands";
    EXPECT_EQ(QueryScalar("select " + column + " from " + table + " where kjqh=" + std::to_string(theirs)),
              777);
    EXPECT_EQ(rowText(draws[kDraws - 2].kjqh), before);
    EXPECT_EQ(rowText(draws.back().kjqh), newest);
  }
}

// Another copy stores a draw while this one computes the interval table: the table is not replaced by rows
// that lack it, and the next rebuild holds every draw.
TEST_F(WholeHistoryRuns, AnIntervalRebuildLeavesATableANewerDrawWillRebuild) {
  db.exec("Delete from jiangeTongji");
  const std::vector<Draw> more = GenerateDraws(kDraws + 1, 5);
  SecondCopy other(db.path());
  bool stored = false;
  d.duringEvents = [&] {
    if (stored) return;
    stored = true;
    other.lockAndWriteDraws(more, kDraws, kDraws + 1);
    other.commit();
  };
  EXPECT_TRUE(UpdateJiangeTable());
  d.duringEvents = nullptr;
  EXPECT_TRUE(stored);
  EXPECT_EQ(d.texts(), std::vector<std::string>{});
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), 0) << "no table without the newest draw";
  EXPECT_TRUE(UpdateJiangeTable());
  EXPECT_EQ(QueryScalar("select count(*) from jiangeTongji"), kDraws + 1);
}

}  // namespace
}  // namespace ssq
