#include "charts/trend_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "common/grid_export.h"
#include "common/lunar.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"
#include "support/xls_cells.h"

namespace ssq {
namespace {

using testing::Draw;

TEST(NextDrawDate, FollowsTheDrawDays) {
  struct Case {
    CivilDate d, expected;
  };
  const Case cases[] = {
      {{2011, 3, 27}, {2011, 3, 29}},  // Sunday
      {{2011, 3, 29}, {2011, 3, 31}},  // Tuesday
      {{2011, 3, 31}, {2011, 4, 3}},   // Thursday
      {{2010, 12, 30}, {2011, 1, 2}},  // Thursday into the next year
      {{2011, 3, 28}, {2011, 3, 28}},  // Monday
      {{2011, 3, 30}, {2011, 3, 30}},  // Wednesday
      {{2011, 4, 1}, {2011, 4, 1}},    // Friday
      {{2011, 4, 2}, {2011, 4, 2}},    // Saturday
  };
  for (const Case& c : cases) EXPECT_EQ(NextDrawDate(c.d), c.expected) << FormatDate(c.d);
}

// A database of generated draws spanning several year ends.
class TrendSelections : public ::testing::Test {
 protected:
  void SetUp() override {
    draws = testing::GenerateDraws(400);
    testing::InsertDraws(draws);
    for (const Draw& d : draws)
      db.exec("update cphm set nnDate=" + std::to_string(LunarDayOfMonth(GetYlDate(d.date))) +
              " where kjqh=" + std::to_string(d.kjqh));
  }
  std::vector<int> selected(int type, int start, int end) {
    TrendChart chart;
    if (!LoadTrendChart(std::to_string(start), std::to_string(end), type, chart)) return {};
    std::vector<int> out;
    for (const TrendDraw& d : chart.draws) out.push_back(d.kjqh);
    return out;
  }
  std::vector<int> expected(const std::function<bool(const Draw&)>& keep) {
    std::vector<int> out;
    for (const Draw& d : draws)
      if (keep(d)) out.push_back(d.kjqh);
    return out;
  }
  const Draw& drawOf(int kjqh) {
    for (const Draw& d : draws)
      if (d.kjqh == kjqh) return d;
    throw std::out_of_range("no draw");
  }
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<Draw> draws;
};

TEST_F(TrendSelections, EachSelectionPicksTheDrawsOfItsRule) {
  const int s = draws[100].kjqh, e = draws[250].kjqh;
  auto inRange = [&](const Draw& d) { return d.kjqh >= s && d.kjqh <= e; };
  CivilDate endDate;
  ASSERT_TRUE(ParseDate(drawOf(e).date, endDate));
  const CivilDate ref = NextDrawDate(endDate);
  const int next = e + 1;  // draws[250] lies within a year

  EXPECT_EQ(selected(0, s, e), expected(inRange));
  EXPECT_EQ(selected(1, s, e), expected([&](const Draw& d) { return d.kjqh % 1000 == next % 1000; }));
  EXPECT_EQ(selected(2, s, e), expected([&](const Draw& d) { return d.kjqh % 10 == next % 10; }));
  EXPECT_EQ(selected(3, s, e), expected([&](const Draw& d) { return inRange(d) && d.kjqh % 2 == 1; }));
  EXPECT_EQ(selected(4, s, e), expected([&](const Draw& d) { return inRange(d) && d.kjqh % 2 == 0; }));
  EXPECT_EQ(selected(5, s, e), expected([&](const Draw& d) {
              CivilDate c;
              return ParseDate(d.date, c) && c.day == ref.day;
            }));
  const int lunarDay = LunarDayOfMonth(GetYlDate(FormatDate(ref)));
  EXPECT_EQ(selected(6, s, e),
            expected([&](const Draw& d) { return LunarDayOfMonth(GetYlDate(d.date)) == lunarDay; }));
  EXPECT_EQ(selected(7, s, e), expected([&](const Draw& d) { return inRange(d) && d.week == Weekday(ref); }));
  EXPECT_FALSE(selected(7, s, e).empty());
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(TrendSelections, SameIssueAcrossTheYearEndSelectsEveryFirstDraw) {
  // The last draw of the first year: the next issue is the following year's 001.
  int last = 0;
  for (const Draw& d : draws)
    if (d.kjqh / 1000 == draws[0].kjqh / 1000) last = d.kjqh;
  const std::vector<int> firsts = expected([](const Draw& d) { return d.kjqh % 1000 == 1; });
  ASSERT_GE(firsts.size(), 3u);
  EXPECT_EQ(selected(1, draws[0].kjqh, last), firsts);
}

TEST_F(TrendSelections, OddAndEvenPartitionTheRange) {
  const int s = draws[0].kjqh, e = draws.back().kjqh;
  std::vector<int> both = selected(3, s, e);
  const std::vector<int> even = selected(4, s, e);
  both.insert(both.end(), even.begin(), even.end());
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, selected(0, s, e));
}

TEST_F(TrendSelections, RefusalsShowTheirMessageAndSelectNothing) {
  struct Case {
    std::string start, end;
    int type;
    std::string message;
  };
  const std::string s = std::to_string(draws[10].kjqh), e = std::to_string(draws[20].kjqh);
  const Case cases[] = {
      {e, s, 0, "无数据！"},                                    // start after end
      {s + " or 1=1", e, 0, "开始期号或结束期号必须为数字！"},  // never pasted into SQL
      {s, "abc", 1, "开始期号或结束期号必须为数字！"},
      {s, "2147483648", 0, "开始期号或结束期号必须为数字！"},  // beyond the 32-bit issue
      {"-2147483649", e, 0, "开始期号或结束期号必须为数字！"},
      {s, "2099001", 5, "无数据！"},  // no stored end draw to look from
      {s, "2099001", 6, "无数据！"},
      {s, "2099001", 7, "无数据！"},
  };
  for (const Case& c : cases) {
    desk.clear();
    TrendChart chart;
    EXPECT_FALSE(LoadTrendChart(c.start, c.end, c.type, chart)) << c.start << " " << c.end;
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message}) << c.start << " " << c.end << " " << c.type;
  }
  // The ends of the 32-bit range are issues still.
  for (const auto& [start, end] :
       {std::pair<std::string, std::string>{"-2147483648", e}, {s, "2147483647"}}) {
    desk.clear();
    TrendChart chart;
    EXPECT_TRUE(LoadTrendChart(start, end, 0, chart)) << start << " " << end;
    EXPECT_TRUE(desk.texts().empty()) << start << " " << end;
  }
  // The issue after the last 32-bit one is named as it is, and the selections by it read its digits:
  // no stored issue has 483 as its number in the year; the draws whose last digit is 3 are selected.
  TrendChart chart;
  ASSERT_TRUE(LoadTrendChart(s, "2147483647", 0, chart));
  EXPECT_EQ(chart.nextIssue, 2147483648LL);
  desk.clear();
  EXPECT_FALSE(LoadTrendChart(s, "2147483647", 1, chart));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"无数据！"});
  ASSERT_TRUE(LoadTrendChart(s, "2147483647", 2, chart));
  ASSERT_FALSE(chart.draws.empty());
  for (const auto& d : chart.draws) EXPECT_EQ(d.kjqh % 10, 3) << d.kjqh;

  // A draw stored at the last 32-bit issue, the year's last: the next issue is the next year's first.
  Draw last = draws.back();
  last.kjqh = 2147483647;
  last.date = "2015-12-31";
  testing::InsertDraws({last});
  ASSERT_TRUE(LoadTrendChart(s, "2147483647", 0, chart));
  EXPECT_EQ(chart.nextIssue, 2147484001LL);
  ASSERT_FALSE(chart.draws.empty());
  EXPECT_EQ(chart.draws.back().kjqh, 2147483647);
  ASSERT_TRUE(LoadTrendChart(s, "2147483647", 2, chart));
  ASSERT_FALSE(chart.draws.empty());
  // 2147484001 has 4 as its seventh digit.
  for (const auto& d : chart.draws) EXPECT_EQ(d.kjqh % 10, 4) << d.kjqh;
}

