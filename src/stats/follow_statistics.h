#pragma once
// Follow statistics: a typed set of red numbers split into single numbers, pairs or triples, and for
// every draw of a range how many numbers of each group and of the whole set were drawn.
#include <string>
#include <vector>

#include "platform/grid/grid.h"

namespace ssq {

inline constexpr Rgb kFollowOne = rgb(236, 241, 241);
inline constexpr Rgb kFollowTwo = rgb(236, 241, 200);
inline constexpr Rgb kFollowAll = rgb(236, 241, 247);

// The most groups one run may chart: every triple of the 33 reds (5,456) and then some.
inline constexpr long long kFollowMaxGroups = 10000;

// Group sizes: the items of the window's size list, by index.
std::vector<std::string> FollowModeItems();  // "1码", "2码", "3码"

// True when the typed text is numbers separated by "," (empty text and blanks inside are refused). The
// text is read through TypedNumbers: a Chinese input method's full-width forms are their ASCII twins.
bool FollowInputValid(const std::string& numbers);
// The message for a text FollowInputValid refuses: it names the first item that is not a number, or the
// whole text; an empty text gets "应该输入数字!".
std::string FollowRefusal(const std::string& numbers);

// The groups of the normalised list for a mode (0 singles, 1 pairs, 2 triples), each formatted
// two-digit and joined by ",", in list order.
std::vector<std::string> FollowGroups(const std::string& numbers, int mode);

// Lays out the header: columns 期号, 开奖号码, 全码 (withAll), then one column per group.
void SetupFollowGrid(Grid& vs1, const std::vector<std::string>& groups, int groupWidth, bool withAll,
                     int mode);

// The statistics of the draws startIssue..endIssue into the grid, the typed numbers read through
// TypedNumbers and trimmed. Messages through ShowTip; the grid is untouched when a check or the query
// fails, the list makes more than kFollowMaxGroups groups, or a draw text is not six numbers.
void AnalyseFollow(Grid& vs1, int startIssue, int endIssue, const std::string& typed, int mode);

}  // namespace ssq
