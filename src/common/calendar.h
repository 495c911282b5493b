#pragma once
// Gregorian dates as plain values.
#include <string>

namespace ssq {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01.
long DaysFromCivil(const CivilDate& d);
CivilDate CivilFromDays(long days);
CivilDate AddDays(const CivilDate& d, long days);
// Sunday = 1 ... Saturday = 7.
int Weekday(const CivilDate& d);
bool IsValidDate(int year, int month, int day);
// yyyy-mm-dd, zero-padded.
std::string FormatDate(const CivilDate& d);
// Accepts y-m-d or y/m/d with or without zero padding, optionally followed by a time; false otherwise.
bool ParseDate(const std::string& text, CivilDate& out);

}  // namespace ssq
