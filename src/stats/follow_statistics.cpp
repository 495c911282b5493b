#include "stats/follow_statistics.h"

#include "common/combinations.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

std::vector<std::string> FollowModeItems() {
  return {"1码", "2码", "3码"};
}

bool FollowInputValid(const std::string& numbers) {
  return IsNumeric(ReplaceAll(Trim(numbers), ",", "0"));
}

std::vector<std::string> FollowGroups(const std::string& numbers, int mode) {
  const std::string list = FormatNumberList(numbers);
  std::vector<std::string> groups = mode == 2 ? Combine3(list) : mode == 1 ? Combine2(list) : Combine1(list);
  for (auto& g : groups) g = FormatNumberList(g);
  return groups;
}

void SetupFollowGrid(Grid& vs1, const std::vector<std::string>& groups, int groupWidth, bool withAll,
                     int mode) {
  const int first = withAll ? 3 : 2;
  const int cols = first + static_cast<int>(groups.size());
  vs1.clear();
  vs1.setCols(cols);
  vs1.setFixedCols(2);
  vs1.setFixedRows(1);
  for (int c = 0; c < cols; ++c) {
    vs1.setColAlignment(c, GridAlign::CenterCenter);
    vs1.setColWidth(c, c < first ? 550 : groupWidth);
  }
  vs1.setColWidth(0, 700);
  vs1.setColWidth(1, 1800);
  vs1.setTextMatrix(0, 0, "期号");
  vs1.setTextMatrix(0, 1, "开奖号码");
  if (withAll) vs1.setTextMatrix(0, 2, "全码");
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const int c = first + static_cast<int>(i);
    vs1.setTextMatrix(0, c, groups[i]);
    if (mode == 2) {
      vs1.setCellFontName(0, c, "Arial Narrow");
      vs1.setCellFontSize(0, c, 8);
    }
  }
  vs1.setMergeRow(0, true);
}

void AnalyseFollow(Grid& vs1, int startIssue, int endIssue, const std::string& numbers, int mode) {
  if (ReplaceAll(numbers, " ", "").empty()) return;
  const std::string list = FormatNumberList(numbers);
  const auto groups = FollowGroups(numbers, mode);
  if (groups.empty()) {
    std::size_t count = 0;
    for (const auto& item : Split(list, ",")) count += !item.empty();
    // Enough numbers, yet no group: a number too large for a group.
    ShowTip(count > static_cast<std::size_t>(mode)
                ? std::string("输入的号码超出范围，无法分组！")
                : "输入的号码个数不足" + std::to_string(mode + 1) + "个！");
    return;
  }
  const int width = mode == 2 ? 630 : 550;
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {startIssue, endIssue}}, draws)) return;
  const int n = static_cast<int>(draws.size());
  if (n == 0) {
    ShowTip("数据不足！");
    return;
  }
  Grid::UpdateBatch batch(vs1);
  SetupFollowGrid(vs1, groups, width, true, mode);
  vs1.setRows(n + 3);
  vs1.setRowHeight(Grid::kAll, 300);
  std::vector<long long> groupRows(groups.size(), 0);
  long long allRows = 0;
  int r = 0;
  for (const StoredDraw& d : draws) {
    ++r;
    const std::string& kjhm = d.text;
    vs1.setTextMatrix(r, 0, ShortIssue(d.issue));
    vs1.setTextMatrix(r, 1, kjhm);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const int c = static_cast<int>(i) + 3;
      int hits = 0;
      CountHitsInRange(kjhm, groups[i], 0, 0, hits);
      vs1.setTextMatrix(r, c, std::to_string(hits));
      if (hits == 1) vs1.setCellBackColor(r, c, kFollowOne);
      if (hits == 2) vs1.setCellBackColor(r, c, kFollowTwo);
      if (hits > 0) ++groupRows[i];
    }
    int all = 0;
    CountHitsInRange(kjhm, list, 0, 0, all);
    vs1.setTextMatrix(r, 2, std::to_string(all));
    vs1.setCellBackColor(r, 2, kFollowAll);
    if (all > 0) ++allRows;
  }
  const int rate = n + 1;
  for (std::size_t i = 0; i < groups.size(); ++i)
    vs1.setTextMatrix(rate, static_cast<int>(i) + 3, PercentText(groupRows[i], n));
  vs1.setTextMatrix(rate, 2, PercentText(allRows, n));
  vs1.setRowHeight(rate, 350);
  vs1.setTextMatrix(rate, 1, "命中率");
  vs1.setTextMatrix(rate, 0, "共" + std::to_string(n) + "期");
}

}  // namespace ssq
