#pragma once
// Random texts made of given pieces, for comparing a linear scan with the pattern it replaced.
#include <random>
#include <string>
#include <vector>

namespace ssq::testing {

// count texts of 0 to maxPieces pieces each, drawn with the seed; short enough for any pattern to finish.
inline std::vector<std::string> RandomTexts(const std::vector<std::string>& pieces, int count, unsigned seed,
                                            int maxPieces = 14) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, maxPieces);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::string t;
    for (int n = length(rng); n > 0; --n) t += pieces[piece(rng)];
    texts.push_back(t);
  }
  return texts;
}

}  // namespace ssq::testing
