#include "stats/cold_hot.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include "common/issue_lists.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr int kRankCol = 2;       // rank r stands in column r + 1
constexpr int kRankListCol = 35;  // "红球列位置"
constexpr int kZoneCol = 35;      // zone z in column 35 + z
constexpr int kRepeatCol = 41;    // "重号"
constexpr int kCols = 42;
// Rows of rtoc one statement inserts (SQLite takes at most 999 values per statement).
constexpr std::size_t kRanksPerInsert = 500;

// Every stored issue, oldest first; false with the database's message in err.
bool readIssues(std::vector<long long>& issues, std::string& err) {
  Recordset rs;
  if (OpenRecordset("select kjqh from cphm order by kjqh asc", err, rs) != 1) return false;
  for (; !rs.eof(); rs.moveNext()) issues.push_back(rs[0].toInt());
  return true;
}

// Where the n draws before position end of the read list begin (fewer when fewer are there).
std::size_t countedFrom(std::size_t end, long long n) {
  return n >= static_cast<long long>(end) ? 0 : end - static_cast<std::size_t>(n);
}

long long countSteps = 0;

// Adds a draw's reds to the counts (step 1) or takes them away (step -1).
void countDraw(std::array<int, 34>& counts, const StoredDraw& d, int step) {
  ++countSteps;
  for (int r : d.reds)
    if (r >= 1 && r <= 33) counts[r] += step;
}

// The red counts over the n draws before a position of the stored list ([end - n, end), fewer at the
// start), carried along as the position moves forward: each draw is added once and taken away at most
// once.
class RunningCounts {
 public:
  RunningCounts(const std::vector<StoredDraw>& draws, long long n) : draws_(draws), n_(n) {}

  // The positions asked for never move back.
  RedRanking rankBefore(std::size_t end) {
    for (; to_ < end; ++to_) countDraw(counts_, draws_[to_], 1);
    for (const std::size_t from = countedFrom(end, n_); from_ < from; ++from_)
      countDraw(counts_, draws_[from_], -1);
    return RankByCounts(counts_);
  }

 private:
  const std::vector<StoredDraw>& draws_;
  long long n_;
  std::size_t from_ = 0, to_ = 0;
  std::array<int, 34> counts_{};
};

void layoutGrid(Grid& vs1, int n) {
  vs1.setRows(0);
  vs1.clear();
  vs1.setCols(kCols);
  vs1.setRows(n + 3);
  vs1.setFixedCols(2);
  vs1.setFixedRows(1);
  auto header = [&](int c, std::string text, int width) {
    vs1.setTextMatrix(0, c, std::move(text));
    vs1.setColWidth(c, width);
    vs1.setColAlignment(c, GridAlign::CenterCenter);
  };
  header(0, "期号", 700);
  header(1, "开奖号码", 1800);
  for (int c = kRankCol; c <= 34; ++c) header(c, Format00(c - 1), 510);
  header(kRankListCol, "红球列位置", 1800);
  for (int z = 1; z <= 5; ++z) header(kZoneCol + z, std::to_string(z) + "区", 550);
  header(kRepeatCol, "重号", 550);
  vs1.setRowHeight(Grid::kAll, 300);
}

void paintBands(Grid& vs1, int row) {
  vs1.setCellBackColor(row, 9, row, 15, kColdHotBand);
  vs1.setCellBackColor(row, 23, row, 29, kColdHotBand);
}

// Writes the ranking into columns 2 to 34 of the row; with a draw text, marks the hit ranks and
// returns them (bit r for rank r).
std::bitset<34> placeRanking(Grid& vs1, int row, const RedRanking& ranking, const std::string* drawText) {
  std::bitset<34> hits;
  for (int rank = 1; rank <= 33; ++rank) {
    const int number = ranking.numbers[rank - 1];
    const int c = rank + 1;
    std::string text = Format00(number);
    if (ranking.counts[number] == 0) vs1.setCellForeColor(row, c, kColdHotUnseen);
    if (drawText && drawText->find(text) != std::string::npos) {
      vs1.setCellBackColor(row, c, kColdHotHit);
      hits.set(rank);
    }
    vs1.setTextMatrix(row, c, std::move(text));
  }
  return hits;
}

}  // namespace

