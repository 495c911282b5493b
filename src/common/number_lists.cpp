/*
 * Normalises, sorts and counts comma lists of ball numbers against a draw text. It also shifts red
 * numbers with wrap-around in 1..33 and tells whether a query's first value is empty. Each list
 * function splits on commas and writes items back through Format00, so every result is
 * comma-joined.
 */
#include "common/number_lists.h"

#include <cstdlib>
#include <vector>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {
// An item named in a message is cut to this many characters.
constexpr std::size_t kNamedItemChars = 20;
}  // namespace

std::string NotNumberTip(const std::string& item, const std::string& rule) {
  return "“" + Excerpt(item, kNamedItemChars) + "”不是数字：" + rule;
}

std::string FormatNumberList(const std::string& list) {
  if (Trim(list).empty()) return {};
  std::vector<std::string> items = Split(list, ",");
  for (auto& item : items) item = Format00(item);
  return Join(items, ",");
}

std::string SortNumList(const std::string& list) {
  std::vector<std::string> items = Split(list, ",");
  // Bubble sort: equal values keep their order.
  for (std::size_t pass = 1; pass < items.size(); ++pass)
    for (std::size_t j = 0; j + 1 < items.size(); ++j)
      if (Val(items[j + 1]) < Val(items[j])) std::swap(items[j], items[j + 1]);
  // Sorting compares Val of the raw items and formats only afterwards, so "7" and "07" count as
  // equal and keep their order.
  for (auto& item : items) item = Format00(item);
  return Join(items, ",");
}

bool CountHitsInRange(const std::string& drawText, const std::string& numList, int minHits, int maxHits,
                      int& hits) {
  hits = 0;
  for (const auto& item : Split(numList, ",")) {
    if (Trim(item).empty()) continue;
    // A plain substring search, so what counts as a hit depends on how the draw text separates its
    // numbers.
    if (drawText.find(Format00(item)) != std::string::npos) ++hits;
  }
  return minHits <= hits && hits <= maxHits;
}

long long ShiftRed(int n, int down) {
  long long m = static_cast<long long>(n) - down;
  // Worked: n 2, down 5 gives -3, then 33 - 3 = 30; n 33, down -3 gives 36, then 3.
  if (m < 1) m = 33 - std::llabs(m);
  if (m > 33) m -= 33;
  return m;
}

std::string ShiftNumbers(const std::string& target, const std::string& list, int offset, int& hits,
                         int mode) {
  if (mode < 0 || mode > 2 || list.empty()) return {};
  std::vector<std::string> out;
  auto add = [&](long long m) {
    std::string t = Format00(m);
    out.push_back(t);
    if (target.find(t) != std::string::npos) ++hits;
  };
  for (const auto& item : Split(list, ",")) {
    // Out-of-range numbers shift like any other, in a type wide enough for the sum.
    const long long n = SaturateCast<int>(Int(Val(item)));
    if (mode == 0 || mode == 1) {
      // Mode 0 adds the down result before the up one for each item: n 1, offset 3 gives 31, then
      // 4.
      long long m = n - offset;
      if (m < 1) m = 33 - std::llabs(m);
      add(m);
    }
    if (mode == 0 || mode == 2) {
      long long m = n + offset;
      if (m > 33) m -= 33;
      add(m);
    }
  }
  return Join(out, ",");
}

bool IsQueryEmpty(const std::string& sql) {
  Recordset rs;
  std::string err;
  if (OpenRecordset(sql, err, rs) != 1 || rs.recordCount() <= 0 || rs.eof()) return true;
  const Value& v = rs[0];
  if (v.isNull()) return true;
  // A text value counts as empty when blank, or numeric and zero, so "0" or "0.0" is empty but
  // "abc" is not.
  if (v.isText()) return v.toString().empty() || (IsNumeric(v.toString()) && Val(v.toString()) == 0);
  return v.toDouble() == 0;
}

}  // namespace ssq
