#include "formulas/user_formula_backtest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/script/expression.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Format(|value|, "00"): a fraction rounded half away from zero, at least two digits.
std::string AbsTwoDigits(double value) {
  return Format00Whole(std::round(std::fabs(value)));
}

std::string Substituted(std::string formula, long long issue, const std::array<int, 7>& a) {
  formula = ReplaceAll(formula, "kjqh", std::to_string(issue));
  for (int k = 0; k < 7; ++k)
    formula = ReplaceAll(formula, "a" + std::to_string(k + 1), std::to_string(a[k]));
  return formula;
}

// Which stored numbers the formulas read. Names are replaced as plain text, so an "a" just before another
// name may join the digits put in its place into a new name: such a formula is taken to read them all.
void namedNumbers(const std::vector<std::string>& formulas, bool& reds, bool& blue) {
  for (const std::string& f : formulas) {
    const bool joins = f.find("aa") != std::string::npos || f.find("akjqh") != std::string::npos;
    blue = blue || joins || f.find("a7") != std::string::npos;
    for (char k = '1'; k <= '6'; ++k)
      reds = reds || joins || f.find(std::string("a") + k) != std::string::npos;
  }
}

// The draw text a prediction is checked against.
std::string ScoredText(const std::array<int, 7>& a, int kind) {
  if (kind == kZdyBlue) return Format00(a[6]);
  std::vector<std::string> items;
  for (int k = 0; k < 6; ++k) items.push_back(Format00(kind == kZdyTail ? a[k] % 10 : a[k]));
  return Join(items, ",");
}

}  // namespace

std::string ZdyKindName(int kind) {
  switch (kind) {
    case kZdyRed:
      return "红球";
    case kZdyBlue:
      return "蓝球";
    default:
      return "尾数";
  }
}

std::string CalcZdyFormulas(long long issue, const std::array<int, 7>& numbers,
                            const std::vector<std::string>& formulas, int kind) {
  std::vector<std::string> values;
  for (const std::string& listed : formulas) {
    // A formula from a file or an older store may end in ideographic spaces, as the editor trims them.
    const std::string formula = TrimTyped(listed);
    if (formula.empty()) continue;
    EvalResult r = EvalExpression(Substituted(formula, issue, numbers));
    if (!r.ok) {
      ShowTip(r.error);
      return {};
    }
    std::string v = AbsTwoDigits(r.value);
    // A tail is the units digit, 00 for 0 as in the draw's tail text. A red or blue 0 stands for 10,
    // mapped before duplicates go, so 0 and 10 count once.
    if (kind == kZdyTail)
      v = Format00(v.back() - '0');
    else if (v == "00")
      v = "10";
    bool seen = false;
    for (const auto& e : values) seen = seen || e == v;
    if (!seen) values.push_back(v);
  }
  if (values.empty()) {
    ShowTip("没有可计算的公式！");
    return {};
  }
  return FormatNumberList(Join(values, ","));
}

bool RunZdyFormulaTest(const std::vector<std::string>& formulas, int minHits, int maxHits, long long first,
                       long long last, int kind, std::string& report,
                       const std::function<bool()>& stopRequested) {
  const std::string kindName = ZdyKindName(kind);
  // The reds or the blue the kind scores, and whatever the formulas read, must be readable in every
  // draw before anything is scored.
  DrawSelect select{.where = "kjqh>=? and kjqh<=?",
                    .params = {first, last},
                    .reds = kind != kZdyBlue,
                    .blue = kind == kZdyBlue};
  namedNumbers(formulas, select.reds, select.blue);
  std::vector<StoredDraw> draws;
  DrawReadError bad;
  if (!ReadDraws(select, draws, bad)) {
    ShowTip(bad.fault == DrawFault::Query ? bad.dbError
                                          : std::to_string(bad.issue) + "期开奖号码不完整，不能统计！");
    return false;
  }
  std::vector<std::string> predictions;
  std::string correctLog, wrongLog;
  long long lastIssue = 0;
  int correct = 0;
  for (const StoredDraw& d : draws) {
    desktop().processEvents();
    if (stopRequested && stopRequested()) return false;
    lastIssue = d.issue;
    std::array<int, 7> a{};
    std::copy(d.reds.begin(), d.reds.end(), a.begin());
    a[6] = d.blue;
    std::string drawText = ScoredText(a, kind);
    std::string prediction = CalcZdyFormulas(lastIssue, a, formulas, kind);
    if (Trim(prediction).empty()) return false;
    if (!predictions.empty()) {
      int hits = 0;
      bool ok = CountHitsInRange(drawText, predictions.back(), minHits, maxHits, hits);
      std::string line = std::to_string(lastIssue) + ": " + drawText + "      中" + std::to_string(hits) +
                         "      " + predictions.back() + "\r\n";
      if (ok) {
        ++correct;
        correctLog += line;
      } else {
        wrongLog += line;
      }
    }
    predictions.push_back(prediction);
  }
  if (predictions.empty()) {
    ShowTip("期号范围内没有开奖数据！");
    return false;
  }
  const int compared = static_cast<int>(predictions.size()) - 1;
  report =
      "本期" + kindName + "胆码：范围>=" + std::to_string(minHits) + "<=" + std::to_string(maxHits) + "\r\n";
  report += std::to_string(NextIssue(static_cast<int>(lastIssue))) + ":   " + predictions.back() + "\r\n";
  // A single draw has nothing to compare: no rate.
  if (compared > 0)
    report += "正确率:" + NumText(static_cast<double>(correct) / compared * 100) + "%,---\r\n";
  report += "共正确:" + std::to_string(correct) + "期.共错误:" + std::to_string(compared - correct) +
            "期，以下是正确的号码和期号:\r\n\r\n";
  report += correctLog + "\r\n\r\n";
  report += "以下是错误的期号和号码：\r\n\r\n";
  report += wrongLog;
  return true;
}

}  // namespace ssq
