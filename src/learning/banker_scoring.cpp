/*
 * Implements pool positions and hit scoring for banker sets. PoolItems joins four draw texts into
 * one comma list, and ParseBankerSet and BankerSetText convert set texts to positions and back.
 * BankerHitBits computes, once per window, a bitmask per position of the draws it hits. hitDraws
 * then scores any set by OR-ing those rows and counting bits, without rescanning the draws.
 */
#include "learning/banker_scoring.h"

#include <bit>
#include <stdexcept>

#include "platform/text/vb.h"

namespace ssq {

double BankerThreshold(int k) {
  static constexpr double kThresholds[] = {30, 40, 50, 70, 80};
  // For example, k = 3 must reach 50 percent.
  return k >= 1 && k <= 5 ? kThresholds[k - 1] : 0;
}

bool ParseBankerSet(const std::string& set, std::vector<int>& positions) {
  positions.clear();
  for (const auto& item : Split(set, ",")) {
    long long p = 0;
    // One bad item rejects the whole set and leaves positions partly filled.
    if (!ParseInt(item, p) || p < 0 || p >= kPoolItems) return false;
    positions.push_back(static_cast<int>(p));
  }
  return true;
}

std::string BankerSetText(const std::vector<int>& positions) {
  std::string s;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i) s += ",";
    s += std::to_string(positions[i]);
  }
  return s;
}

std::vector<std::string> PoolItems(const std::string& d1, const std::string& d2, const std::string& d3,
                                   const std::string& d4) {
  return Split(d1 + "," + d2 + "," + d3 + "," + d4, ",");
}

BankerHitBits::BankerHitBits(const std::vector<std::string>& drawTexts, int periods)
    : periods_(periods < 0 ? 0 : periods), words_((periods_ + 63) / 64) {
  if (drawTexts.size() < static_cast<std::size_t>(periods_) + 4)
    throw std::invalid_argument("learning window shorter than periods + 4");
  bits_.assign(static_cast<std::size_t>(kPoolItems) * words_, 0);
  for (int j = 0; j < periods_; ++j) {
    // Draw j's pool comes from draws j+1 to j+4, which is why the window needs periods + 4 texts.
    auto pool = PoolItems(drawTexts[j + 1], drawTexts[j + 2], drawTexts[j + 3], drawTexts[j + 4]);
    int items = pool.size() < kPoolItems ? static_cast<int>(pool.size()) : kPoolItems;
    for (int p = 0; p < items; ++p) {
      // Blank pool items are skipped, so they never count as hits.
      if (Trim(pool[p]).empty()) continue;
      if (drawTexts[j].find(Format00(pool[p])) != std::string::npos)
        bits_[static_cast<std::size_t>(p) * words_ + j / 64] |= std::uint64_t{1} << (j % 64);
    }
  }
}

int BankerHitBits::hitDraws(const int* positions, int count) const {
  int total = 0;
  for (int w = 0; w < words_; ++w) {
    std::uint64_t u = 0;
    // The rows are OR-ed first, so a draw hit at several positions of the set counts only once.
    for (int i = 0; i < count; ++i) u |= bits_[static_cast<std::size_t>(positions[i]) * words_ + w];
    total += std::popcount(u);
  }
  return total;
}

}  // namespace ssq
