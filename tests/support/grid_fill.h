#pragma once
// Fills a grid from a table of texts, one inner vector per row.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq::testing {

using Rows = std::vector<std::vector<std::string>>;

inline void FillGrid(Grid& g, const Rows& texts) {
  g.setRows(static_cast<int>(texts.size()));
  g.setCols(texts.empty() ? 0 : static_cast<int>(texts[0].size()));
  for (std::size_t r = 0; r < texts.size(); ++r)
    for (std::size_t c = 0; c < texts[r].size(); ++c)
      g.setTextMatrix(static_cast<int>(r), static_cast<int>(c), texts[r][c]);
}

}  // namespace ssq::testing
