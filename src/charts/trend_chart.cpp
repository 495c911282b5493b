/*
 * Builds a red-ball trend chart from a stored-draw query chosen by one of eight types, with one
 * column per red number, the ball-out order and a set of pattern counts per draw. LoadTrendChart
 * parses the issue range and builds the query with BuildTrendQuery. It then reads the draws into a
 * TrendChart and has ComputeTrendPatterns fill per-draw pattern values, red counts and pattern
 * hits. FillTrendGrid writes that chart into the grid with three pre-selection rows and a hit-rate
 * row, and FillTrendChart runs the two in that order. TogglePreselMark later works on the
 * pre-selection rows whose indices FillTrendGrid returned.
 */
#include "charts/trend_chart.h"

#include <algorithm>

#include "charts/shape_counters.h"
#include "charts/trend_counters.h"
#include "common/issue_lists.h"
#include "common/lunar.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

// Indexed by the type passed to BuildTrendQuery, 0..7.
const std::array<const char*, kTrendChartTypes> kTrendChartTypeNames = {
    "红球基本走势图",   "红球同期走势图", "红球同尾期走势图", "红球奇数期走势图",
    "红球偶数期走势图", "阳历同期走势图", "阴历同期走势图",   "同星期走势图"};

// Each entry is header, fromRow and hitAbove. A pattern is computed only from the fromRow-th draw
// (1-based) on, and a row is a hit when its value exceeds hitAbove: 跳3 starts at row 5, and 尾组 is
// a hit only above 3.
const std::array<TrendPattern, kTrendPatterns> kTrendPatternColumns = {{
    {"跳1", 3, 0},    {"跳2", 4, 0},    {"跳3", 5, 0},    {"边1", 2, 0},   {"边2", 2, 0},   {"边3", 2, 0},
    {"横跳", 1, 0},   {"重号", 2, 0},   {"连号", 1, 0},   {"对望", 1, 0},  {"斜3", 3, 0},   {"尾组", 1, 3},
    {"重尾", 2, 1},   {"红蓝", 1, 0},   {"><", 3, 0},     {"∨", 2, 0},     {"∧", 2, 0},     {"┌", 2, 0},
    {"┐", 2, 0},      {"1∨", 3, 0},     {"2∨", 4, 0},     {"菱形", 3, 0},  {"重斜", 3, 0},  {"连斜", 3, 0},
    {"横跳斜", 3, 0}, {"竖跳斜", 4, 0}, {"隔期边", 3, 0}, {"1等距", 3, 0}, {"间距3", 1, 0}, {"2等距", 3, 0},
    {"间距5", 1, 0},  {"01距", 1, 0},
}};

namespace {

constexpr int kRowHeight = 300;
constexpr int kPreselRowHeight = 330;
constexpr const char* kRateFont = "Arial Narrow";
constexpr double kRateFontSize = 8;

bool isNumberCol(int c) {
  return c >= kTrendFirstNumberCol && c <= kTrendLastNumberCol;
}

// The date of the stored draw of issue, or false with the message shown.
bool drawDate(int issue, CivilDate& date) {
  Recordset rs;
  if (!QueryOrTip("Select kjdate from cphm where kjqh=?", rs, {issue})) return false;
  // Without a stored end draw there is no date to look from.
  if (rs.eof() || !ParseDate(rs[0].toString(), date)) {
    ShowTip("无数据！");
    return false;
  }
  return true;
}

}  // namespace

CivilDate NextDrawDate(const CivilDate& d) {
  // Weekdays 1 and 3 step two days and weekday 5 steps three; any other weekday returns the date
  // unchanged.
  switch (Weekday(d)) {
    case 1:
    case 3:
      return AddDays(d, 2);
    case 5:
      return AddDays(d, 3);
    default:
      return d;
  }
}

