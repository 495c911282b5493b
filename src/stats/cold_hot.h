#pragma once
// Cold/hot statistics: for every draw of a range, the 33 red numbers ranked by how often they came up
// in the N draws before it, hottest first, with the ranks the draw hit, their zones and the repeats.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/stored_draws.h"
#include "platform/grid/grid.h"

namespace ssq {

// The items of the window-size list; the last one counts every stored draw before the end issue.
inline constexpr std::array<const char*, 7> kColdHotWindows = {"3", "5", "10", "30", "50", "100", "全部"};
inline constexpr const char* kColdHotAll = "全部";

// The zone 1..5 of a rank (1-7, 8-14, 15-21, 22-28, 29-33); 0 for any other rank.
int GetZone(int rank);

// One ranking: the 33 numbers hottest first (equal counts in ascending number order), and how often
// each came up.
struct RedRanking {
  std::array<int, 33> numbers{};
  std::array<int, 34> counts{};  // by number; [0] unused
};
// Ranks the numbers by their counts.
RedRanking RankByCounts(const std::array<int, 34>& counts);

// Runs the statistics for the start and end issues and the typed window size (read through TypedNumbers)
// and rebuilds the grid; the scratch table rtoc is left holding the draws of the next-issue ranking.
// caption receives the result frame's caption. False with the message shown when an input is not a number, a
// query fails, a draw the run counts lacks its numbers (the grid untouched), or the range holds no draws
// (the grid then shows what was written).
bool RunColdHot(const std::string& startText, const std::string& endText, const std::string& windowText,
                Grid& vs1, std::string& caption);

// How many times the last run added a draw to its counts or took one away. Counts are carried from row
// to row, so each draw read is added once and taken away at most once, however many rows count it.
long long ColdHotCountSteps();

// Fills rtoc with the red numbers of the n newest draws below the issue (through: up to and including
// it), replacing what it held, all or nothing; false with the database's message in err.
bool RefillRankTable(long long issue, long long n, bool through, std::string& err);
// Fills rtoc with the red numbers of draws already read (oldest first), replacing what it held, all or
// nothing; false with the database's message in err.
bool WriteRankTable(std::span<const StoredDraw> counted, std::string& err);
// The ranking of rtoc's numbers: those that occur, most frequent first, equal counts by number.
inline constexpr const char* kRankTableQuery =
    "select colvalue,count(colvalue) from rtoc group by colvalue order by count(colvalue) desc, colvalue";

// Colours of the grid.
inline constexpr Rgb kColdHotBand = rgb(236, 241, 241);
inline constexpr Rgb kColdHotHit = rgb(215, 133, 110);
inline constexpr Rgb kColdHotUnseen = rgb(0, 0, 250);

}  // namespace ssq
