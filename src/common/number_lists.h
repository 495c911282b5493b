#pragma once
// Comma lists of ball numbers: refusing typed ones, normalising, sorting, counting hits, shifting.
#include <string>

namespace ssq {

// The refusal of a typed item that is not a number, naming it (cut for a message): "“" & item & "”不是数字："
// & rule.
std::string NotNumberTip(const std::string& item, const std::string& rule);

// Every item two-digit, joined by ","; an empty or all-blank list gives the empty text.
std::string FormatNumberList(const std::string& list);
// Items in ascending numeric order (stable), two-digit, joined by ",".
std::string SortNumList(const std::string& list);
// hits = how many non-blank items of numList the draw text holds (as two-digit texts);
// true when minHits <= hits <= maxHits.
bool CountHitsInRange(const std::string& drawText, const std::string& numList, int minHits, int maxHits,
                      int& hits);
// Shifts each red number down (mode 0, 1) and/or up (mode 0, 2) by offset with wrap-around in 1..33,
// adding to hits each result that target holds. hits is never reset here.
std::string ShiftNumbers(const std::string& target, const std::string& list, int offset, int& hits, int mode);
// A red number shifted down (negative offset: up) with wrap-around in 1..33.
long long ShiftRed(int n, int down);

// True when the query fails, yields no row, or its first value is Null, empty or 0.
bool IsQueryEmpty(const std::string& sql);

}  // namespace ssq