// before(k) is the k-th earlier draw's text, or empty on the first rows, so the counters take
// empty texts there. Columns whose fromRow lies after this row are then zeroed, so row 3 leaves 跳3
// at 0.
TrendPatternRow TrendPatternValues(const std::vector<TrendDraw>& draws, std::size_t i) {
  const int row = static_cast<int>(i) + 1;
  const std::string& cur = draws[i].kjhm;
  auto before = [&](std::size_t k) -> std::string { return i >= k ? draws[i - k].kjhm : std::string(); };
  const std::string p1 = before(1), p2 = before(2), p3 = before(3), p4 = before(4);

  const JumpCounts jumps = CountJumps(cur, p1, p2, p3, p4);
  const EdgeCounts edges = CountEdges(cur, p1);
  const JumpRepeatCounts jr = CountJumpAndRepeat(cur, p1);
  // The red-blue entry is 1 when the blue's two-digit text occurs anywhere in the reds text.
  const TrendPatternRow all = {
      jumps.j1,
      jumps.j2,
      jumps.j3,
      edges.e1,
      edges.e2,
      edges.e3,
      jr.h,
      jr.r,
      CountConsecutivePairs(cur),
      CountMirrorPairs(cur),
      CountDiagonal3(cur, p1, p2),
      CountTailGroups(cur),
      CountRepeatTails(cur, p1),
      cur.find(Format00(draws[i].blue)) != std::string::npos ? 1 : 0,
      CountZigzag(cur, p1, p2),
      CountVee(cur, p1),
      CountWedge(cur, p1),
      CountCornerLeft(cur, p1),
      CountCornerRight(cur, p1),
      CountVee1(cur, p1, p2),
      CountVee2(cur, p1, p2, p3),
      CountDiamond(cur, p1, p2),
      CountRepeatDiagonal(cur, p1, p2),
      CountConsecutiveDiagonal(cur, p1),
      CountJumpDiagonal(cur, p1),
      CountVerticalJumpDiagonal(cur, p1, p2, p3),
      CountAlternateEdge(cur, p1, p2),
      CountEquidistant(cur, p1, 2),
      CountSpacingPairs(cur, 3),
      CountEquidistant(cur, p1, 3),
      CountSpacingPairs(cur, 5),
      HasGapPattern(cur, "00,01"),
  };
  TrendPatternRow values{};
  for (int j = 0; j < kTrendPatterns; ++j)
    if (row >= kTrendPatternColumns[j].fromRow) values[j] = all[j];
  return values;
}

bool ComputeTrendPatterns(TrendChart& chart, const std::function<bool()>& stopRequested) {
  // State is reset first, so a stop request midway returns false with counts for the draws seen so
  // far only.
  chart.patterns.clear();
  chart.numberCount.fill(0);
  chart.patternHits.fill(0);
  for (std::size_t i = 0; i < chart.draws.size(); ++i) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    // numberCount is indexed by the red itself; values outside 1..33 are not counted.
    for (int a : chart.draws[i].reds)
      if (a >= 1 && a <= 33) ++chart.numberCount[a];
    const TrendPatternRow values = TrendPatternValues(chart.draws, i);
    // Hits are counted only from each pattern's fromRow, matching the denominator FillTrendGrid
    // divides by.
    for (int j = 0; j < kTrendPatterns; ++j)
      if (static_cast<int>(i) + 1 >= kTrendPatternColumns[j].fromRow &&
          values[j] > kTrendPatternColumns[j].hitAbove)
        ++chart.patternHits[j];
    chart.patterns.push_back(values);
  }
  return true;
}

bool BuildTrendQuery(int type, int start, int end, DrawSelect& q) {
  const std::string range = "kjqh>=? and kjqh<=?";
  q = {};
  switch (type) {
    // Type 0 is the plain issue range.
    case 0:
      q.where = range;
      q.params = {start, end};
      return true;
    // Types 1 and 2 match the next issue's text instead of the range: characters 5..7 for type 1
    // and character 7 for type 2. SQL substr is 1-based, so substr(4, 3) on the C++ side is the
    // same span, and start is not used.
    case 1:
    case 2: {
      const long long next = NextIssue(end);
      if (next == 0) return false;  // its message is shown
      const std::string text = std::to_string(next);
      if (type == 1) {
        q.where = "substr(kjqh,5,3)=?";
        q.params = {text.size() >= 5 ? text.substr(4, 3) : std::string()};
      } else {
        q.where = "substr(kjqh,7,1)=?";
        q.params = {text.size() >= 7 ? text.substr(6, 1) : std::string()};
      }
      return true;
    }
    // Types 3 and 4 keep odd or even issues within the range, judged by the number in characters
    // 5..7.
    case 3:
    case 4:
      q.where = "cast(substr(kjqh,5,3) as integer) % 2=? and " + range;
      q.params = {type == 3 ? 1 : 0, start, end};
      return true;
    // Types 5..7 take the end draw's date and step to the next draw date. They then match its day
    // of month (no range), its lunar day through nnDate (no range), or its weekday within the
    // range.
    case 5:
    case 6:
    case 7: {
      CivilDate d;
      if (!drawDate(end, d)) return false;
      const CivilDate r = NextDrawDate(d);
      if (type == 5) {
        q.where = "cast(strftime('%d',kjdate) as integer)=?";
        q.params = {r.day};
      } else if (type == 6) {
        q.where = "nnDate=?";
        q.params = {LunarDayOfMonth(GetYlDate(FormatDate(r)))};
      } else {
        q.where = "kjWeek=? and " + range;
        q.params = {Weekday(r), start, end};
      }
      return true;
    }
    default:
      // An unknown type fails without a message.
      return false;
  }
}

