#pragma once
#include "learning/banker_recommendation.h"
#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kBankerShade = rgb(236, 241, 241);
inline constexpr Rgb kBankerHit = rgb(215, 133, 110);
inline constexpr Rgb kBigJackpotText = rgb(0, 0, 250);

// Writes a caption over columns first..last of row 0 and lets them merge.
void MergeHeader(Grid& vs1, int first, int last, const std::string& caption);

// Lays out the recommendation table: two header rows with merged group headers, a row per draw, the
// next-issue row and the hit-rate row.
void FillBankerGrid(const BankerRecommendation& rec, Grid& vs1);

}  // namespace ssq
