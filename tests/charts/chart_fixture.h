#pragma once
// Draws with chosen reds for the chart tests.
#include <array>
#include <vector>

#include "support/draw_generator.h"

namespace ssq::testing {

// Generated draws (dates, issues, blues) whose reds are replaced by the given ones, inserted into cphm.
inline std::vector<Draw> InsertReds(const std::vector<std::array<int, 6>>& reds) {
  auto draws = GenerateDraws(static_cast<int>(reds.size()));
  for (std::size_t i = 0; i < reds.size(); ++i) draws[i].reds = reds[i];
  InsertDraws(draws);
  return draws;
}

}  // namespace ssq::testing
