#include "common/combinations.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/vb.h"

namespace ssq {

namespace {

// Kept items, converted to whole numbers when asked; false when one does not convert.
bool keptItems(const std::string& list, bool asNumbers, std::vector<std::string>& items) {
  for (const auto& item : Split(list, ",")) {
    if (item.empty()) continue;
    if (asNumbers) {
      if (!IsNumeric(item)) return false;
      items.push_back(std::to_string(CLng(Val(item))));
    } else {
      items.push_back(item);
    }
  }
  return true;
}

std::vector<std::string> combine(const std::string& list, int k, bool asNumbers, bool throwOnError) {
  std::vector<std::string> items;
  bool ok = false;
  try {
    ok = keptItems(list, asNumbers, items);
  } catch (const std::out_of_range&) {
    ok = false;
  }
  if (!ok) {
    if (throwOnError) throw std::invalid_argument("类型不匹配: " + list);
    return {};
  }
  std::vector<std::string> out;
  ForEachCombination(static_cast<int>(items.size()), k, [&](const std::vector<int>& idx) {
    std::string s;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      if (i) s += ",";
      s += items[idx[i]];
    }
    out.push_back(std::move(s));
  });
  return out;
}

}  // namespace

std::vector<std::string> Combine1(const std::string& list) {
  return combine(list, 1, true, false);
}
std::vector<std::string> Combine2(const std::string& list) {
  return combine(list, 2, false, false);
}
std::vector<std::string> Combine3(const std::string& list) {
  return combine(list, 3, true, false);
}
std::vector<std::string> Combine4(const std::string& list) {
  return combine(list, 4, true, false);
}
std::vector<std::string> Combine5(const std::string& list) {
  return combine(list, 5, true, true);
}

double CombinCount(double n, double k) {
  if (!std::isfinite(n) || !std::isfinite(k) || k < 0) return 0;
  double num = 1, den = 1;
  for (double i = 0; i < k; ++i) {
    num *= n - i;
    den *= i + 1;
  }
  double r = std::round(num / den);
  return std::isfinite(r) ? r : 0;
}

}  // namespace ssq
