// Every computation of the formula tools and of the learning against stored draws that cannot be read:
// one that uses the broken part refuses with one message naming the issue and leaves what it showed and
// what it stored as they were; one that does not use it runs exactly as on the good draws.
#include "support/bad_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "formulas/blue_surround.h"
#include "formulas/formula_filters.h"
#include "formulas/formula_number_count.h"
#include "formulas/formula_stats.h"
#include "formulas/red_surround.h"
#include "formulas/user_formula_backtest.h"
#include "learning/banker_grid.h"
#include "learning/banker_learning.h"
#include "learning/formula_hit_table.h"
#include "learning/kill_learning.h"
#include "learning/kill_recommendation.h"
#include "support/draw_generator.h"
#include "support/grid_fill.h"
#include "support/learning_tables.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using namespace testing;

// Thirty draws, 2003001 to 2003030; the one made bad lies inside the range of every computation below.
constexpr int kBadIssue = 2003021;

// What a computation's window shows: its grid and a text (a report, a label), written as the window
// writes them, so only after a run that went on.
struct Shown {
  Grid grid;
  std::string text = "previous";
  Shown() {
    grid.setRows(1);
    grid.setCols(1);
    grid.setTextMatrix(0, 0, "previous");
  }
  std::string dump() const {
    std::string s = text + "\n";
    for (int r = 0; r < grid.rows(); ++r, s += "\n")
      for (int c = 0; c < grid.cols(); ++c) s += grid.textMatrix(r, c) + "|";
    return s;
  }
};

// Every row of the tables the computations write; the times of the learning records are left out.
std::string storedTables() {
  std::string s;
  for (const char* sql :
       {"select * from BMHZ", "select * from hsort", "select * from trate", "select * from tDs",
        "select endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType from tSrecord"}) {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
    s += std::string(sql) + ":\n";
    for (; !rs.eof(); rs.moveNext(), s += "\n")
      for (int i = 0; i < rs.fieldCount(); ++i) s += rs[i].toString() + "|";
  }
  return s;
}

struct Computation {
  const char* name;
  bool reds;  // the parts of a draw it uses
  bool blue;
  // Its own message for any draw it cannot read, after the issue; empty: the reader's message.
  const char* ownWording;
  // Its own message that follows, where it names the step that failed.
  std::vector<std::string> after;
  // Runs it as its window does; false when it stopped.
  std::function<bool(Shown&)> run;
};

std::function<bool(Shown&)> backtest(std::vector<std::string> formulas, int kind) {
  return [formulas, kind](Shown& shown) {
    std::string report;
    if (!RunZdyFormulaTest(formulas, 1, 6, 2003015, 2003025, kind, report)) return false;
    shown.text = report;
    return true;
  };
}

// A computation whose result fills the window's grid when it went on.
template <class Run, class Fill>
std::function<bool(Shown&)> filling(Run run, Fill fill) {
  return [run, fill](Shown& shown) {
    const auto result = run();
    if (result.ok) fill(result, shown.grid);
    return result.ok;
  };
}

std::function<bool(Shown&)> numberCount(const std::string& end) {
  return filling(
      [end] {
        Grid filtered;
        FillGrid(filtered, {{"公式编号", "该公式的号码"}, {"Q5B1", ""}, {"Q1B3", ""}});
        return CountFormulaNumbers(filtered, end);
      },
      FillFormulaCountGrid);
}

const std::vector<Computation>& computations() {
  static const std::vector<Computation> list = {
      {"formula hit table", true, false, "", {}, [](Shown&) { return UpdateBMHZ(); }},
      {"formula statistics",
       true,
       false,
       "",
       {"汇总数据出错！"},
       [](Shown& shown) {
         const FormulaStats s = RunFormulaStats("2003030", "<=", "1");
         if (!s.nextLabel.empty()) shown.text = s.nextLabel;
         if (s.ok) FillFormulaStatsGrid(s, shown.grid);
         return s.ok;
       }},
      {"formula filter (the next draw)",
       true,
       false,
       "",
       {},
       [](Shown& shown) {
         Grid stats;
         FillGrid(stats, {{"公式编号", "", "", "", "", "", "", "03021期公式预测号码"},
                          {"Q1B1", "3", "20", "1", "4", "0", "2", "01,05,09,14,20,33"}});
         std::string caption1, caption2;
         if (!RunWindowFilter(WindowFilter::Probability, "0", stats, "2003020", "<=", "1", shown.grid,
                              caption1, caption2))
           return false;
         shown.text = caption1 + caption2;
         return true;
       }},
      // Q5B1 shifts the fifth newest draw up to 2003025: the bad one.
      {"formula number count", true, false, "", {}, numberCount("2003025")},
      // The draws shifted are good; the next one, which the counts are shown against, is not.
      {"formula number count (the next draw)", true, false, "", {}, numberCount("2003020")},
      {"blue surround",
       false,
       true,
       "",
       {},
       filling([] { return RunBlueSurround("2003015", "2003025"); }, FillBlueSurroundGrid)},
      {"red surround",
       true,
       false,
       "",
       {},
       filling([] { return RunRedSurround("2003020", "2003025"); }, FillRedSurroundGrid)},
      {"user formulas, red", true, false, "期开奖号码不完整，不能统计！", {}, backtest({"a1+2"}, kZdyRed)},
      {"user formulas, blue", false, true, "期开奖号码不完整，不能统计！", {}, backtest({"a7"}, kZdyBlue)},
      // A formula may read the blue whatever it predicts.
      {"user formulas, tail reading the blue",
       true,
       true,
       "期开奖号码不完整，不能统计！",
       {},
       backtest({"a2+a7"}, kZdyTail)},
      // Before the learning below replaces the learned sets it recommends from.
      {"banker recommendation",
       true,
       false,
       "",
       {},
       filling([] { return RecommendBankers("2003021", "2003025"); }, FillBankerGrid)},
      {"banker learning", true, false, "", {}, [](Shown&) { return LearnBankerFormulas("2003025").ok; }},
      {"kill recommendation",
       true,
       false,
       "",
       {},
       filling([] { return RunKillBacktest("2003021", "2003025"); }, FillKillGrid)},
      {"kill learning",
       true,
       false,
       "",
       {"汇总数据出错！"},
       [](Shown& shown) {
         const KillLearnOutcome run = RunKillLearning("2003025", KillLearnSettings{5, 0, 0, 60});
         if (run.runBackTest()) shown.text = run.set;
         return run.runBackTest();
       }},
  };
  return list;
}