int GetZone(int rank) {
  if (rank >= 1 && rank <= 7) return 1;
  if (rank >= 8 && rank <= 14) return 2;
  if (rank >= 15 && rank <= 21) return 3;
  if (rank >= 22 && rank <= 28) return 4;
  if (rank >= 29 && rank <= 33) return 5;
  return 0;
}

RedRanking RankByCounts(const std::array<int, 34>& counts) {
  RedRanking r;
  r.counts = counts;
  for (int i = 0; i < 33; ++i) r.numbers[i] = i + 1;
  std::stable_sort(r.numbers.begin(), r.numbers.end(), [&](int a, int b) { return counts[a] > counts[b]; });
  return r;
}

long long ColdHotCountSteps() {
  return countSteps;
}

bool RefillRankTable(long long issue, long long n, bool through, std::string& err) {
  std::vector<StoredDraw> draws;
  DrawReadError bad;
  DrawSelect newest{.where = through ? "kjqh<=?" : "kjqh<?", .params = {issue}, .newestFirst = true};
  newest.limit = static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
  if (n > 0 && !ReadDraws(newest, draws, bad)) {
    err = bad.message();
    return false;
  }
  std::reverse(draws.begin(), draws.end());
  return WriteRankTable(draws, err);
}

bool WriteRankTable(std::span<const StoredDraw> counted, std::string& err) {
  // Position by position, newest draw first.
  std::vector<int> values;
  values.reserve(6 * counted.size());
  for (int i = 0; i < 6; ++i)
    for (auto d = counted.rbegin(); d != counted.rend(); ++d) values.push_back(d->reds[i]);
  Transaction t(Conn());
  if (!t.ok()) {
    err = t.error();
    return false;
  }
  if (ExecuteSql("delete from rtoc", err) != 1) return false;
  // Many rows per statement: over a long history one statement per row makes the write several times
  // slower. The rows keep their order.
  auto insertSql = [](std::size_t rows) {
    std::string sql = "insert into rtoc(colvalue) values(?)";
    for (std::size_t r = 1; r < rows; ++r) sql += ",(?)";
    return sql;
  };
  Statement full, tail;
  if (values.size() >= kRanksPerInsert && !full.prepare(Conn(), insertSql(kRanksPerInsert), err))
    return false;
  Params params;
  for (std::size_t at = 0; at < values.size(); at += kRanksPerInsert) {
    const std::size_t rows = std::min(kRanksPerInsert, values.size() - at);
    if (rows < kRanksPerInsert && !tail.prepare(Conn(), insertSql(rows), err)) return false;
    Statement& insert = rows < kRanksPerInsert ? tail : full;
    params.assign(values.begin() + static_cast<std::ptrdiff_t>(at),
                  values.begin() + static_cast<std::ptrdiff_t>(at + rows));
    if (!insert.run(params, err)) return false;
  }
  return t.commit(err);
}

