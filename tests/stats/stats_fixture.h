#pragma once
// Hand-made draws for the statistics tests: generated dates and issues, chosen reds.
#include <array>
#include <vector>

#include "data/draw_state.h"
#include "support/draw_generator.h"

namespace ssq::testing {

// Draws 2003001 on, with the given reds; stored in cphm and made the newest known draw.
inline std::vector<Draw> StoreDraws(const std::vector<std::array<int, 6>>& reds) {
  auto draws = GenerateDraws(static_cast<int>(reds.size()));
  for (std::size_t i = 0; i < reds.size(); ++i) draws[i].reds = reds[i];
  InsertDraws(draws);
  LoadMaxKjqh();
  return draws;
}

}  // namespace ssq::testing
