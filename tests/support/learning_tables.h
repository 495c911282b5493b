#pragma once
// Learning settings and jackpot data for tests.
#include <vector>

#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq::testing {

// The banker-learning settings row of vqs.
void SetBankerSettings(int periods, int bankerCount);

// One cpjc row per draw with the given jackpot.
void InsertJackpots(const std::vector<Draw>& draws, double xqjc = 1000000);

}  // namespace ssq::testing