bool RunColdHot(const std::string& startText, const std::string& endText, const std::string& windowText,
                Grid& vs1, std::string& caption) {
  long long start = 0, end = 0, window = 0;
  const std::string windowSize = TypedNumbers(windowText);
  const bool all = Trim(windowSize) == kColdHotAll;
  if (!ParseInt(startText, start) || !ParseInt(endText, end) || (!all && !ParseInt(windowSize, window)) ||
      window < 0) {
    ShowTip("请输入数字！");
    return false;
  }
  countSteps = 0;
  std::vector<long long> issues;
  std::string err;
  if (!readIssues(issues, err)) {
    ShowTip(err);
    return false;
  }
  auto position = [&](long long issue, bool through) {
    auto it = through ? std::upper_bound(issues.begin(), issues.end(), issue)
                      : std::lower_bound(issues.begin(), issues.end(), issue);
    return static_cast<std::size_t>(it - issues.begin());
  };
  // "全部": every stored draw before the end issue.
  if (all) window = static_cast<long long>(position(end, false));
  std::size_t first = position(start, false);
  std::size_t afterEnd = position(end, true);
  const std::size_t past = std::max(first, afterEnd);
  const int n = static_cast<int>(past - first);
  // Only the draws the rankings count and the range shows are read, so a draw outside them never stops
  // the run; positions below are counted from the first of them.
  const std::size_t lowest = std::min(first, afterEnd);
  const std::size_t counted = lowest - static_cast<std::size_t>(std::min<long long>(window, lowest));
  std::vector<StoredDraw> draws;
  if (counted < past &&
      !ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {issues[counted], issues[past - 1]}}, draws))
    return false;
  // The issue after the last draw the next-issue row counts (the end issue itself when it is stored).
  const long long lastCounted = afterEnd > 0 ? issues[afterEnd - 1] : end;
  first -= counted;
  afterEnd -= counted;

  Grid::UpdateBatch batch(vs1);
  layoutGrid(vs1, n);
  caption = "分期冷热分析结果 共" + std::to_string(n) +
            "期数据【排列顺序是以热到冷排列，排在最前面的是最热的号码】";

  std::array<int, 6> zoneRows{};
  int repeatRows = 0;
  std::bitset<34> previousHits;
  RunningCounts counts(draws, window);
  for (int row = 1; row <= n; ++row) {
    // Events run between rows; the grid's view is told of the rows once the run ends.
    desktop().processEvents();
    const StoredDraw& d = draws[first + row - 1];
    vs1.setTextMatrix(row, 0, ShortIssue(d.issue));
    vs1.setTextMatrix(row, 1, d.text);
    paintBands(vs1, row);
    const std::bitset<34> hits = placeRanking(vs1, row, counts.rankBefore(first + row - 1), &d.text);
    std::vector<std::string> ranks;
    std::array<int, 6> zones{};
    for (int rank = 1; rank <= 33; ++rank)
      if (hits.test(rank)) {
        ranks.push_back(Format00(rank));
        ++zones[GetZone(rank)];
      }
    const int repeats = static_cast<int>((hits & previousHits).count());
    vs1.setTextMatrix(row, kRankListCol, Join(ranks, ","));
    for (int z = 1; z <= 5; ++z) {
      vs1.setTextMatrix(row, kZoneCol + z, std::to_string(zones[z]));
      if (zones[z] > 0) ++zoneRows[z];
    }
    vs1.setTextMatrix(row, kRepeatCol, std::to_string(repeats));
    if (repeats > 0) ++repeatRows;
    previousHits = hits;
  }

  const int nextRow = n + 1;
  vs1.setTextMatrix(nextRow, 1, std::to_string(NextIssue(static_cast<int>(lastCounted))) + "期统计");
  paintBands(vs1, nextRow);
  // The scratch table keeps the draws the next-issue ranking counts.
  const std::size_t nextFrom = countedFrom(afterEnd, window);
  desktop().processEvents();
  if (!WriteRankTable(std::span(draws).subspan(nextFrom, afterEnd - nextFrom), err)) {
    ShowTip(err);
    return false;
  }
  placeRanking(vs1, nextRow, counts.rankBefore(afterEnd), nullptr);

  const int rateRow = n + 2;
  vs1.setTextMatrix(rateRow, 1, "概率");
  if (n == 0) {
    ShowTip("无数据！");
    return false;
  }
  for (int z = 1; z <= 5; ++z) vs1.setTextMatrix(rateRow, kZoneCol + z, PercentText(zoneRows[z], n));
  // The first row has no row above to repeat: repeats are counted from the second on.
  vs1.setTextMatrix(rateRow, kRepeatCol, RateText(repeatRows, n - 1));
  return true;
}

}  // namespace ssq