TEST_F(TrendSelections, QueriesCarryTheirValuesAsParameters) {
  const int s = draws[10].kjqh, e = draws[20].kjqh;
  for (int type = 0; type < kTrendChartTypes; ++type) {
    DrawSelect q;
    ASSERT_TRUE(BuildTrendQuery(type, s, e, q)) << type;
    EXPECT_EQ(q.where.find(std::to_string(s)), std::string::npos) << q.where;
    EXPECT_EQ(q.where.find(std::to_string(e)), std::string::npos) << q.where;
    EXPECT_EQ(q.where.find("='"), std::string::npos) << q.where;
    EXPECT_FALSE(q.params.empty()) << type;
  }
}

// Five draws whose patterns are worked by hand. Row 2 forms 1等距 (14: 12,16), 2等距 (19: 16,22),
// 连斜 (02: 03,04) and 横跳斜 (09: 10,12) with row 1, yet those columns start on row 3; 30 is drawn in
// rows 3 and 4 but not in row 5; 斜3 is a hit on rows 3, 4 and 5.
std::vector<Draw> fixtureDraws() {
  std::vector<Draw> d = testing::GenerateDraws(5);
  const std::array<int, 6> reds[] = {{3, 4, 10, 12, 16, 22},
                                     {2, 9, 14, 19, 27, 33},
                                     {1, 8, 15, 20, 26, 30},
                                     {7, 11, 16, 24, 28, 30},
                                     {1, 6, 11, 17, 22, 33}};
  const int blues[] = {10, 14, 5, 6, 7};
  for (int i = 0; i < 5; ++i) {
    d[i].reds = reds[i];
    d[i].blue = blues[i];
  }
  return d;
}

