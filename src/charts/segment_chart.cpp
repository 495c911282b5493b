#include "charts/segment_chart.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "charts/combination_position.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr int kWidths[30] = {800, 1800, 550, 650, 550, 550, 550, 550, 550, 550, 550, 550, 550,  550,  550,
                             550, 550,  550, 550, 550, 550, 550, 550, 550, 550, 550, 550, 1000, 1000, 800};

const char* kChartSql =
    "SELECT hm1107568.kjqh AS 开奖期号, hm1107568.kjhm AS 开奖号码, NULL AS 蓝球, hm1107568.qd AS 区段号, "
    "hm1107568.a1, hm1107568.a2, hm1107568.a3, hm1107568.a4, hm1107568.a5, hm1107568.a6, hm1107568.a7, "
    "hm1107568.a8, hm1107568.a9, hm1107568.a10, hm1107568.a11, hm1107568.a12, hm1107568.a13, hm1107568.a14, "
    "hm1107568.a15, hm1107568.a16, hm1107568.t1 AS 跳1, hm1107568.t2 AS 跳2, hm1107568.t3 AS 跳3, "
    "hm1107568.b1 AS 边1, hm1107568.b2 AS 边2, hm1107568.b3 AS 边3, hm1107568.ch AS 重号, hm1107568.wz AS "
    "位置, "
    "hm1107568.sqc AS 上期差, hm1107568.sqcqd AS 上差区断 "
    "FROM hm1107568 "
    "where hm1107568.kjqh>=? and hm1107568.kjqh<=? "
    "and exists (select 1 from cphm where cphm.kjqh = hm1107568.kjqh) "
    "order by hm1107568.kjqh asc";

// Which of the counted columns 3..26 a row was judged on: all of them need the row's own section; the
// repeat and edge flags the section of the row before it, the jump flags that of the row two, three or
// four back (rows of hm1107568 in issue order, as they stood when the row was stored).
std::array<bool, 27> judgedColumns(const std::vector<std::pair<long long, int>>& sections, long long issue) {
  std::array<bool, 27> judged{};
  const auto at = std::lower_bound(sections.begin(), sections.end(), std::pair{issue, 0},
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (at == sections.end() || at->first != issue || at->second == 0) return judged;
  const auto index = at - sections.begin();
  auto before = [&](int k) {
    return index - k >= 1 ? sections[static_cast<std::size_t>(index - k - 1)].second : 0;
  };
  for (int j = 3; j <= 19; ++j) judged[static_cast<std::size_t>(j)] = true;
  for (int k = 1; k <= 3; ++k) judged[static_cast<std::size_t>(19 + k)] = before(k) != 0;
  for (int j = 23; j <= 26; ++j) judged[static_cast<std::size_t>(j)] = before(0) != 0;
  return judged;
}

}  // namespace

