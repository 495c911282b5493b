#pragma once
// Thirty generated draws (2003001 to 2003030) with a hand-made 2003030 of 01,05,12,20,28,33, so that
// for the end issue 2003030 the formula Q1B2 names 32,03,10,18,26,31 and Q1B5 names 29,33,07,15,23,28.
// The hit table holds the nineteen issues 2003012 to 2003030.
#include <set>
#include <string>
#include <vector>

#include "data/database.h"
#include "learning/formula_hit_table.h"
#include "support/draw_generator.h"
#include "support/formula_oracle.h"
#include "support/queries.h"
#include "support/temp_database.h"

namespace ssq::testing {

inline std::vector<Draw> FormulaDraws(int count = 30) {
  auto draws = GenerateDraws(count, 7);
  if (count >= 30) draws[29].reds = {1, 5, 12, 20, 28, 33};
  return draws;
}

}  // namespace ssq::testing