TrendChart chartOf(const std::vector<Draw>& draws, int nextIssue) {
  TrendChart c;
  for (const Draw& d : draws) {
    TrendDraw t;
    t.kjqh = d.kjqh;
    t.kjhm = d.kjhm();
    t.reds.assign(d.reds.begin(), d.reds.end());
    t.blue = d.blue;
    c.draws.push_back(t);
  }
  c.nextIssue = nextIssue;
  ComputeTrendPatterns(c);
  return c;
}

int col(const char* header) {
  for (int j = 0; j < kTrendPatterns; ++j)
    if (std::string(kTrendPatternColumns[j].header) == header) return kTrendFirstPatternCol + j;
  throw std::out_of_range(header);
}

TEST(TrendGrid, LayoutOfASmallChart) {
  const std::vector<Draw> draws = fixtureDraws();
  TrendChart chart = chartOf(draws, 2003006);
  chart.draws[2].cqsx = "30,01,08,15,20,26";
  Grid g;
  const std::string presel = FillTrendGrid(chart, g);
  EXPECT_EQ(presel, "06,07,08");
  ASSERT_EQ(g.rows(), 11);
  ASSERT_EQ(g.cols(), 69);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 3);
  EXPECT_EQ(g.backColor(), rgb(51, 153, 102));

  // Header.
  EXPECT_EQ(g.textMatrix(0, 0), "期号");
  EXPECT_EQ(g.textMatrix(0, 1), "红球号码");
  EXPECT_EQ(g.textMatrix(0, 2), "蓝");
  EXPECT_EQ(g.textMatrix(0, 3), "01");
  EXPECT_EQ(g.textMatrix(0, 35), "33");
  EXPECT_EQ(g.textMatrix(0, 36), "出球顺序");
  EXPECT_EQ(g.textMatrix(0, 37), "跳1");
  EXPECT_EQ(g.textMatrix(0, 51), "><");
  EXPECT_EQ(g.textMatrix(0, 68), "01距");
  for (int c = 0; c < 69; ++c) {
    EXPECT_TRUE(g.cellFontBold(0, c)) << c;
    EXPECT_EQ(g.colAlignment(c), GridAlign::CenterCenter) << c;
  }
  const std::pair<int, int> widths[] = {{0, 550},   {1, 1700}, {2, 500},  {3, 450},  {35, 450},
                                        {36, 1800}, {37, 500}, {60, 500}, {61, 680}, {68, 680}};
  for (auto [c, w] : widths) EXPECT_EQ(g.colWidth(c), w) << c;
  EXPECT_EQ(g.rowHeight(0), 300);
  EXPECT_EQ(g.rowHeight(5), 300);
  EXPECT_EQ(g.rowHeight(6), 330);
  EXPECT_EQ(g.rowHeight(8), 330);
  EXPECT_EQ(g.rowHeight(9), 300);

  // Draw rows.
  EXPECT_EQ(g.textMatrix(1, 0), "03001");
  EXPECT_EQ(g.textMatrix(1, 1), "03,04,10,12,16,22");
  EXPECT_EQ(g.textMatrix(1, 2), "10");
  EXPECT_EQ(g.textMatrix(3, 36), "30,01,08,15,20,26");
  EXPECT_EQ(g.textMatrix(1, 36), "");
  EXPECT_EQ(g.textMatrix(3, 10), "08");
  EXPECT_TRUE(g.cellFontBold(3, 10));
  EXPECT_EQ(g.textMatrix(3, 9), "");
  EXPECT_FALSE(g.cellFontBold(3, 9));

  // Patterns: worked values, and zeros above each column's first row.
  EXPECT_EQ(g.textMatrix(5, col("跳1")), "1");    // 01 of row 3
  EXPECT_EQ(g.textMatrix(5, col("跳2")), "1");    // 33 of row 2
  EXPECT_EQ(g.textMatrix(5, col("跳3")), "1");    // 22 of row 1
  EXPECT_EQ(g.textMatrix(4, col("跳2")), "1");    // 16 of row 1
  EXPECT_EQ(g.textMatrix(3, col("斜3")), "2");    // 01 (02, 03) and 08 (09, 10)
  EXPECT_EQ(g.textMatrix(4, col("斜3")), "2");    // 07 (08, 09) and 16 (15, 14)
  EXPECT_EQ(g.textMatrix(5, col("斜3")), "2");    // 06 (07, 08) and 17 (16, 15)
  EXPECT_EQ(g.textMatrix(3, col("2等距")), "1");  // 30: 27, 33
  EXPECT_EQ(g.textMatrix(4, col("1等距")), "1");  // 28: 26, 30
  EXPECT_EQ(g.textMatrix(1, col("连号")), "1");
  EXPECT_EQ(g.textMatrix(1, col("尾组")), "5");
  EXPECT_EQ(g.textMatrix(1, col("间距3")), "1");
  EXPECT_EQ(g.textMatrix(1, col("红蓝")), "1");
  EXPECT_EQ(g.textMatrix(2, col("红蓝")), "1");
  EXPECT_EQ(g.textMatrix(3, col("红蓝")), "0");
  for (int j = 0; j < kTrendPatterns; ++j)
    for (int r = 1; r < kTrendPatternColumns[j].fromRow && r <= 5; ++r)
      EXPECT_EQ(g.textMatrix(r, kTrendFirstPatternCol + j), "0")
          << r << " " << kTrendPatternColumns[j].header;
  EXPECT_EQ(g.textMatrix(4, col("跳3")), "0");

  // Zone bands over 01..07, 15..21, 29..33 down to the hit-rate row.
  for (int r = 1; r <= 9; ++r)
    for (int c = 3; c <= 35; ++c) {
      const bool band = c <= 9 || (c >= 17 && c <= 23) || c >= 31;
      EXPECT_EQ(g.cellBackColor(r, c), band ? rgb(153, 51, 102) : rgb(51, 153, 102)) << r << "," << c;
    }
  EXPECT_EQ(g.cellFormat(10, 3).backColor, std::nullopt);

  // Last-draw marks: row 4 where it differs from row 5; row 3 where it differs from both.
  EXPECT_EQ(g.cellForeColor(4, 7 + 2), rgb(199, 199, 44));     // 07 left after row 4
  EXPECT_EQ(g.cellForeColor(4, 30 + 2), rgb(199, 199, 44));    // 30 too
  EXPECT_EQ(g.cellForeColor(4, 1 + 2), rgb(199, 199, 44));     // 01 came in row 5
  EXPECT_EQ(g.cellFormat(4, 11 + 2).foreColor, std::nullopt);  // 11 in both
  EXPECT_EQ(g.cellForeColor(3, 8 + 2), rgb(236, 241, 241));    // 08 in neither later row
  EXPECT_EQ(g.cellFormat(3, 30 + 2).foreColor, std::nullopt);  // 30 again in row 4, not in row 5
  EXPECT_EQ(g.cellFormat(3, 1 + 2).foreColor, std::nullopt);   // 01 again in row 5
  EXPECT_EQ(g.cellFormat(3, 6 + 2).foreColor, std::nullopt);   // row 3 empty like row 4
  EXPECT_EQ(g.cellFormat(3, 5 + 2).foreColor, std::nullopt);   // empty in rows 3 to 5
  EXPECT_EQ(g.cellFormat(2, 14 + 2).foreColor, std::nullopt);

  // Pre-selection rows and the hit-rate row.
  EXPECT_EQ(g.textMatrix(6, 1), "2003006期预选号1");
  EXPECT_EQ(g.textMatrix(8, 1), "2003006期预选号3");
  EXPECT_EQ(g.textMatrix(6, 5), "");
  EXPECT_EQ(g.textMatrix(9, 1), "命中概率");
  // Drawn twice: 01 11 16 22 30 33; never: 05 13 18 21 23 25 29 31 32; the others once.
  const std::set<int> never = {5, 13, 18, 21, 23, 25, 29, 31, 32};
  for (int n = 1; n <= 33; ++n) {
    const bool top = n == 1 || n == 11 || n == 16 || n == 22 || n == 30 || n == 33;
    EXPECT_EQ(g.textMatrix(9, n + 2), top ? "40" : (never.count(n) ? "0" : "20")) << n;
    EXPECT_EQ(g.cellFormat(9, n + 2).foreColor, top ? std::optional<Rgb>(rgb(255, 255, 255)) : std::nullopt)
        << n;
    EXPECT_EQ(g.cellFontName(9, n + 2), "Arial Narrow");
    EXPECT_EQ(g.cellFontSize(9, n + 2), 8);
  }
  // Each pattern's share is over the rows it is computed on.
  EXPECT_EQ(g.textMatrix(9, col("跳1")), "33.33") << "one hit among rows 3 to 5";
  EXPECT_EQ(g.textMatrix(9, col("跳2")), "100") << "rows 4 and 5";
  EXPECT_EQ(g.textMatrix(9, col("斜3")), "100") << "rows 3 to 5, not 3 of 2";
  EXPECT_EQ(g.textMatrix(9, col("1等距")), "33.33");
  EXPECT_EQ(g.textMatrix(9, col("2等距")), "33.33");
  EXPECT_EQ(g.textMatrix(9, col("连斜")), "0");
  EXPECT_EQ(g.textMatrix(9, col("尾组")), "100") << "5, 5, 5, 6 and 5 distinct tails, all above 3";
  EXPECT_EQ(g.cellFontName(9, 68), "Arial Narrow");
  EXPECT_EQ(g.textMatrix(10, 1), "");
}

