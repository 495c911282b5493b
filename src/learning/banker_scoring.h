#pragma once
// Scoring of banker formula sets: positions in the pool of the 24 red numbers of the four draws before
// a draw, newest draw first. A set scores a hit draw when the draw holds a number at one of its positions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ssq {

inline constexpr int kPoolItems = 24;
// Positions 0 to 23 without 22: the candidates of every learned set, in set order.
inline constexpr std::array<int, 23> kCandidatePositions = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                            12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23};

// The rate (percent) a set of k positions must reach to be kept; 0 for a count outside 1 to 5.
double BankerThreshold(int k);

// A set text "0,7,15" as positions; false when an item is not a whole number in 0 to 23.
bool ParseBankerSet(const std::string& set, std::vector<int>& positions);
std::string BankerSetText(const std::vector<int>& positions);

// The pool items of a draw from the draw texts of the four draws before it, newest first.
std::vector<std::string> PoolItems(const std::string& d1, const std::string& d2, const std::string& d3,
                                   const std::string& d4);

// For every pool position, a bit per scored draw of a learning window: bit j is set when the pool item
// at that position of draw j is drawn in draw j. A set's hit draws are the bits of the union of its rows.
class BankerHitBits {
 public:
  // drawTexts newest first; draws 0 to periods - 1 are scored. Throws std::invalid_argument when the
  // texts do not hold periods + 4 draws.
  BankerHitBits(const std::vector<std::string>& drawTexts, int periods);
  int periods() const { return periods_; }
  // Scored draws holding at least one number at the given positions (each 0 to 23).
  int hitDraws(const int* positions, int count) const;

 private:
  int periods_ = 0;
  int words_ = 0;
  std::vector<std::uint64_t> bits_;  // kPoolItems rows of words_ words
};

}  // namespace ssq
