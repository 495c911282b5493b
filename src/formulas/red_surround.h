#pragma once
// The red surround: for every draw of an issue range and for the draw after it, at most 18 red numbers
// taken from the pairs that stayed undrawn longest along the diagonals of the 16 draws before it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kSurroundShade = rgb(236, 241, 241);
inline constexpr Rgb kSurroundHit = rgb(215, 133, 110);

inline constexpr int kSurroundWindow = 16;   // draws looked back
inline constexpr int kSurroundNumbers = 18;  // numbers shown at most
inline constexpr int kSurroundMinRun = 5;    // shortest run that counts
inline constexpr int kRedPairs = 528;        // pairs of 01..33

// Red numbers 1..33 as bits 1..33.
using RedMask = std::uint64_t;

// The red numbers a draw text holds: a number counts when its two-digit text occurs in it.
RedMask RedMaskOf(const std::string& drawText);

// The surround numbers of a window of 16 draws, newest first: two-digit texts in candidate order
// (longest runs first), at most 18.
std::vector<std::string> RedSurroundNumbers(const std::array<RedMask, kSurroundWindow>& window);

struct RedSurroundRow {
  int issue = 0;
  std::string drawText;              // kjhm
  std::vector<std::string> numbers;  // the surround numbers, in order
  std::vector<bool> drawn;           // per surround number
  int hits = 0;
};

struct RedSurround {
  bool ok = false;                   // false: stopped (a message was shown, or the window went away)
  std::vector<RedSurroundRow> rows;  // the range, ascending by issue
  std::vector<std::string> nextNumbers;
};

// Progress of a run as the share done times 100 ("33.33"); answers false to stop the run.
using SurroundProgress = std::function<bool(const std::string& percent)>;

// The run over the stored draws startText..endText. Lets pending events run once per draw, then reports
// progress. Every refusal is shown with ShowTip.
RedSurround RunRedSurround(const std::string& startText, const std::string& endText,
                           const SurroundProgress& progress = {});

// Lays the result out: header row, a row per draw, the "下期预测号码" row and an empty last row.
void FillRedSurroundGrid(const RedSurround& result, Grid& vs1);

}  // namespace ssq