TEST(TrendGrid, HitRatesAreSharesOfTheRowsEachColumnIsComputedOn) {
  TrendChart chart = chartOf(testing::GenerateDraws(10), 2003011);
  chart.patternHits.fill(0);
  chart.patternHits[2] = 3;   // 跳3, from row 5
  chart.patternHits[13] = 4;  // 红蓝, every row
  chart.patternHits[10] = 7;  // 斜3, from row 3
  Grid g;
  FillTrendGrid(chart, g);
  EXPECT_EQ(g.textMatrix(14, col("跳3")), "50");
  EXPECT_EQ(g.textMatrix(14, col("红蓝")), "40");
  EXPECT_EQ(g.textMatrix(14, col("斜3")), "87.5");
  EXPECT_EQ(g.textMatrix(14, col("跳1")), "0");

  // Short charts of the generated draws (four of them are 2003005 to 2003008): every share is at most
  // 100 and is taken over the rows from the column's first row on; without such rows it is empty.
  const std::vector<Draw> draws = testing::GenerateDraws(12);
  for (int n = 1; n <= 8; ++n) {
    const TrendChart c = chartOf({draws.begin() + 4, draws.begin() + 4 + n}, 0);
    Grid h;
    FillTrendGrid(c, h);
    for (int j = 0; j < kTrendPatterns; ++j) {
      const TrendPattern& p = kTrendPatternColumns[j];
      int hits = 0;
      for (int r = p.fromRow; r <= n; ++r)
        hits += Val(h.textMatrix(r, kTrendFirstPatternCol + j)) > p.hitAbove;
      const std::string rate = h.textMatrix(n + 4, kTrendFirstPatternCol + j);
      EXPECT_EQ(rate, n >= p.fromRow ? PercentText(hits, n - p.fromRow + 1) : "") << n << " " << p.header;
      EXPECT_LE(Val(rate), 100) << n << " " << p.header;
    }
  }
}

