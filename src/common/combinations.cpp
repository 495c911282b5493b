/*
 * Lists comma-list combinations as text and counts combinations exactly. combine turns the list
 * into items through keptItems and joins the items of each index set from ForEachCombination; the
 * five wrappers differ only in k, number conversion and throwing. Counts use BigNumber, a base-1e9
 * integer that is multiplied and exactly divided step by step.
 */
#include "common/combinations.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr std::uint32_t kLimbBase = 1000000000;  // nine decimal digits per limb

// A non-negative integer in base 1e9, least significant limb first.
class BigNumber {
 public:
  explicit BigNumber(std::uint32_t v) : limbs_{v} {}
  void multiply(std::uint64_t f) {
    // Each limb is below 1e9 and f fits 64 bits, so limb × f + carry fits 128 bits; carry left
    // after the top limb becomes new limbs.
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
      // Going from the most significant limb, rem stays below d, so rem × 1e9 + limb fits 128
      // bits; leading zero limbs are then dropped, keeping at least one.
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
      // Lower limbs are padded to nine digits; only the top limb is written without leading zeros.
      s += std::string(9 - part.size(), '0') + part;
    }
    return s;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// Kept items, converted to whole numbers when asked; false when one does not convert.
bool keptItems(const std::string& list, bool asNumbers, std::vector<std::string>& items) {
  for (const auto& item : Split(list, ",")) {
    if (item.empty()) continue;
    if (asNumbers) {
      if (!IsNumeric(item)) return false;
      // An item becomes the text of its whole number, so "01" gives "1".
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
  // Example: "01,02,03" with k = 2 and number conversion gives "1,2", "1,3", "2,3".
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

bool CombinationCountText(long long n, long long k, std::size_t maxDigits, std::string& text) {
  if (k < 0 || n < k) return false;
  // Since C(n, k) = C(n, n − k), only the smaller number of steps runs; k = 0 or k = n gives "1"
  // straight away.
  const long long steps = std::min(k, n - k);
  BigNumber r(1);
  // r = C(n, i + 1) after each step: the product of i + 1 consecutive numbers is divisible by (i + 1)!.
  for (long long i = 0; i < steps; ++i) {
    r.multiply(static_cast<std::uint64_t>(n - i));
    // Example n = 33, k = 6: the steps give 33, 528, 5456, 40920, 237336, 1107568.
    r.divide(static_cast<std::uint64_t>(i + 1));
    // With steps at most n/2 the values never fall from one step to the next, so stopping at the
    // first over-long value loses no shorter final result.
    if (r.digits() > maxDigits) return false;
  }
  text = r.text();
  return true;
}

std::optional<std::uint64_t> CombinCount(long long n, long long k) {
  if (k < 0 || n < k) return 0;
  constexpr std::size_t kMaxDigits64 = 20;  // 2^64 - 1 has 20 digits
  std::string text;
  if (!CombinationCountText(n, k, kMaxDigits64, text)) return std::nullopt;
  std::uint64_t count = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  // Twenty digits can still exceed 2^64 − 1; from_chars then reports an error and the result is
  // empty.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

}  // namespace ssq
