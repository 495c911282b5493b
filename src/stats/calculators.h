#pragma once
// The combinations calculator and the bet-cost calculator of the 6-of-33 red, 1-of-16 blue game.
#include <string>

namespace ssq {

// Price of one single bet in yuan.
inline constexpr int kBetPrice = 2;

// "计算" of the combinations calculator: mText choose nText. Checks both texts (numbers, N <= M,
// whole numbers from 0 to 10^18, read exactly from the typed digits, through TypedDecimal) and shows a
// message on a refusal or when the result is too large; false then, and result is left alone.
bool ComputeCombinations(const std::string& mText, const std::string& nText, std::string& result);

// Cost in yuan of a banker-and-drag ticket: C(tuo, 6 - dan) × blue × 2. Refuses fewer than six reds
// in all with "胆码和拖码总数不能小于6个".
bool BankerDragCost(int dan, int tuo, int blue, std::string& result);

// Cost in yuan of a multiple ticket: C(red, 6) × blue × 2. Refuses fewer than six reds with
// "红球不能小于6个".
bool MultipleCost(int red, int blue, std::string& result);

}  // namespace ssq