// Four draws worked by hand for the columns whose hit is more than "not 0": 尾组 (distinct tails) is
// a hit above 3, 重尾 (tails shared with the draw before) above 1; 重号 (numbers repeated from the
// draw before) above 0.
//   01,02,03,11,12,21  tails 1,2,3: 尾组 3
//   04,05,06,14,24,31  tails 1,4,5,6: 尾组 4; 重尾 1 (1); 重号 0
//   07,08,14,17,25,28  tails 4,5,7,8: 尾组 4; 重尾 2 (4, 5); 重号 1 (14)
//   09,10,19,20,29,30  tails 0,9: 尾组 2; 重尾 0; 重号 0
TEST(TrendGrid, HitTallyFollowsEachColumnsCondition) {
  std::vector<Draw> draws = testing::GenerateDraws(4);
  const std::array<int, 6> reds[] = {
      {1, 2, 3, 11, 12, 21}, {4, 5, 6, 14, 24, 31}, {7, 8, 14, 17, 25, 28}, {9, 10, 19, 20, 29, 30}};
  for (int i = 0; i < 4; ++i) draws[i].reds = reds[i];
  const TrendChart chart = chartOf(draws, 2003005);
  const int first = kTrendFirstPatternCol;
  EXPECT_EQ(chart.patternHits[col("尾组") - first], 2);
  EXPECT_EQ(chart.patternHits[col("重尾") - first], 1);
  EXPECT_EQ(chart.patternHits[col("重号") - first], 1);
  EXPECT_EQ(chart.numberCount[14], 2);
  EXPECT_EQ(chart.numberCount[1], 1);
  EXPECT_EQ(chart.numberCount[13], 0);

  Grid g;
  FillTrendGrid(chart, g);
  ASSERT_EQ(g.rows(), 10);
  ASSERT_EQ(g.textMatrix(8, 1), "命中概率");
  const std::pair<int, const char*> rates[] = {
      {col("尾组"), "50"},     // 2 of 4
      {col("重尾"), "33.33"},  // 1 of the 3 rows from the second on
      {col("重号"), "33.33"},  // 1 of 3
      {14 + 2, "50"},          // 14 in 2 of 4
      {1 + 2, "25"},          {13 + 2, "0"},
  };
  for (const auto& [c, text] : rates) EXPECT_EQ(g.textMatrix(8, c), text) << g.textMatrix(0, c);
  EXPECT_EQ(g.cellFormat(8, 14 + 2).foreColor, std::optional<Rgb>(rgb(255, 255, 255))) << "the top rate";
  EXPECT_EQ(g.cellFormat(8, 1 + 2).foreColor, std::nullopt);
}