// The thirty draws with a jackpot each and an empty hit table.
std::vector<Draw> loadHistory() {
  const auto draws = GenerateDraws(30, 7);
  InsertDraws(draws);
  InsertJackpots(draws);
  EXPECT_TRUE(CreateBMHZTable());
  return draws;
}

// The tables the computations write, as before the first run: learned banker and kill sets, settings.
void resetTables(TempDatabase& db) {
  SetBankerSettings(10, 1);
  db.exec("delete from BMHZ; delete from hsort; delete from tSrecord");
  db.exec("delete from trate; insert into trate(gs,rate) values('0',90),('6',80),('23',70)");
  db.exec("delete from vqs where itype=1; insert into vqs(itype,xxqs,dmgs,rc,setRate) values(1,5,0,0,60)");
  db.exec("delete from tDs; insert into tDs(dsgs,dsrate,dstype) values('0',80,1)");
}

struct Outcome {
  bool ok = false;
  std::vector<std::string> boxes;
  std::string shown;
  std::string stored;  // the tables after the run, or "unchanged"
};

Outcome run(const Computation& c) {
  RecordingDesktop desk;
  Shown shown;
  const std::string before = storedTables();
  Outcome o;
  o.ok = c.run(shown);
  o.boxes = desk.texts();
  o.shown = shown.dump();
  o.stored = storedTables();
  if (o.stored == before) o.stored = "unchanged";
  return o;
}

TEST(FormulaToolsAndLearning, ADrawThatCannotBeReadIsRefusedWhereItsPartIsUsedAndOnlyThere) {
  TempDatabase db;
  const auto draws = loadHistory();
  const Draw& planted = draws[static_cast<std::size_t>(kBadIssue - draws[0].kjqh)];
  ASSERT_EQ(planted.kjqh, kBadIssue);
  // The text planted to disagree with the columns must not be this draw's own.
  ASSERT_EQ(std::count(planted.reds.begin(), planted.reds.end(), 32), 0);
  std::vector<Outcome> good;
  resetTables(db);
  for (const Computation& c : computations()) {
    good.push_back(run(c));
    EXPECT_TRUE(good.back().ok) << c.name;
    EXPECT_EQ(good.back().boxes, std::vector<std::string>{}) << c.name;
  }
  const std::string previous = Shown().dump();
  const std::string n = std::to_string(kBadIssue);
  for (const BadDraw& bad : BadDraws()) {
    resetTables(db);
    PlantBadDraw(kBadIssue, bad);
    for (std::size_t i = 0; i < computations().size(); ++i) {
      const Computation& c = computations()[i];
      SCOPED_TRACE(std::string(bad.name) + " / " + c.name);
      const std::string refusal = ExpectedRefusal({.reds = c.reds, .blue = c.blue}, bad, kBadIssue);
      const bool uses = !refusal.empty();
      const Outcome got = run(c);
      if (!uses) {
        EXPECT_TRUE(got.ok);
        EXPECT_EQ(got.boxes, good[i].boxes);
        EXPECT_EQ(got.shown, good[i].shown);
        EXPECT_EQ(got.stored, good[i].stored);
        continue;
      }
      std::vector<std::string> want = {*c.ownWording ? n + c.ownWording : refusal};
      want.insert(want.end(), c.after.begin(), c.after.end());
      EXPECT_FALSE(got.ok);
      EXPECT_EQ(got.boxes, want);
      EXPECT_EQ(got.shown, previous);
      EXPECT_EQ(got.stored, "unchanged");
    }
    db.exec("delete from cphm where kjqh=" + n);
    InsertDraws({planted});
  }
}

}  // namespace
}  // namespace ssq
