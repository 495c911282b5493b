#pragma once
// The regular trend chart: the draws of one of eight selections laid out over the 33 red numbers, with
// 32 pattern columns, three pre-selection rows for the next issue and a closing hit-rate row.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "data/stored_draws.h"
#include "platform/grid/grid.h"

namespace ssq {

// The chart selections, in the order of the window's list.
inline constexpr int kTrendChartTypes = 8;
extern const std::array<const char*, kTrendChartTypes> kTrendChartTypeNames;

// The date of the draw after a draw held on d (draws on Sunday, Tuesday, Thursday); any other day
// gives d itself.
CivilDate NextDrawDate(const CivilDate& d);

// One selected draw.
struct TrendDraw {
  int kjqh = 0;
  std::string kjhm;       // 01,05,12,20,28,33
  std::string cqsx;       // ball-out order; empty while not fetched
  std::vector<int> reds;  // the six reds a1..a6 as stored
  int blue = 0;
};

// Grid columns.
inline constexpr int kTrendCols = 69;
inline constexpr int kTrendFirstNumberCol = 3;  // 01 .. 33 in columns 3 .. 35
inline constexpr int kTrendLastNumberCol = 35;
inline constexpr int kTrendOrderCol = 36;
inline constexpr int kTrendFirstPatternCol = 37;
inline constexpr int kTrendPatterns = 32;

// One pattern column: header, the first data row it is computed on, and the value above which a row is
// a hit.
struct TrendPattern {
  const char* header;
  int fromRow;
  int hitAbove;
};
extern const std::array<TrendPattern, kTrendPatterns> kTrendPatternColumns;

using TrendPatternRow = std::array<int, kTrendPatterns>;

// The pattern values of the draw at index i of draws (0 where a column is not yet computed).
TrendPatternRow TrendPatternValues(const std::vector<TrendDraw>& draws, std::size_t i);

// A selection with its patterns and tallies.
struct TrendChart {
  std::vector<TrendDraw> draws;
  long long nextIssue = 0;  // the issue after the end issue, named in the pre-selection rows
  std::vector<TrendPatternRow> patterns;
  std::array<int, 34> numberCount{};  // by red number 1..33
  std::array<int, kTrendPatterns> patternHits{};
};

// Fills patterns and the tallies from draws, letting events run before each draw; false when
// stopRequested, asked after events have run, said so.
bool ComputeTrendPatterns(TrendChart& chart, const std::function<bool()>& stopRequested = {});

// The draws of a selection: their condition with its bound values. start and end are the issue range;
// the selections that look at the draw after end read its date. False (with a message where there is
// one) when the condition cannot be built.
bool BuildTrendQuery(int type, int start, int end, DrawSelect& query);

// Reads the range texts, selects the draws and computes the chart. False with the message shown
// ("无数据！" for an empty selection, the database's text for a failing query, the issue of a draw whose
// reds or blue cannot be read), or without one when stopRequested said so.
bool LoadTrendChart(const std::string& startText, const std::string& endText, int type, TrendChart& chart,
                    const std::function<bool()>& stopRequested = {});

// Colours of the grid.
inline constexpr Rgb kTrendBackColor = rgb(51, 153, 102);
inline constexpr Rgb kTrendLineColor = rgb(0, 0, 0);
inline constexpr Rgb kTrendZoneColor = rgb(153, 51, 102);
inline constexpr Rgb kTrendSecondLastColor = rgb(199, 199, 44);
inline constexpr Rgb kTrendThirdLastColor = rgb(236, 241, 241);
inline constexpr Rgb kTrendTopRateColor = rgb(255, 255, 255);
inline constexpr Rgb kTrendMarkColor = rgb(200, 200, 200);

// Rebuilds the whole grid: header, one row per draw, the pre-selection rows, the hit-rate row and an
// empty last row. Returns the row numbers of the pre-selection rows as "51,52,53".
std::string FillTrendGrid(const TrendChart& chart, Grid& vs1);

// "走势图结果  [共N期]".
std::string TrendResultCaption(int draws);

// The whole run of the analysis button: false, grid untouched, when nothing was selected or the run was
// stopped. Events run while the patterns are computed; the grid is filled afterwards in one go.
bool FillTrendChart(const std::string& startText, const std::string& endText, int type, Grid& vs1,
                    std::string& caption, std::string& preselRows,
                    const std::function<bool()>& stopRequested = {});

// A left click on (r, c): in a pre-selection row and a number column it marks the number in light
// grey bold, or empties a marked cell. False when the cell is not one to mark.
bool TogglePreselMark(Grid& vs1, const std::string& preselRows, int r, int c);

}  // namespace ssq
