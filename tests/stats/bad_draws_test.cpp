// Every statistics computation refuses a stored draw it cannot read, naming it, and changes nothing.
#include "support/bad_draws.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/database.h"
#include "stats/cold_hot.h"
#include "stats/edge_code_chart.h"
#include "stats/follow_statistics.h"
#include "stats/history_comparator.h"
#include "stats/position_stats.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

long long rowCount(const char* table) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(std::string("select count(*) from ") + table, err, rs), 1) << err;
  return rs.eof() ? -1 : rs[0].toInt();
}

struct Scene {
  std::vector<testing::Draw> draws;
  Grid g;
  int issue(int i) const { return draws[static_cast<std::size_t>(i)].kjqh; }
  // The grid as a window shows it before the run.
  void showBefore() {
    g.setRows(1);
    g.setCols(1);
    g.setTextMatrix(0, 0, "before");
  }
  bool gridUntouched() const { return g.rows() == 1 && g.cols() == 1 && g.textMatrix(0, 0) == "before"; }
};

// A grid of a derived table: a refusal leaves the table's rows as well as the grid.
bool showDerivedTable(Scene& r, const char* table,
                      bool (*show)(Grid&, long long, long long, const std::function<bool()>&)) {
  const long long before = rowCount(table);
  const bool ok = show(r.g, r.issue(10), r.issue(25), {});
  if (!ok) {
    EXPECT_EQ(rowCount(table), before);
  }
  EXPECT_EQ(ok, !r.gridUntouched());
  return ok;
}

struct Computation {
  const char* name;
  bool order;  // reads the ball-out order as well as the reds
  // Runs over a range holding the bad draw; true when it computed, false when it refused and left
  // everything as it was.
  std::function<bool(Scene&)> run;
};

const Computation kComputations[] = {
    {"follow statistics", false,
     [](Scene& r) {
       AnalyseFollow(r.g, r.issue(10), r.issue(25), "1,2,3", 1);
       return !r.gridUntouched();
     }},
    {"history comparator", false, [](Scene&) { return CompareWithHistory("01 02 03 04 05 06", {}).done; }},
    {"cold/hot", false,
     [](Scene& r) {
       std::string caption = "before";
       const bool ok =
           RunColdHot(std::to_string(r.issue(10)), std::to_string(r.issue(25)), "5", r.g, caption);
       EXPECT_EQ(ok, !r.gridUntouched());
       if (!ok) {
         EXPECT_EQ(caption, "before");
       }
       return ok;
     }},
    {"rank table", false,
     [](Scene& r) {
       std::string err;
       const long long before = rowCount("rtoc");
       const bool ok = RefillRankTable(r.issue(25), 10, true, err);
       if (!ok) {
         EXPECT_EQ(rowCount("rtoc"), before);
         ShowTip(err);  // as the window does
       }
       return ok;
     }},
    {"edge codes of the numbers", false,
     [](Scene& r) {
       ShowEdgeChart(r.g, 1, 1, r.issue(15), r.issue(25), kEdgeBoth, 11, "kjhm");
       return !r.gridUntouched();
     }},
    {"edge codes of the ball-out order", true,
     [](Scene& r) {
       ShowEdgeChart(r.g, 1, 1, r.issue(15), r.issue(25), kEdgeBoth, 11, "cqsx");
       return !r.gridUntouched();
     }},
    {"interval statistics", false,
     [](Scene& r) { return showDerivedTable(r, "jiangeTongji", &ShowJiangeGrid); }},
    {"sum statistics", false, [](Scene& r) { return showDerivedTable(r, "hezitj", &ShowHeziGrid); }},
};

TEST(StatsBadDraws, EachComputationRefusesTheDrawItCannotReadAndChangesNothing) {
  for (const auto& bad : testing::BadDraws()) {
    testing::TempDatabase db;
    Scene r;
    r.draws = testing::GenerateDraws(30, 11);
    testing::InsertDraws(r.draws);
    for (const auto& d : r.draws) testing::GiveBallOrder(d.kjqh);
    testing::PlantBadDraw(r.issue(20), bad);
    for (const auto& c : kComputations) {
      SCOPED_TRACE(std::string(bad.name) + " / " + c.name);
      const std::string want = testing::ExpectedRefusal({.order = c.order}, bad, r.issue(20));
      const bool refuses = !want.empty();
      RecordingDesktop desk;
      r.showBefore();
      EXPECT_EQ(c.run(r), !refuses);
      if (!refuses) {
        EXPECT_TRUE(desk.boxes.empty()) << desk.boxes.front().text;
        continue;
      }
      EXPECT_EQ(desk.texts(), std::vector<std::string>{want});
      EXPECT_TRUE(r.gridUntouched());
    }
  }
}

}  // namespace
}  // namespace ssq
