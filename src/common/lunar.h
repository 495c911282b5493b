#pragma once
// Chinese lunar month and day of Gregorian dates from 1900 to 2100.
#include <string>

namespace ssq {

// Packed code of a lunar year (1899 to 2100), seven hexadecimal digits: month lengths (12 bits, month 1
// first, 1 = 30 days), the leap month's length, the month the leap month follows (0 = none), and the
// Gregorian month and day of the new year as a hexadecimal MMDD number. Empty outside the table.
std::string YlYearCode(int lunarYear);

// The 18-character record of a year code: the 12 month bits as "0"/"1", code digits 4 and 5, then the new
// year's MMDD as "0" and three decimal digits. Empty when the code is not seven hexadecimal digits.
std::string UnpackYlYear(const std::string& code);

// Lunar month and day of a date text such as "2011-09-08": "八月11", "闰四月01". Empty when the text is
// not a date or lies outside 1900 to 2100.
std::string GetYlDate(const std::string& dateText);

// Day of the lunar month (1 to 30) of a GetYlDate text, as stored with each draw; 0 when the text holds
// no lunar day.
int LunarDayOfMonth(const std::string& ylDate);

}  // namespace ssq
