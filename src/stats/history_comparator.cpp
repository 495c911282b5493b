/*
 * Turns typed reds into a checked two-digit list and counts, for each stored draw, how many places
 * in its text match the list.
 */
#include "stats/history_comparator.h"

#include "common/number_lists.h"
#include "common/text_procs.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/number_text.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

bool ComparisonList(const std::string& typed, std::string& list) {
  std::string t = Trim(TypedNumbers(typed));
  if (t.empty()) return false;
  // Runs of blanks become one blank and then a comma, so "1  2,33" splits into the items 1, 2 and
  // 33.
  t = ReplaceAll(RegexReplace("[ ]{1,}", t, " "), " ", ",");
  std::vector<std::string> items;
  for (const auto& item : Split(t, ",")) {
    // Only a whole item is a number: "3x" is not read as 3, nor a letter as 0.
    if (!item.empty() && !IsNumeric(item)) {
      ShowTip(NotNumberTip(item, "号码只能是1到33的数字，用空格或逗号分开！"));
      return false;
    }
    const double v = Val(item);
    if (v > 33 || v < 1) {
      ShowTip("输入的号码不能大于33或者小于1！");
      return false;
    }
    items.push_back(Format00(FixedText(v, 6)));
  }
  list = Join(items, ",");
  return true;
}

HistoryComparison CompareWithHistory(const std::string& typed, const std::function<bool()>& betweenDraws) {
  HistoryComparison result;
  std::string list;
  if (!ComparisonList(typed, list)) return result;
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({}, draws)) return result;
  // The list becomes a regex alternation such as "01|02|33", so RegexCount gives the number of
  // matching places in the draw text.
  const std::string pattern = ReplaceAll(list, ",", "|");
  for (const StoredDraw& d : draws) {
    // Stopping drops the partial lists and returns with done false.
    if (betweenDraws && !betweenDraws()) return HistoryComparison{};
    const int c = RegexCount(pattern, d.text);
    const std::string item = std::to_string(d.issue) + "  " + d.text;
    if (c == 6) result.six.push_back(item);
    if (c == 5) result.five.push_back(item);
    if (c == 4) result.four.push_back(item);
  }
  result.done = true;
  return result;
}

}  // namespace ssq