TEST(TrendGrid, ShortChartsEndWithoutFailing) {
  // Two draws: the columns computed from row 3 on have no rows, so their rates stay empty.
  TrendChart two = chartOf(testing::GenerateDraws(2), 2003003);
  Grid g;
  EXPECT_EQ(FillTrendGrid(two, g), "03,04,05");
  EXPECT_EQ(g.rows(), 8);
  for (int c = 3; c <= 35; ++c) EXPECT_EQ(g.cellFormat(0, c).foreColor, std::nullopt) << "header " << c;
  EXPECT_EQ(g.textMatrix(6, col("跳1")), "");
  EXPECT_EQ(g.textMatrix(6, col("竖跳斜")), "");
  EXPECT_NE(g.textMatrix(6, col("边1")), "");
  EXPECT_NE(g.textMatrix(6, col("连号")), "");
  // One draw: there is no row two above the last; the chart still gets its closing rows.
  const std::vector<Draw> oneDraw = testing::GenerateDraws(1);
  ASSERT_EQ(oneDraw.size(), 1u);
  TrendChart one = chartOf(oneDraw, 2003002);
  Grid h;
  EXPECT_EQ(FillTrendGrid(one, h), "02,03,04");
  EXPECT_EQ(h.rows(), 7);
  EXPECT_EQ(h.textMatrix(5, 1), "命中概率");
  EXPECT_EQ(h.textMatrix(5, col("重号")), "");
  const auto& r = oneDraw[0].reds;
  bool consecutive = false;
  for (int i = 0; i + 1 < 6; ++i) consecutive = consecutive || r[i + 1] - r[i] == 1;
  EXPECT_EQ(h.textMatrix(5, col("连号")), consecutive ? "100" : "0");
  // The marks belong to draw rows: the header of an undrawn number keeps its colour.
  for (int c = 3; c <= 35; ++c) EXPECT_EQ(h.cellFormat(0, c).foreColor, std::nullopt) << "header " << c;
}

