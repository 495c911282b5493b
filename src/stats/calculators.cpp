#include "stats/calculators.h"

#include <cstddef>

#include "common/combinations.h"
#include "platform/desktop/desktop.h"
#include "platform/text/number_range.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr std::size_t kMaxDigits = 308;               // the results below 1e308 that a double could hold
constexpr long long kMaxInput = 1000000000000000000;  // 10^18: inputs stay within 64-bit integers
const char* const kTooLarge = "计算结果太大，超出计算范围！";
const char* const kNotWhole = "请输入不小于0的整数！";
const char* const kInputTooLarge = "请输入不大于1000000000000000000的整数！";

// The typed digits read exactly (beyond 2^53 a double would count a neighbouring number): null, or why
// the text is refused.
const char* wholeNumber(const std::string& text, long long& value) {
  if (!ExactWhole(text, value))
    return Val(text) > static_cast<double>(kMaxInput) ? kInputTooLarge : kNotWhole;
  if (value < 0) return kNotWhole;
  if (value > kMaxInput) return kInputTooLarge;
  return nullptr;
}

}  // namespace

bool ComputeCombinations(const std::string& mText, const std::string& nText, std::string& result) {
  const std::string m = Trim(TypedDecimal(mText)), n = Trim(TypedDecimal(nText));
  if (!CheckNumRange(n, m)) return false;
  long long mv = 0, nv = 0;
  for (const char* refusal : {wholeNumber(m, mv), wholeNumber(n, nv)}) {
    if (refusal) {
      ShowTip(refusal);
      return false;
    }
  }
  std::string text;
  if (!CombinationCountText(mv, nv, kMaxDigits, text)) {
    ShowTip(kTooLarge);
    return false;
  }
  result = text;
  return true;
}

namespace {
std::string cost(long long reds, long long pick, int blue) {
  std::string bets;
  if (!CombinationCountText(reds, pick, kMaxDigits, bets)) return "0";  // at most C(33, 6) from the lists
  return std::to_string(std::stoll(bets) * blue * kBetPrice);
}
}  // namespace

bool BankerDragCost(int dan, int tuo, int blue, std::string& result) {
  if (dan + tuo < 6) {
    ShowTip("胆码和拖码总数不能小于6个");
    return false;
  }
  result = cost(tuo, 6 - dan, blue);
  return true;
}

bool MultipleCost(int red, int blue, std::string& result) {
  if (red < 6) {
    ShowTip("红球不能小于6个");
    return false;
  }
  result = cost(red, 6, blue);
  return true;
}

}  // namespace ssq
