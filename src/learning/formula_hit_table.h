#pragma once
// The formula hit table BMHZ: one row per draw after 2003011, one column per kill formula holding how
// many of the formula's six numbers the draw holds.
#include <array>
#include <string>
#include <vector>

namespace ssq {

inline constexpr int kKillFormulas = 130;
inline constexpr int kFormulaDrawsBack = 10;  // x: 1 to 10
inline constexpr int kFormulaShifts = 13;     // y: 1 to 13

// "Q" & x & "B" & y of formula index k = (x - 1) * 13 + (y - 1).
std::string FormulaColumnName(int k);
// The 130 column names in formula order joined by sep.
std::string FormulaColumnList(const std::string& sep = ",");

// The 130 formula values of a draw, given the draw texts of the ten stored draws before it, newest first.
std::array<int, kKillFormulas> FormulaValues(const std::string& drawText,
                                             const std::vector<std::string>& previousTen);

// The draw texts of the ten newest stored draws up to the issue (with before: before it), newest first;
// fewer when fewer are stored. False with the message shown when the query fails or one of them cannot
// be read.
bool ReadFormulaDraws(int issue, bool before, std::vector<std::string>& texts);

// Creates BMHZ; a failure is shown and gives false.
bool CreateBMHZTable();
// Computes and inserts the row of one draw from the ten stored draws before it ("数据不足！" when there
// are fewer); false with the message shown.
bool InsertBMHZRow(int issue, const std::string& drawText);
// Creates BMHZ when missing and adds the rows of the draws after 2003011 it lacks, oldest first: events
// run before each row is computed, never while its short write transactions are open. True when every
// such row is present. A draw that cannot be read among those scored stops it before any row is added;
// rows added before a failed write stay.
bool UpdateBMHZ();

}  // namespace ssq
