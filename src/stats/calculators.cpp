#include "stats/calculators.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/issue_lists.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr std::uint32_t kLimbBase = 1000000000;  // nine decimal digits per limb
constexpr std::size_t kMaxDigits = 308;          // the results below 1e308 that a double could hold
constexpr double kMaxInput = 1e18;               // inputs stay within 64-bit integers
const char* const kTooLarge = "计算结果太大，超出计算范围！";
const char* const kNotWhole = "请输入不小于0的整数！";

// A non-negative integer in base 1e9, least significant limb first.
class BigNumber {
 public:
  explicit BigNumber(std::uint32_t v) : limbs_{v} {}
  void multiply(std::uint64_t f) {
    unsigned __int128 carry = 0;
    for (auto& limb : limbs_) {
      unsigned __int128 p = static_cast<unsigned __int128>(limb) * f + carry;
      limb = static_cast<std::uint32_t>(p % kLimbBase);
      carry = p / kLimbBase;
    }
    while (carry) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
      carry /= kLimbBase;
    }
  }
  // Exact division (the caller knows d divides the value).
  void divide(std::uint64_t d) {
    unsigned __int128 rem = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
      unsigned __int128 cur = rem * kLimbBase + *it;
      *it = static_cast<std::uint32_t>(cur / d);
      rem = cur % d;
    }
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
  }
  std::size_t digits() const { return text().size(); }
  std::string text() const {
    std::string s = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      std::string part = std::to_string(*it);
      s += std::string(9 - part.size(), '0') + part;
    }
    return s;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

bool wholeNumber(const std::string& text, long long& value) {
  double v = Val(text);
  if (v < 0 || v > kMaxInput || Int(v) != v) return false;
  value = static_cast<long long>(v);
  return true;
}

}  // namespace

bool CombinationCountText(long long m, long long n, std::string& text) {
  if (n < 0 || m < n) return false;
  const long long k = std::min(n, m - n);
  BigNumber r(1);
  // r = C(m, i + 1) after each step: the product of i + 1 consecutive numbers is divisible by (i + 1)!.
  for (long long i = 0; i < k; ++i) {
    r.multiply(static_cast<std::uint64_t>(m - i));
    r.divide(static_cast<std::uint64_t>(i + 1));
    if (r.digits() > kMaxDigits) return false;
  }
  text = r.text();
  return true;
}

bool ComputeCombinations(const std::string& mText, const std::string& nText, std::string& result) {
  const std::string m = Trim(mText), n = Trim(nText);
  if (!CheckNumRange(n, m)) return false;
  long long mv = 0, nv = 0;
  if (!wholeNumber(m, mv) || !wholeNumber(n, nv)) {
    ShowTip(kNotWhole);
    return false;
  }
  std::string text;
  if (!CombinationCountText(mv, nv, text)) {
    ShowTip(kTooLarge);
    return false;
  }
  result = text;
  return true;
}

namespace {
std::string cost(long long reds, long long pick, int blue) {
  std::string bets;
  if (!CombinationCountText(reds, pick, bets)) return "0";  // at most C(33, 6) from the lists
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
