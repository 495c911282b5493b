#include "stats/history_comparator.h"

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

bool ComparisonList(const std::string& typed, std::string& list) {
  std::string t = Trim(typed);
  if (t.empty()) return false;
  t = ReplaceAll(RegexReplace("[ ]{1,}", t, " "), " ", ",");
  std::vector<std::string> items;
  for (const auto& item : Split(t, ",")) {
    const double v = Val(item);
    if (v > 33 || v < 1) {
      desktop().messageBox("输入的号码不能大于33或者小于1！", "提示", MsgIcon::Information, MsgButtons::Ok);
      return false;
    }
    items.push_back(Format00(std::to_string(v)));
  }
  list = Join(items, ",");
  return true;
}

HistoryComparison CompareWithHistory(const std::string& typed, const std::function<bool()>& betweenDraws) {
  HistoryComparison result;
  std::string list;
  if (!ComparisonList(typed, list)) return result;
  Recordset rs;
  if (!QueryOrTip("Select kjqh,kjhm from cphm order by kjqh asc", rs)) return result;
  const std::string pattern = ReplaceAll(list, ",", "|");
  for (; !rs.eof(); rs.moveNext()) {
    if (betweenDraws && !betweenDraws()) return HistoryComparison{};
    const std::string kjhm = rs[1].toString();
    const int c = RegexCount(pattern, kjhm);
    const std::string item = rs[0].toString() + "  " + kjhm;
    if (c == 6) result.six.push_back(item);
    if (c == 5) result.five.push_back(item);
    if (c == 4) result.four.push_back(item);
  }
  result.done = true;
  return result;
}

}  // namespace ssq
