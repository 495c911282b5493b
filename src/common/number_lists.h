#pragma once
// Comma lists of ball numbers: reading typed ones, normalising, sorting, counting hits, shifting.
#include <string>

namespace ssq {

// Numbers as a Chinese input method types them, in the ASCII forms the number readers take: the
// full-width digits "０".."９" become "0".."9", the full-width comma "，" and the enumeration comma "、"
// become ",", and the ideographic space becomes " ". Every other character stays as typed.
std::string TypedNumbers(const std::string& typed);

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
