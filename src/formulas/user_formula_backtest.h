#pragma once
// User formulas: expressions over the numbers of one draw, each giving a banker candidate for the next
// draw; evaluated on a draw and back-tested over a range of stored draws.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ssq {

// Kinds of target: 1 red numbers, 2 the blue number, 3 tail digits of the reds.
inline constexpr int kZdyRed = 1;
inline constexpr int kZdyBlue = 2;
inline constexpr int kZdyTail = 3;

// "红球", "蓝球" or "尾数".
std::string ZdyKindName(int kind);

// The distinct values of the formulas on one draw (kjqh = issue, a1..a7 = numbers), two-digit, joined
// by ",", in formula order; each formula is read without blanks and ideographic spaces at its ends, and
// blank formulas are skipped. A red or blue value 0 counts as 10; a tail 0 is
// 00, as in the draw's tail text. After an error (a formula the evaluator refuses, or no formula at
// all) its description is shown and the result is empty.
std::string CalcZdyFormulas(long long issue, const std::array<int, 7>& numbers,
                            const std::vector<std::string>& formulas, int kind);

// Back-tests the formulas on the draws first..last: the values of each draw against the next draw, a
// success when minHits <= hits <= maxHits. True with the report; false when a message was shown (a
// failed query, a draw whose numbers the kind scores or a formula names cannot be read, an evaluation
// error, no draw in the range) or stopRequested, asked after events have run once per draw, said so.
bool RunZdyFormulaTest(const std::vector<std::string>& formulas, int minHits, int maxHits, long long first,
                       long long last, int kind, std::string& report,
                       const std::function<bool()>& stopRequested = {});

}  // namespace ssq
