#pragma once
// Every K-element combination of a comma list, in list order (outermost index slowest).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ssq {

// Combine1, 3, 4, 5 write items as whole numbers (01 -> 1); Combine2 keeps the item texts.
// Empty items are skipped. An item that is not a whole number gives no combinations at all;
// Combine5 throws std::invalid_argument instead.
std::vector<std::string> Combine1(const std::string& list);
std::vector<std::string> Combine2(const std::string& list);
std::vector<std::string> Combine3(const std::string& list);
std::vector<std::string> Combine4(const std::string& list);
std::vector<std::string> Combine5(const std::string& list);

// Index combinations of k out of n (0-based, ascending), in the same order; calls visit for each.
template <typename Visit>
void ForEachCombination(int n, int k, Visit&& visit) {
  if (k <= 0 || k > n) return;
  std::vector<int> idx(k);
  for (int i = 0; i < k; ++i) idx[i] = i;
  for (;;) {
    visit(static_cast<const std::vector<int>&>(idx));
    int i = k - 1;
    while (i >= 0 && idx[i] == n - k + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// The exact number of k-element combinations of n as decimal text. False when k < 0, k > n or the result
// has more than maxDigits digits.
bool CombinationCountText(long long n, long long k, std::size_t maxDigits, std::string& text);

// The exact number of k-element combinations of n: k = 0 gives 1, k < 0 or k > n gives 0. Empty when the
// result does not fit 64 bits.
std::optional<std::uint64_t> CombinCount(long long n, long long k);

}  // namespace ssq