bool LoadTrendChart(const std::string& startText, const std::string& endText, int type, TrendChart& chart,
                    const std::function<bool()>& stopRequested) {
  int start = 0, end = 0;
  if (!ParseLong(startText, start) || !ParseLong(endText, end)) {
    ShowTip("开始期号或结束期号必须为数字！");
    return false;
  }
  // The grid shows the reds, the blue and the ball-out order, and the patterns read the reds and the
  // blue: the run is refused at a draw that cannot be read, before anything is drawn.
  DrawSelect q;
  if (!BuildTrendQuery(type, start, end, q)) return false;
  q.blue = true;
  q.extra = {"cqsx"};
  std::vector<StoredDraw> stored;
  if (!ReadDrawsOrTip(q, stored)) return false;
  if (stored.empty()) {
    ShowTip("无数据！");
    return false;
  }
  // The chart is reset only after a non-empty read, so any earlier failure leaves the caller's
  // chart as it was.
  chart = {};
  for (const StoredDraw& s : stored)
    chart.draws.push_back({.kjqh = s.issue,
                           .kjhm = s.text,
                           .cqsx = s.extra[0].toString(),
                           .reds = {s.reds.begin(), s.reds.end()},
                           .blue = s.blue});
  chart.nextIssue = NextIssue(end);
  return ComputeTrendPatterns(chart, stopRequested);
}

