#pragma once
// Values cut from the results, prize and ball-out-order pages, checked before anything is stored.
#include <array>
#include <string>
#include <vector>

#include "common/calendar.h"

namespace ssq {

// The text without carriage returns and line feeds.
std::string RemoveLineBreaks(const std::string& text);
// The text without line breaks, tabs and spaces.
std::string RemoveBlanks(const std::string& text);

// A count or an amount in yuan: digits, optionally grouped by commas (1,234,567); at most 18 digits.
bool ParseDigits(const std::string& text, long long& value);

// An issue number: seven digits, the year from 2003 and the draw of the year from 001.
bool ParseIssue(const std::string& text, int& issue);

// A draw date such as 2011年09月08日, 2011年9月8日 or 2011-09-08, a real calendar day from 2003.
bool ParsePageDate(const std::string& text, CivilDate& date);

// Six distinct reds 1..33 and the blue 1..16, written as "01,05,12,20,28,33+07" (blanks allowed,
// leading zeros optional). The reds keep the order of the text.
bool ParseDrawNumbers(const std::string& text, std::array<int, 6>& reds, int& blue);

// The six reds of a ball-out order, one number per item, when they are the draw's six reds in any
// order; order gets the draw text of them (two digits each, joined by ",").
bool ParseBallOrder(const std::vector<std::string>& items, const std::array<int, 6>& drawReds,
                    std::string& order);

}  // namespace ssq
