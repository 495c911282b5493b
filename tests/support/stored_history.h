#pragma once
// A fresh database holding generated draws, with a recording desktop to answer its messages.
#include <cstdint>
#include <vector>

#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq::testing {

struct StoredHistory {
  explicit StoredHistory(int count, std::uint32_t seed = 1) : draws(GenerateDraws(count, seed)) {
    InsertDraws(draws);
  }
  TempDatabase db;
  RecordingDesktop desk;
  std::vector<Draw> draws;
};

}  // namespace ssq::testing