std::string FillTrendGrid(const TrendChart& chart, Grid& vs1) {
  static const int widths[] = {550, 1700, 500};
  const int n = static_cast<int>(chart.draws.size());
  Grid::UpdateBatch batch(vs1);

  // Layout.
  vs1.setBackColor(kTrendBackColor);
  vs1.setBackColorBkg(kTrendBackColor);
  vs1.setGridColor(kTrendLineColor);
  vs1.setGridColorFixed(kTrendLineColor);
  vs1.setRows(0);
  vs1.clear();
  // Rows are the header at 0, draws at 1..n, pre-selection at n+1..n+3 and hit rates at n+4;
  // setRows(n + 6) at the end adds one blank row.
  vs1.setRows(n + 5);
  vs1.setCols(kTrendCols);
  vs1.setFixedCols(3);
  vs1.setFixedRows(1);
  vs1.setRowHeight(0, kRowHeight);
  const char* headers[] = {"期号", "红球号码", "蓝"};
  for (int c = 0; c < kTrendCols; ++c) {
    std::string header;
    int width = 0;
    if (c < 3) {
      header = headers[c];
      width = widths[c];
    } else if (isNumberCol(c)) {
      // Number column c shows red c - 2, so red 1 sits in column 3.
      header = Format00(c - 2);
      width = 450;
    } else if (c == kTrendOrderCol) {
      header = "出球顺序";
      width = 1800;
    } else {
      header = kTrendPatternColumns[c - kTrendFirstPatternCol].header;
      width = c <= 60 ? 500 : 680;
    }
    vs1.setTextMatrix(0, c, header);
    vs1.setColAlignment(c, GridAlign::CenterCenter);
    vs1.setColWidth(c, width);
  }
  vs1.setCellFontBold(0, 0, 0, kTrendCols - 1, true);

  // One row per draw.
  for (int i = 1; i <= n; ++i) {
    const TrendDraw& d = chart.draws[i - 1];
    vs1.setRowHeight(i, kRowHeight);
    vs1.setTextMatrix(i, 0, ShortIssue(d.kjqh));
    vs1.setTextMatrix(i, 2, Format00(d.blue));
    vs1.setTextMatrix(i, 1, d.kjhm);
    vs1.setTextMatrix(i, kTrendOrderCol, d.cqsx);
    // Reds outside 1..33 are skipped; each valid red is written bold in its own column.
    for (int a : d.reds) {
      if (a < 1 || a > 33) continue;
      vs1.setTextMatrix(i, a + 2, Format00(a));
      vs1.setCellFontBold(i, a + 2, true);
    }
    for (int j = 0; j < kTrendPatterns; ++j)
      vs1.setTextMatrix(i, kTrendFirstPatternCol + j, std::to_string(chart.patterns[i - 1][j]));
  }

  // Zone bands over 01..07, 15..21 and 29..33.
  for (auto [c1, c2] : {std::pair{3, 9}, std::pair{17, 23}, std::pair{31, 35}})
    vs1.setCellBackColor(1, c1, n + 4, c2, kTrendZoneColor);

  // Numbers of the second- and third-last draws that the later draws did not repeat; the marks fall on
  // draw rows only, never on the header.
  for (int c = kTrendFirstNumberCol; c <= kTrendLastNumberCol; ++c) {
    // Whenever the second-last row's text differs from the last row's, it gets its colour, and the
    // third-last row's gets its colour when it differs from both. Equal texts, empty ones
    // included, are left alone.
    const std::string& last = vs1.textMatrix(n, c);
    if (n - 1 >= 1 && vs1.textMatrix(n - 1, c) != last) vs1.setCellForeColor(n - 1, c, kTrendSecondLastColor);
    if (n - 2 >= 1 && vs1.textMatrix(n - 2, c) != last &&
        vs1.textMatrix(n - 2, c) != vs1.textMatrix(n - 1, c))
      vs1.setCellForeColor(n - 2, c, kTrendThirdLastColor);
  }

  // Pre-selection rows.
  std::vector<std::string> presel;
  for (int k = 1; k <= 3; ++k) {
    vs1.setRowHeight(n + k, kPreselRowHeight);
    vs1.setTextMatrix(n + k, 1, std::to_string(chart.nextIssue) + "期预选号" + std::to_string(k));
    // presel holds the grid row indices of the three rows as two-digit texts; n = 30 gives
    // "31,32,33".
    presel.push_back(Format00(n + k));
  }

  // Hit rates.
  const int h = n + 4;
  vs1.setRowHeight(h, kRowHeight);
  vs1.setTextMatrix(h, 1, "命中概率");
  // top is the highest percentage, and every number that reaches it is coloured, so tied numbers
  // all get the mark.
  double top = 0;
  for (int c = kTrendFirstNumberCol; c <= kTrendLastNumberCol; ++c) {
    vs1.setTextMatrix(h, c, PercentText(chart.numberCount[c - 2], n));
    top = std::max(top, PercentValue(chart.numberCount[c - 2], n));
  }
  for (int c = kTrendFirstNumberCol; c <= kTrendLastNumberCol; ++c)
    if (PercentValue(chart.numberCount[c - 2], n) == top) vs1.setCellForeColor(h, c, kTrendTopRateColor);
  // Each pattern's share is taken over the rows it was computed on: from its first row to the last.
  for (int j = 0; j < kTrendPatterns; ++j)
    vs1.setTextMatrix(h, kTrendFirstPatternCol + j,
                      RateText(chart.patternHits[j], n - kTrendPatternColumns[j].fromRow + 1));
  for (auto [c1, c2] : {std::pair{kTrendFirstNumberCol, kTrendLastNumberCol},
                        std::pair{kTrendFirstPatternCol, kTrendCols - 1}}) {
    vs1.setCellFontName(h, c1, h, c2, kRateFont);
    vs1.setCellFontSize(h, c1, h, c2, kRateFontSize);
  }
  vs1.setRows(n + 6);
  return Join(presel, ",");
}

std::string TrendResultCaption(int draws) {
  return "走势图结果  [共" + std::to_string(draws) + "期]";
}

bool FillTrendChart(const std::string& startText, const std::string& endText, int type, Grid& vs1,
                    std::string& caption, std::string& preselRows,
                    const std::function<bool()>& stopRequested) {
  // The grid is touched only once the chart has loaded, so any failure or stop leaves the grid,
  // caption and preselRows as they were.
  TrendChart chart;
  if (!LoadTrendChart(startText, endText, type, chart, stopRequested)) return false;
  caption = TrendResultCaption(static_cast<int>(chart.draws.size()));
  preselRows = FillTrendGrid(chart, vs1);
  return true;
}

// Acts only on a listed pre-selection row and a number column. An empty cell gets the column's
// number in bold with the mark colour, and a filled one is emptied; false means nothing changed.
bool TogglePreselMark(Grid& vs1, const std::string& preselRows, int r, int c) {
  if (preselRows.empty() || !isNumberCol(c)) return false;
  bool listed = false;
  for (const std::string& item : Split(preselRows, ","))
    if (!Trim(item).empty() && SaturateCast<int>(Val(item)) == r) listed = true;
  if (!listed) return false;
  if (vs1.textMatrix(r, c).empty()) {
    vs1.setTextMatrix(r, c, Format00(c - 2));
    vs1.setCellFontBold(r, c, true);
    vs1.setCellForeColor(r, c, kTrendMarkColor);
  } else {
    vs1.setTextMatrix(r, c, "");
  }
  return true;
}

}  // namespace ssq
