#pragma once
// Comma lists of ball numbers: normalising, sorting, counting hits, shifting.
#include <array>
#include <string>

#include "platform/db/recordset.h"

namespace ssq {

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
int ShiftRed(int n, int down);

// The reds a1..a6 of the record's current row as a draw text; a missing red is left blank, so that
// CheckDrawText refuses the text rather than score it.
std::string StoredRedsText(const Recordset& rs);

// True when the draw text holds six red numbers in the stored form (two digits each, 01..33, joined by
// ","); otherwise false with a message naming the issue shown.
bool CheckDrawText(int issue, const std::string& drawText);
// CheckDrawText over every row of a draw query: the text of the field textField, or, when textField is
// empty, the reds a1..a6 written as a draw text. Stops at the first bad row; otherwise leaves rs on its
// first row.
bool CheckDrawRows(Recordset& rs, const std::string& textField);

// True when the blue ball is a number 1 to 16; otherwise (missing included) false with a message naming
// the issue shown.
bool CheckBlueBall(int issue, const Value& blue);

// True when the query fails, yields no row, or its first value is Null, empty or 0.
bool IsQueryEmpty(const std::string& sql);

}  // namespace ssq
