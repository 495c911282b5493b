/*
 * Builds the blue surround table. CalcBlueSurround turns four previous blue balls into a candidate
 * list. RunBlueSurround reads the four draws before the start issue, then walks the range keeping
 * those blues in a sliding deque, so each draw is judged only against candidates made from earlier
 * draws. FillBlueSurroundGrid only reads the finished result.
 */
#include "formulas/blue_surround.h"

#include <cstdlib>
#include <deque>

#include "common/draw_grid.h"
#include "common/issue_lists.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kNoData = "数据不足！";
constexpr int kBlueMax = 16;
constexpr int kPrevious = 4;
constexpr int kBlueCols = 12;
constexpr int kVerdictCol = 11;

// before must hold at least four blues, newest first. The list is cut to the nine shown, so the
// hit test and the grid's nine candidate columns see the same items.
std::vector<std::string> shownCandidates(const std::deque<int>& before) {
  auto items = Split(CalcBlueSurround(before[0], before[1], before[2], before[3]), ",");
  if (items.size() > kBlueSurroundShown) items.resize(kBlueSurroundShown);
  return items;
}

}  // namespace

std::string CalcBlueSurround(int b1, int b2, int b3, int b4) {
  // Near case example: b1=8, b2=10 gives 08,10, then b3 unless it is 08, then 09,07,10,06,11,05.
  // Values outside 1 to 16 are skipped, so b1=2 gets 03,01,04,05.
  const bool nearRule = std::abs(b1 - b2) <= 3 || b1 == b3 || b1 == b4;
  std::vector<std::string> base{Format00(b1)};
  if (b2 != b1) base.push_back(Format00(b2));
  if (b2 != b1 && b3 != b1) base.push_back(Format00(b3));
  for (int k = 1; k <= 3; ++k) {
    if (b1 + k <= kBlueMax) base.push_back(Format00(b1 + k));
    if (b1 - k >= 1) base.push_back(Format00(b1 - k));
  }
  if (nearRule) return Join(base, ",");
  const std::string baseText = Join(base, ",");
  std::vector<std::string> rest;
  // Far case: every blue whose text is absent from the base list. Every token is two digits
  // between commas, so a substring match is a token match. Example: b1=8, b2=1, b3=5 gives
  // 02,03,04,12 to 16.
  for (int v = 1; v <= kBlueMax; ++v)
    if (baseText.find(Format00(v)) == std::string::npos) rest.push_back(Format00(v));
  return Join(rest, ",");
}

BlueSurround RunBlueSurround(const std::string& startText, const std::string& endText) {
  BlueSurround result;
  const double start = Val(startText), end = Val(endText);
  // Issues compare as plain numbers: start 100 with end 102 is refused, while 100 with 103 is
  // accepted.
  if (end - start < 3) {
    ShowTip(kNoData);
    return result;
  }
  // The next-issue row is named after the end issue, so it has to be a stored draw.
  int endIssue = 0;
  if (!ParseStoredIssue(Trim(endText), endIssue)) {
    ShowTip(kNoData);
    return result;
  }

  // Only the blue balls are read, and each must be one: a missing blue would read as 0, candidates
  // made from it, a verdict judged against it.
  std::vector<StoredDraw> earlier;
  if (!ReadDrawsOrTip({.where = "kjqh<?",
                       .params = {start},
                       .newestFirst = true,
                       .limit = kPrevious,
                       .reds = false,
                       .blue = true},
                      earlier))
    return result;
  // With fewer than four earlier draws, the deque would be too short for shownCandidates, which
  // reads four entries.
  if (earlier.size() < static_cast<std::size_t>(kPrevious)) {
    ShowTip(kNoData);
    return result;
  }
  std::deque<int> before;  // blue balls before the current draw, newest first
  for (const StoredDraw& d : earlier) before.push_back(d.blue);

  std::vector<StoredDraw> range;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {start, end}, .reds = false, .blue = true},
                      range))
    return result;
  for (const StoredDraw& d : range) {
    BlueSurroundRow row;
    row.issue = d.issue;
    row.blue = Format00(d.blue);
    // Candidates come from the window before this draw joins it, so a draw is never judged against
    // its own blue.
    row.candidates = shownCandidates(before);
    for (const auto& c : row.candidates) row.hit = row.hit || c == row.blue;
    // The new blue goes in front and the oldest drops out, keeping four entries newest first.
    before.push_front(d.blue);
    before.pop_back();
    result.rows.push_back(std::move(row));
  }
  result.nextIssue = NextIssue(endIssue);
  // The window now holds the range's last four blues, which give the candidates for the issue
  // after the end.
  result.nextCandidates = shownCandidates(before);
  result.ok = true;
  return result;
}

void FillBlueSurroundGrid(const BlueSurround& result, Grid& vs1) {
  const int n = static_cast<int>(result.rows.size());
  Grid::UpdateBatch batch(vs1);
  vs1.clear();
  vs1.setRows(n + 2);
  vs1.setCols(kBlueCols);
  vs1.setFixedRows(1);
  vs1.setFixedCols(2);
  vs1.setTextMatrix(0, 0, "期号");
  vs1.setColWidth(0, 850);
  vs1.setTextMatrix(0, 1, "蓝球");
  vs1.setColWidth(1, 600);
  // Columns 2 to 10 hold the nine candidates, headed 01 to 09 by position; column 11 is the
  // verdict.
  for (int c = 2; c < kVerdictCol; ++c) {
    vs1.setTextMatrix(0, c, Format00(c - 1));
    vs1.setColWidth(c, 600);
  }
  vs1.setTextMatrix(0, kVerdictCol, "判定");
  vs1.setColWidth(kVerdictCol, 650);
  vs1.setColAlignment(Grid::kAll, GridAlign::CenterCenter);
  vs1.setRowHeight(Grid::kAll, 300);

  auto writeCandidates = [&](int r, const std::vector<std::string>& candidates, const std::string* blue) {
    // The bound keeps a longer list out of the verdict column. The next-issue row passes a null
    // blue, so nothing is shaded in it.
    for (std::size_t k = 0; k < candidates.size() && k < kBlueSurroundShown; ++k) {
      const int c = 2 + static_cast<int>(k);
      vs1.setTextMatrix(r, c, candidates[k]);
      if (blue && candidates[k] == *blue) vs1.setCellBackColor(r, c, kBlueSurroundHit);
    }
  };
  for (int i = 0; i < n; ++i) {
    const BlueSurroundRow& row = result.rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    vs1.setTextMatrix(r, 0, std::to_string(row.issue));
    vs1.setTextMatrix(r, 1, row.blue);
    writeCandidates(r, row.candidates, &row.blue);
    SetVerdictCell(vs1, r, kVerdictCol, row.hit, kBlueSurroundMark);
  }
  const int next = n + 1;
  vs1.setTextMatrix(next, 0, std::to_string(result.nextIssue));
  vs1.setTextMatrix(next, 1, "围蓝");
  writeCandidates(next, result.nextCandidates, nullptr);
  vs1.setTextMatrix(next, kVerdictCol, kNotDrawnText);
}

}  // namespace ssq
