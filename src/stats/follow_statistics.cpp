#include "stats/follow_statistics.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/combinations.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/ascii.h"
#include "platform/text/percent.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

std::vector<std::string> FollowModeItems() {
  return {"1码", "2码", "3码"};
}

bool FollowInputValid(const std::string& numbers) {
  return IsNumeric(ReplaceAll(Trim(TypedNumbers(numbers)), ",", "0"));
}

std::string FollowRefusal(const std::string& numbers) {
  const std::string t = Trim(TypedNumbers(numbers));
  if (t.empty()) return "应该输入数字!";
  // Named: the first item that is not a number, or the whole text when only the items' joining fails.
  std::string named = t;
  for (const auto& item : Split(t, ","))
    if (!item.empty() && !IsNumeric(item)) {
      named = item;
      break;
    }
  // Numbers outside 1 to 33 are taken here: the words claim no range.
  return NotNumberTip(named, "号码只能是数字，用逗号分开！");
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

namespace {

// The red a group item stands for, as the draw text is searched for it: only a two-digit 01..33 can
// stand in a text of six two-digit reds joined by ","; 0 for an item no draw holds.
int itemRed(const std::string& item) {
  const std::string t = Format00(item);
  if (t.size() != 2 || !AsciiDigits(t)) return 0;
  const int n = (t[0] - '0') * 10 + (t[1] - '0');
  return n <= 33 ? n : 0;
}

// The reds of a comma list's items, blank items left out, repeats kept.
std::vector<int> listReds(const std::string& list) {
  std::vector<int> reds;
  for (const auto& item : Split(list, ","))
    if (!Trim(item).empty()) reds.push_back(itemRed(item));
  return reds;
}

// The items of a normalised list that take part in groups.
long long itemCount(const std::string& list) {
  long long count = 0;
  for (const auto& item : Split(list, ",")) count += !item.empty();
  return count;
}

}  // namespace

void AnalyseFollow(Grid& vs1, int startIssue, int endIssue, const std::string& typed, int mode) {
  const std::string numbers = Trim(TypedNumbers(typed));
  if (ReplaceAll(numbers, " ", "").empty()) return;
  const std::string list = FormatNumberList(numbers);
  const long long items = itemCount(list);
  // Every group is a column over every draw: a list beyond the limit is refused before any work.
  const int groupSize = mode == 2 ? 3 : mode == 1 ? 2 : 1;
  if (const auto count = CombinCount(items, groupSize); !count || *count > kFollowMaxGroups) {
    std::string text;
    CombinationCountText(items, groupSize, 64, text);
    ShowTip("输入的号码可分成" + text + "组，超过了每次最多" + std::to_string(kFollowMaxGroups) +
            "组的限制，请减少号码！");
    return;
  }
  const auto groups = FollowGroups(numbers, mode);
  if (groups.empty()) {
    // Enough numbers, yet no group: a number too large for a group.
    ShowTip(items > mode ? std::string("输入的号码超出范围，无法分组！")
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

  // A group counts the draw's reds among its items, a repeated item once for each time it stands.
  constexpr std::size_t kMaxItems = 3;
  std::vector<std::array<int, kMaxItems>> groupReds(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto reds = listReds(groups[i]);
    groupReds[i].fill(0);
    std::copy_n(reds.begin(), std::min(reds.size(), kMaxItems), groupReds[i].begin());
  }
  std::array<int, 34> allCount{};  // how many items of the whole list stand for each red
  for (int red : listReds(list)) ++allCount[static_cast<std::size_t>(red)];
  allCount[0] = 0;

  Grid::UpdateBatch batch(vs1);
  SetupFollowGrid(vs1, groups, width, true, mode);
  vs1.setRows(n + 3);
  vs1.setRowHeight(Grid::kAll, 300);
  const std::array<Grid::TextId, kMaxItems + 1> hitText{vs1.textId("0"), vs1.textId("1"), vs1.textId("2"),
                                                        vs1.textId("3")};
  const std::array<Grid::FormatId, kMaxItems + 1> hitFormat{0, vs1.formatId({.backColor = kFollowOne}),
                                                            vs1.formatId({.backColor = kFollowTwo}), 0};
  const Grid::FormatId allFormat = vs1.formatId({.backColor = kFollowAll});
  // Column 2 (the whole list) and then one column per group.
  std::vector<Grid::TextId> texts(groups.size() + 1);
  std::vector<Grid::FormatId> formats(groups.size() + 1);
  std::vector<long long> groupRows(groups.size(), 0);
  long long allRows = 0;
  int r = 0;
  for (const StoredDraw& d : draws) {
    // Events run between draws; the grid's view is told of the rows once the run ends.
    desktop().processEvents();
    ++r;
    std::uint64_t drawn = 0;  // bit k: red k drawn; bit 0 stays clear for items no draw holds
    for (int red : d.reds) drawn |= std::uint64_t{1} << red;
    vs1.setTextMatrix(r, 0, ShortIssue(d.issue));
    vs1.setTextMatrix(r, 1, d.text);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const auto& g = groupReds[i];
      const auto hits = ((drawn >> g[0]) & 1) + ((drawn >> g[1]) & 1) + ((drawn >> g[2]) & 1);
      texts[i + 1] = hitText[hits];
      formats[i + 1] = hitFormat[hits];
      groupRows[i] += hits > 0;
    }
    int all = 0;
    for (int red : d.reds) all += allCount[static_cast<std::size_t>(red)];
    texts[0] = vs1.textId(std::to_string(all));
    formats[0] = allFormat;
    vs1.setRowCells(r, 2, texts, formats);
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
