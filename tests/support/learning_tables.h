#pragma once
// Learning tables and jackpot data for tests, created when the database lacks them.
#include <vector>

#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq::testing {

// trate, xxjl with the view xxjlmin (the 100 newest records), cpjc and the view cphmjc.
void CreateLearningTables(TempDatabase& db);

// The banker-learning settings row of vqs.
void SetBankerSettings(int periods, int bankerCount);

// One cpjc row per draw with the given jackpot.
void InsertJackpots(const std::vector<Draw>& draws, double xqjc = 1000000);

}  // namespace ssq::testing