bool ShowWeizhiGrid(Grid& vs1, long long startIssue, long long endIssue,
                    const std::function<bool()>& stopRequested) {
  // The sections come from the reds and the grid shows the blue: a draw of the range that cannot be read
  // stops the chart before the table or the grid changes.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {startIssue, endIssue}, .blue = true},
                      draws))
    return false;
  // A failure is shown there and the chart shows what the table holds; a stopped run shows nothing.
  bool stopped = false;
  UpdateWeizhiTable([&] { return stopped = stopRequested && stopRequested(); });
  if (stopped) return false;
  Recordset rs, stored;
  if (!QueryOrTip(kChartSql, rs, {startIssue, endIssue})) return false;
  if (!QueryOrTip("select kjqh,qd from hm1107568 where kjqh<=? order by kjqh asc", stored, {endIssue}))
    return false;
  std::vector<std::pair<long long, int>> sections;
  for (; !stored.eof(); stored.moveNext())
    sections.emplace_back(stored[0].toInt(), static_cast<int>(stored[1].toInt()));
  const int n = rs.recordCount();
  const int fields = rs.fieldCount();

  // Every row is computed first, letting events run before each draw; the grid is filled afterwards.
  struct Row {
    std::vector<std::string> cells;
    std::vector<bool> hit;
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(n));
  std::vector<long long> counts(static_cast<std::size_t>(fields), 0), judged(counts);
  auto draw = draws.cbegin();  // both in issue order
  for (; !rs.eof(); rs.moveNext()) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    Row row{std::vector<std::string>(static_cast<std::size_t>(fields)),
            std::vector<bool>(static_cast<std::size_t>(fields), false)};
    const long long issue = rs[0].toInt();
    while (draw != draws.cend() && draw->issue < issue) ++draw;
    const auto rowJudged = judgedColumns(sections, issue);
    for (std::size_t j = 3; j < rowJudged.size() && j < judged.size(); ++j) judged[j] += rowJudged[j];
    for (int j = 0; j < fields; ++j) {
      const auto at = static_cast<std::size_t>(j);
      const Value& v = rs[j];
      std::string text = v.toString();
      if (!v.isNull() && (j == 3 || j == 29)) text = Format00(v.toInt());
      // The blue as the checked reader handed it out; the query names the column only.
      if (j == 2) text = draw != draws.cend() && draw->issue == issue ? Format00(draw->blue) : std::string();
      auto& count = counts[at];
      if (j == 3) {
        if (Val(text) > 7) ++count;
      } else if (j >= 4 && j <= 19) {
        if (!text.empty()) {
          ++count;
          row.hit[at] = true;
        }
      } else if (j >= 20 && j <= 26) {
        if (Val(text) == 1) {
          ++count;
          row.hit[at] = true;
        }
      }
      row.cells[at] = std::move(text);
    }
    rows.push_back(std::move(row));
  }

  Grid::UpdateBatch batch(vs1);
  vs1.setRows(n + 2);
  vs1.clear();
  vs1.setCols(fields);
  vs1.setFixedCols(3);
  vs1.setFixedRows(1);
  for (int j = 0; j < fields; ++j) {
    vs1.setColAlignment(j, GridAlign::CenterCenter);
    vs1.setTextMatrix(0, j, rs.fieldName(j));
    if (j < 30) vs1.setColWidth(j, kWidths[j]);
  }
  vs1.setRowHeight(0, 300);
  vs1.setMergeRow(0, true);
  if (n + 1 >= 1) {
    vs1.setCellBackColor(1, 4, n + 1, 19, kSegmentSectionBand);
    vs1.setCellBackColor(1, 20, n + 1, 26, kSegmentFlagBand);
  }
  for (int r = 1; r <= n; ++r) {
    Row& row = rows[static_cast<std::size_t>(r) - 1];
    vs1.setRowHeight(r, 300);
    for (int j = 0; j < fields; ++j) {
      const auto at = static_cast<std::size_t>(j);
      if (!row.cells[at].empty()) vs1.setTextMatrix(r, j, std::move(row.cells[at]));
      if (row.hit[at]) vs1.setCellBackColor(r, j, kSegmentHit);
    }
  }
  const int last = n + 1;
  vs1.setRowHeight(last, 300);
  vs1.setTextMatrix(last, 1, "共" + std::to_string(n) + "期");
  // Each share is taken over the rows its column was judged on; without any it stays empty.
  for (int j = 3; j <= 26 && j < fields; ++j)
    vs1.setTextMatrix(last, j,
                      RateText(counts[static_cast<std::size_t>(j)], judged[static_cast<std::size_t>(j)]));
  return true;
}

std::string SectionTableText() {
  std::string text = "号码区段的起始位置和结束位置：\r\n";
  for (int i = 1; i <= kSectionCount; ++i)
    text += std::to_string(i) + "区段:" + std::to_string(SectionFirst(i)) + "-------" +
            std::to_string(SectionLast(i)) + "\r\n";
  return text;
}

}  // namespace ssq