// Every drawn number shows in its own column, bold, from 01 in column 3 to 33 in column 35; the
// columns of undrawn numbers stay empty.
TEST(TrendGrid, EachDrawnNumberShowsInItsColumnFrom01To33) {
  const std::vector<Draw> draws = fixtureDraws();
  ASSERT_EQ(draws.size(), 5u);
  ASSERT_EQ(draws[1].reds.back(), 33);
  ASSERT_EQ(draws[2].reds.front(), 1);
  Grid g;
  FillTrendGrid(chartOf(draws, 2003006), g);
  ASSERT_GE(g.rows(), 6);
  for (int r = 1; r <= 5; ++r)
    for (int n = 1; n <= 33; ++n) {
      const auto& reds = draws[static_cast<std::size_t>(r - 1)].reds;
      const bool drawn = std::find(reds.begin(), reds.end(), n) != reds.end();
      EXPECT_EQ(g.textMatrix(r, n + 2), drawn ? Format00(n) : "") << r << " " << n;
      EXPECT_EQ(g.cellFontBold(r, n + 2), drawn) << r << " " << n;
    }
}

TEST(TrendGrid, RebuildStartsAfresh) {
  const TrendChart big = chartOf(testing::GenerateDraws(12), 2003013);
  const TrendChart small = chartOf(fixtureDraws(), 2003006);
  Grid once, twice;
  FillTrendGrid(small, once);
  FillTrendGrid(big, twice);
  twice.setColHidden(10, true);
  TogglePreselMark(twice, "13,14,15", 13, 5);
  FillTrendGrid(small, twice);
  ASSERT_EQ(twice.rows(), once.rows());
  for (int r = 0; r < once.rows(); ++r) {
    EXPECT_EQ(twice.rowHeight(r), once.rowHeight(r)) << r;
    for (int c = 0; c < once.cols(); ++c) {
      EXPECT_EQ(twice.textMatrix(r, c), once.textMatrix(r, c)) << r << "," << c;
      EXPECT_EQ(twice.cellFormat(r, c), once.cellFormat(r, c)) << r << "," << c;
    }
  }
  EXPECT_TRUE(twice.colHidden(10)) << "hidden number columns stay hidden";
}

