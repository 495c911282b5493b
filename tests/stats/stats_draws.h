#pragma once
// Draws of the statistics tests: generated ones, or hand-made reds on generated issues and dates.
#include <array>
#include <vector>

#include "support/draw_generator.h"

namespace ssq::testing {

inline std::vector<Draw> InsertHandDraws(const std::vector<std::array<int, 6>>& reds) {
  auto draws = GenerateDraws(static_cast<int>(reds.size()));
  for (std::size_t i = 0; i < reds.size(); ++i) draws[i].reds = reds[i];
  InsertDraws(draws);
  return draws;
}

inline bool Holds(const Draw& d, int n) {
  for (int r : d.reds)
    if (r == n) return true;
  return false;
}

}  // namespace ssq::testing
