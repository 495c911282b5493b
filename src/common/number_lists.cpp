#include "common/number_lists.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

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
  for (auto& item : items) item = Format00(item);
  return Join(items, ",");
}

bool CountHitsInRange(const std::string& drawText, const std::string& numList, int minHits, int maxHits,
                      int& hits) {
  hits = 0;
  for (const auto& item : Split(numList, ",")) {
    if (Trim(item).empty()) continue;
    if (drawText.find(Format00(item)) != std::string::npos) ++hits;
  }
  return minHits <= hits && hits <= maxHits;
}

int ShiftRed(int n, int down) {
  int m = n - down;
  if (m < 1) m = 33 - std::abs(m);
  if (m > 33) m -= 33;
  return m;
}

std::string ShiftNumbers(const std::string& target, const std::string& list, int offset, int& hits,
                         int mode) {
  if (mode < 0 || mode > 2 || list.empty()) return {};
  std::vector<std::string> out;
  auto add = [&](int m) {
    std::string t = Format00(m);
    out.push_back(t);
    if (target.find(t) != std::string::npos) ++hits;
  };
  for (const auto& item : Split(list, ",")) {
    int n = static_cast<int>(Int(Val(item)));
    if (mode == 0 || mode == 1) {
      int m = n - offset;
      if (m < 1) m = 33 - std::abs(m);
      add(m);
    }
    if (mode == 0 || mode == 2) {
      int m = n + offset;
      if (m > 33) m -= 33;
      add(m);
    }
  }
  return Join(out, ",");
}

std::string StoredRedsText(const Recordset& rs) {
  std::string text;
  for (int i = 1; i <= 6; ++i) {
    const Value& red = rs["a" + std::to_string(i)];
    text += (i > 1 ? "," : "") + (red.isNull() ? std::string() : Format00(red.toInt()));
  }
  return text;
}

bool CheckDrawText(int issue, const std::string& drawText) {
  const std::vector<std::string> items = Split(drawText, ",");
  bool ok = items.size() == 6;
  for (const std::string& item : items) {
    const bool digits = item.size() == 2 && std::isdigit(static_cast<unsigned char>(item[0])) &&
                        std::isdigit(static_cast<unsigned char>(item[1]));
    ok = ok && digits && Val(item) >= 1 && Val(item) <= 33;
  }
  if (!ok) ShowTip("第" + std::to_string(issue) + "期开奖号码不是六个红球号码，无法分析！");
  return ok;
}

bool CheckBlueBall(int issue, const Value& blue) {
  const bool ok = !blue.isNull() && blue.toDouble() == static_cast<double>(blue.toInt()) &&
                  blue.toInt() >= 1 && blue.toInt() <= 16;
  if (!ok) ShowTip("第" + std::to_string(issue) + "期蓝球号码不是01到16的号码，无法分析！");
  return ok;
}

bool CheckDrawRows(Recordset& rs, const std::string& textField) {
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const std::string text = textField.empty() ? StoredRedsText(rs) : rs[textField].toString();
    if (!CheckDrawText(static_cast<int>(rs["kjqh"].toInt()), text)) return false;
  }
  rs.moveFirst();
  return true;
}

bool IsQueryEmpty(const std::string& sql) {
  Recordset rs;
  std::string err;
  if (OpenRecordset(sql, err, rs) != 1 || rs.recordCount() <= 0 || rs.eof()) return true;
  const Value& v = rs[0];
  if (v.isNull()) return true;
  if (v.isText()) return v.toString().empty() || (IsNumeric(v.toString()) && Val(v.toString()) == 0);
  return v.toDouble() == 0;
}

}  // namespace ssq