TEST(TrendGrid, PreselectionMarksToggle) {
  TrendChart chart = chartOf(testing::GenerateDraws(120), 2004001);
  Grid g;
  const std::string presel = FillTrendGrid(chart, g);
  EXPECT_EQ(presel, "121,122,123");
  EXPECT_TRUE(TogglePreselMark(g, presel, 122, 15));
  EXPECT_EQ(g.textMatrix(122, 15), "13");
  EXPECT_TRUE(g.cellFontBold(122, 15));
  EXPECT_EQ(g.cellForeColor(122, 15), rgb(200, 200, 200));
  EXPECT_TRUE(TogglePreselMark(g, presel, 122, 15));
  EXPECT_EQ(g.textMatrix(122, 15), "");
  const std::string label = g.textMatrix(121, 1);
  EXPECT_FALSE(TogglePreselMark(g, presel, 121, 1));
  EXPECT_EQ(g.textMatrix(121, 1), label);
  const std::string drawn = g.textMatrix(12, 15);
  EXPECT_FALSE(TogglePreselMark(g, presel, 12, 15));
  EXPECT_EQ(g.textMatrix(12, 15), drawn);
  EXPECT_FALSE(TogglePreselMark(g, presel, 124, 15)) << "the hit-rate row";
  EXPECT_FALSE(TogglePreselMark(g, presel, 123, 36));
  EXPECT_FALSE(TogglePreselMark(g, "", 122, 15)) << "before the first run";
}

TEST(TrendChartRun, FillsGridAndCaptionOrLeavesThemOnFailure) {
  testing::TempDatabase db;
  RecordingDesktop desk;
  const std::vector<Draw> draws = testing::GenerateDraws(60);
  testing::InsertDraws(draws);
  Grid g;
  std::string caption, presel;
  ASSERT_TRUE(
      FillTrendChart(std::to_string(draws[10].kjqh), std::to_string(draws[59].kjqh), 0, g, caption, presel));
  EXPECT_EQ(caption, "走势图结果  [共50期]");
  EXPECT_EQ(presel, "51,52,53");
  EXPECT_EQ(g.rows(), 56);
  EXPECT_EQ(g.textMatrix(1, 1), draws[10].kjhm());
  EXPECT_EQ(g.textMatrix(51, 1), std::to_string(draws[59].kjqh + 1) + "期预选号1");
  const std::uint64_t revision = g.revision();
  caption = "kept";
  EXPECT_FALSE(FillTrendChart("2099001", "2099002", 0, g, caption, presel));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"无数据！"});
  EXPECT_EQ(g.revision(), revision);
  EXPECT_EQ(caption, "kept");
  EXPECT_EQ(presel, "51,52,53");

  // A draw whose text does not hold six numbers stops the run before the shown grid is touched.
  desk.clear();
  db.exec("update cphm set kjhm='01,02,03' where kjqh=" + std::to_string(draws[30].kjqh));
  EXPECT_FALSE(
      FillTrendChart(std::to_string(draws[10].kjqh), std::to_string(draws[59].kjqh), 0, g, caption, presel));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"第" + std::to_string(draws[30].kjqh) +
                                                   "期开奖号码不是六个红球号码，无法分析！"});
  EXPECT_EQ(g.revision(), revision);
  EXPECT_EQ(caption, "kept");
}

// The whole chart, fixed rows and columns too, reads back from the exported workbook.
TEST(TrendExport, TheWholeChartReadsBack) {
  testing::TempDatabase db;  // a temporary folder
  RecordingDesktop desk;
  Grid g;
  FillTrendGrid(chartOf(fixtureDraws(), 2003006), g);
  desk.dialogAnswers = {db.folder() + "/trend.xls"};
  EXPECT_TRUE(ExportGridAsXls(g));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"保存成功！"});
  EXPECT_FALSE(std::filesystem::exists(db.folder() + "/trend.xls.xls"));

  const auto cells = testing::ReadXlsCells(db.folder() + "/trend.xls");
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(g.rows()));
  ASSERT_EQ(cells[0].size(), 69u);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(cells[r][c], g.textMatrix(r, c)) << r << "," << c;
}

}  // namespace
}  // namespace ssq
