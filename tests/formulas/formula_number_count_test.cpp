/*
 * Checks the count of red numbers named by the formulas of a filter result. A name QnBm takes the
 * nth newest draw up to the end issue and lowers each red by m, adding 33 below 1: Q1B5 on
 * 01,05,12,20,28,33 gives 29,33,07,15,23,28. CountFormulaNumbers reads the names in column 0 of a
 * filtered grid, tallies every number 1..33, stores the tally in hsort and returns it sorted with
 * the next issue's draw, and FillFormulaCountGrid shows it. CountNamedNumbers does the tallying
 * alone over given draw texts, and ExportGridAsXls saves a grid under a name answered in the file
 * dialog.
 */
#include "formulas/formula_number_count.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/grid_export.h"
#include "formula_fixture.h"
#include "support/grid_fill.h"
#include "support/temp_folder.h"
#include "support/xls_cells.h"

namespace ssq {
namespace {

using namespace testing;

// A filter result: two formulas naming 07 with the draws of the fixture up to 2003030, one row that
// names no formula, as a threshold filter at 0 copies it.
//   R1 (2003030) 01,05,12,20,28,33: Q1B5 gives 29,33,07,15,23,28; Q1B13 gives 21,25,32,07,15,20
const Rows kFiltered = {
    {"公式编号", "出现次数", "出现概率", "最大连出", "最大遗漏", "当前连出", "当前遗漏", "遗漏超出",
     "该公式的号码", "03031期命中"},
    {"Q1B5", "", "", "", "", "", "", "", "", ""},
    {"Q1B13", "", "", "", "", "", "", "", "", ""},
    {"", "", "", "", "", "", "", "0", "", "0"},
};

class FormulaNumberCountTest : public ::testing::Test {
 protected:
  void SetUp() override { InsertDraws(draws); }
  std::vector<Draw> draws = FormulaDraws();
  TempDatabase db;
  RecordingDesktop d;
};

// Two formulas of six numbers give a total of 12. Both name 07 and 15, so those lead with 2, and
// the empty third row adds nothing.
TEST_F(FormulaNumberCountTest, CountsEveryListedFormulasNumbers) {
  Grid g;
  FillGrid(g, kFiltered);
  FormulaNumberCount c = CountFormulaNumbers(g, "2003030");
  ASSERT_TRUE(c.ok) << ::testing::PrintToString(d.texts());
  EXPECT_EQ(c.frame1Caption, "截至期号：2003030");
  EXPECT_EQ(c.nextIssue, 2003031);
  EXPECT_EQ(c.nextDraw, "未开奖");
  ASSERT_EQ(c.numbers.size(), 33u);
  EXPECT_EQ(c.numbers[0], (std::pair<std::string, int>{"07", 2}));
  EXPECT_EQ(c.numbers[1], (std::pair<std::string, int>{"15", 2}));
  EXPECT_EQ(c.numbers[2], (std::pair<std::string, int>{"20", 1}));
  int total = 0;
  for (const auto& [hm, cs] : c.numbers) total += cs;
  EXPECT_EQ(total, 12);
  // hsort holds all 33 numbers, and those no formula named are stored with 0.
  EXPECT_EQ(QueryValue("select cs from hsort where hm='07'").toInt(), 2);
  EXPECT_EQ(QueryValue("select count(*) from hsort").toInt(), 33);
  EXPECT_EQ(QueryValue("select cs from hsort where hm='01'").toInt(), 0);
  // Counts never rise along the returned order.
  for (std::size_t i = 1; i < c.numbers.size(); ++i) EXPECT_GE(c.numbers[i - 1].second, c.numbers[i].second);

  // Three rows: header, then the next issue with the numbers in count order, then the counts.
  // Thirty-five columns: issue, draw and the 33 numbers.
  Grid out;
  FillFormulaCountGrid(c, out);
  EXPECT_EQ(out.rows(), 3);
  EXPECT_EQ(out.cols(), 35);
  EXPECT_EQ(out.fixedCols(), 2);
  EXPECT_EQ(out.textMatrix(0, 0), "开奖期号");
  EXPECT_EQ(out.textMatrix(0, 1), "开奖号码");
  EXPECT_EQ(out.textMatrix(0, 2), "1");
  EXPECT_EQ(out.textMatrix(0, 34), "33");
  EXPECT_EQ(out.colWidth(0), 750);
  EXPECT_EQ(out.colWidth(1), 1800);
  EXPECT_EQ(out.colWidth(5), 500);
  EXPECT_EQ(out.textMatrix(1, 0), "2003031");
  EXPECT_EQ(out.textMatrix(1, 1), "未开奖");
  EXPECT_EQ(out.textMatrix(2, 1), "次数");
  EXPECT_EQ(out.textMatrix(1, 2), "07");
  EXPECT_EQ(out.textMatrix(2, 2), "2");
  for (int col = 2; col < 35; ++col) EXPECT_TRUE(out.cellFormat(1, col).empty()) << "nothing drawn yet";
}

// Two Q3B5 rows count every number twice, so six numbers carry 2 and the seventh in order already
// has 0. want is indexed by number, with 0 unused. Ending at 2003029 makes 2003030 the known next
// draw, whose numbers are shaded.
TEST_F(FormulaNumberCountTest, SharedNumbersAddUpAndDrawnOnesAreShaded) {
  // End 2003029: R1 is 2003029, R3 2003027. Q3B5 moves R3's numbers down by 5 (02 would become 30).
  Grid g;
  FillGrid(g, {kFiltered[0], {"Q3B5"}, {"Q3B5"}});
  FormulaNumberCount c = CountFormulaNumbers(g, "2003029");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.nextDraw, "01,05,12,20,28,33");
  auto down5 = [](int n) { return n - 5 < 1 ? n - 5 + 33 : n - 5; };
  std::vector<int> want(34, 0);
  for (int n : draws[26].reds) want[static_cast<std::size_t>(down5(n))] += 2;
  for (const auto& [hm, cs] : c.numbers) EXPECT_EQ(cs, want[static_cast<std::size_t>(std::stoi(hm))]) << hm;
  EXPECT_EQ(c.numbers[0].second, 2);
  EXPECT_EQ(c.numbers[6].second, 0);
  Grid out;
  FillFormulaCountGrid(c, out);
  for (int col = 2; col < 35; ++col) {
    const bool drawn = c.nextDraw.find(out.textMatrix(1, col)) != std::string::npos;
    EXPECT_EQ(out.cellFormat(1, col).backColor.has_value(), drawn) << out.textMatrix(1, col);
    if (drawn) {
      EXPECT_EQ(*out.cellFormat(1, col).backColor, rgb(215, 133, 110));
    }
  }
  EXPECT_EQ(down5(2), 30);
}

// Checked in order: no grid gives 无数据!; a grid whose header is not a filter result gives 请先筛选数据！;
// a header alone gives 没有数据！, and only after the caption is already set.
TEST_F(FormulaNumberCountTest, RefusalsInOrder) {
  struct Case {
    Rows grid;
    std::string message;
    std::string caption;
  };
  const std::vector<Case> cases = {
      {{}, "无数据！", ""},
      {{{"开奖期号", "开奖号码"}, {"2003031", "未开奖"}}, "请先筛选数据！", ""},
      {{kFiltered[0]}, "没有数据！", "截至期号：2003030"},
  };
  for (const auto& c : cases) {
    d.clear();
    Grid g;
    FillGrid(g, c.grid);
    FormulaNumberCount r = CountFormulaNumbers(g, "2003030");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(r.frame1Caption, c.caption);
  }
}

// The aborted run shows one message and leaves hsort exactly as the previous count wrote it, so a
// failed rewrite does not leave a partial tally.
TEST_F(FormulaNumberCountTest, AFailedWriteKeepsTheLastCount) {
  Grid g;
  FillGrid(g, kFiltered);
  ASSERT_TRUE(CountFormulaNumbers(g, "2003030").ok);
  // A trigger that refuses the 20th insert: the table keeps the previous 33 rows.
  db.exec(
      "create trigger refuse before insert on hsort when new.hm='20' begin select raise(abort,'no'); end");
  FillGrid(g, {kFiltered[0], {"Q3B5"}});
  EXPECT_FALSE(CountFormulaNumbers(g, "2003030").ok);
  EXPECT_EQ(d.texts().size(), 1u);
  EXPECT_EQ(QueryValue("select count(*) from hsort").toInt(), 33);
  EXPECT_EQ(QueryValue("select cs from hsort where hm='07'").toInt(), 2);
}

// Formula names run Q1 to Q10 and B1 to B13; a name outside, or a draw further back than those given,
// counts nothing. The newest draw is 20..25, the tenth 01..06.
TEST(CountNamedNumbers, NamesAtTheBordersOfTheirRanges) {
  std::vector<std::string> recent(10, "27,28,29,30,31,32");
  recent.front() = "20,21,22,23,24,25";
  recent.back() = "01,02,03,04,05,06";
  struct Case {
    const char* name;
    std::size_t draws;
    std::vector<int> counted;  // each once
  };
  const Case cases[] = {
      {"Q1B1", 10, {19, 20, 21, 22, 23, 24}},
      {"Q10B13", 10, {21, 22, 23, 24, 25, 26}},  // 01 - 13 wraps to 21
      {"Q10B1", 10, {33, 1, 2, 3, 4, 5}},        // 01 - 1 wraps to 33
      {"Q10B1", 9, {}},                          // only nine draws given
      {"Q0B1", 10, {}},
      {"Q11B1", 10, {}},
      {"Q1B0", 10, {}},
      {"Q1B14", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(c.draws));
    Grid g;
    FillGrid(g, {kFiltered[0], {c.name}});
    const std::vector<std::string> given(recent.begin(), recent.begin() + static_cast<long>(c.draws));
    // Returns 34 counts indexed by number, with slot 0 unused.
    const std::vector<int> counts = CountNamedNumbers(g, given);
    ASSERT_EQ(counts.size(), 34u);
    std::vector<int> want(34, 0);
    for (int n : c.counted) want[static_cast<std::size_t>(n)] = 1;
    EXPECT_EQ(counts, want);
  }
}

class FormulaExport : public ::testing::Test {
 protected:
  void SetUp() override { FillGrid(g, kFiltered); }
  testing::TempFolder tmp{"formula-export"};
  const std::filesystem::path folder = tmp.path();
  RecordingDesktop d;
  Grid g;
};

// A name without an extension is saved with .xls added. A name already ending in .xls, in any
// case, is kept as typed, so ylsx.xls is not doubled. Each save shows 保存成功！ once.
TEST_F(FormulaExport, TheFilterResultIsSavedUnderTheNameAsTyped) {
  for (auto [typed, saved] : std::vector<std::pair<std::string, std::string>>{
           {"abc", "abc.xls"}, {"ylsx.xls", "ylsx.xls"}, {"ghi.XLS", "ghi.XLS"}}) {
    d.clear();
    d.dialogAnswers.push_back((folder / typed).string());
    EXPECT_TRUE(ExportGridAsXls(g));
    const auto cells = testing::ReadXlsCells((folder / saved).string());
    ASSERT_FALSE(cells.empty() || cells[0].empty()) << typed;
    EXPECT_EQ(cells[0][0], "公式编号") << typed;
    EXPECT_EQ(d.texts(), std::vector<std::string>{"保存成功！"});
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "ylsx.xls.xls"));
}

}  // namespace
}  // namespace ssq
