#pragma once
// Compares a typed set of red numbers with every stored draw and lists the draws that share six, five
// or four red numbers with it.
#include <functional>
#include <string>
#include <vector>

namespace ssq {

struct HistoryComparison {
  bool done = false;  // false: refused, failed, empty input or stopped; the lists are then empty
  std::vector<std::string> six, five, four;  // "issue  kjhm", ascending issue order
};

// The comparison list of a typed text (read through TypedNumbers, so a Chinese input method's full-width
// forms count as their ASCII twins): items separated by runs of blanks or by ",", each
// two-digit, in the order typed, duplicates kept. False with a message naming the item when an item is
// not a number, and with "输入的号码不能大于33或者小于1！" when one is outside 1..33 or empty. An empty
// text gives false without a message.
bool ComparisonList(const std::string& typed, std::string& list);

// The whole comparison. betweenDraws runs before each draw is compared (the window lets pending events
// run there); returning false stops the comparison without a result.
HistoryComparison CompareWithHistory(const std::string& typed, const std::function<bool()>& betweenDraws);

}  // namespace ssq
