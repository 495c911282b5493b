#pragma once
// The kill formulas worked out by hand, to check the stored hit table against.
#include <cstddef>
#include <set>
#include <vector>

#include "support/draw_generator.h"

namespace ssq::testing {

// Formula k for draw t: the reds of the x-th draw before it moved down by y, counted in the draw.
inline int PlainFormulaValue(const std::vector<Draw>& draws, std::size_t t, int k) {
  const int x = k / 13 + 1, y = k % 13 + 1;
  std::set<int> drawn(draws[t].reds.begin(), draws[t].reds.end());
  int hits = 0;
  for (int n : draws[t - static_cast<std::size_t>(x)].reds) {
    int m = n - y;
    if (m < 1) m += 33;
    hits += static_cast<int>(drawn.count(m));
  }
  return hits;
}

}  // namespace ssq::testing
