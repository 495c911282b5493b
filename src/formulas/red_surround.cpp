/*
 * Picks red surround numbers for each stored draw of an issue range and for the draw after it, and
 * lays them out in a grid. RunRedSurround reads the 16 draws before the start as bit masks, newest
 * first. For each draw in the range it asks RedSurroundNumbers for numbers from that window and
 * marks which of them the draw holds. It then pushes the draw in front and drops the oldest. The
 * window after the last draw gives the next numbers.
 */
#include "formulas/red_surround.h"

#include <deque>

#include "common/draw_grid.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kFewEarlierDraws = "数据不足，请将起始期号调整到2003016期以后！";
constexpr const char* kNoDraws = "数据不足！";
constexpr int kRedMax = 33;
constexpr int kLastPair = kRedPairs - 1;
constexpr int kSurroundCols = 21;
constexpr int kHitCol = 20;

struct RedPair {
  int a = 0, b = 0;
  RedMask mask = 0;
};

// The pairs a < b of 1..33 in lexicographic order: 01,02 01,03 ... 32,33.
const std::array<RedPair, kRedPairs>& redPairs() {
  // Built once on first use: 33 numbers give 33*32/2 = 528 pairs, so index 0 is 01,02, index 31 is
  // 01,33 and index 32 is 02,03.
  static const auto pairs = [] {
    std::array<RedPair, kRedPairs> p{};
    int i = 0;
    for (int a = 1; a <= kRedMax; ++a)
      for (int b = a + 1; b <= kRedMax; ++b)
        p[static_cast<std::size_t>(i++)] = {a, b, (RedMask{1} << a) | (RedMask{1} << b)};
    return p;
  }();
  return pairs;
}

// How many draws from the newest on leave the step-th pair of a diagonal undrawn, each draw against the
// next pair (step +1 or -1 from first).
int runLength(const std::array<RedMask, kSurroundWindow>& window, int first, int step) {
  const auto& pairs = redPairs();
  int length = 0;
  // The pair at first is itself not tested: the newest draw is checked against first+step, the
  // next draw against first+2*step, and so on. With first 0 and step +1, draw 0 is tested against
  // 01,03 and draw 1 against 01,04.
  while (length < kSurroundWindow && (window[static_cast<std::size_t>(length)] &
                                      pairs[static_cast<std::size_t>(first + step * (length + 1))].mask) == 0)
    ++length;
  return length;
}

bool readIssue(const std::string& text, long long& issue) {
  return ParseInt(Trim(text), issue);
}

}  // namespace

RedMask RedMaskOf(const std::string& drawText) {
  RedMask m = 0;
  for (int n = 1; n <= kRedMax; ++n)
    if (drawText.find(Format00(n)) != std::string::npos) m |= RedMask{1} << n;
  return m;
}

std::vector<std::string> RedSurroundNumbers(const std::array<RedMask, kSurroundWindow>& window) {
  // Pair indexes per run length: a forward diagonal keeps the last one of its length, backward
  // diagonals append.
  std::array<std::vector<int>, kSurroundWindow + 1> buckets;
  // Forward starts end at 510 and backward starts at 17, so a full run of 16 steps reaches at most
  // pair 526 or at least pair 1 and stays inside the table.
  for (int p = 0; p <= kLastPair - 17; ++p) {
    const int length = runLength(window, p, +1);
    // assign replaces the bucket, so of the forward pairs with equal run length only the highest
    // index stays; the backward pairs are appended after it in descending index.
    if (length >= kSurroundMinRun) buckets[static_cast<std::size_t>(length)].assign(1, p);
  }
  for (int p = kLastPair; p >= 17; --p) {
    const int length = runLength(window, p, -1);
    if (length >= kSurroundMinRun) buckets[static_cast<std::size_t>(length)].push_back(p);
  }

  std::vector<std::string> numbers;
  RedMask taken = 0;
  const auto& pairs = redPairs();
  // Buckets are read from run 16 down to 5, each pair giving its a and then its b; a number
  // already taken is skipped, so the first 18 distinct numbers in that order are kept.
  for (int c = kSurroundWindow; c >= kSurroundMinRun; --c)
    for (int p : buckets[static_cast<std::size_t>(c)])
      for (int n : {pairs[static_cast<std::size_t>(p)].a, pairs[static_cast<std::size_t>(p)].b}) {
        if (taken & (RedMask{1} << n)) continue;
        taken |= RedMask{1} << n;
        if (numbers.size() < kSurroundNumbers) numbers.push_back(Format00(n));
      }
  return numbers;
}

RedSurround RunRedSurround(const std::string& startText, const std::string& endText,
                           const SurroundProgress& progress) {
  RedSurround result;
  long long start = 0, end = 0;
  if (!readIssue(startText, start) || !readIssue(endText, end)) {
    ShowTip(kNoDraws);
    return result;
  }

  // A draw that cannot be read would give numbers long absent, or hits missed.
  std::vector<StoredDraw> earlier;
  if (!ReadDrawsOrTip({.where = "kjqh<?", .params = {start}, .newestFirst = true, .limit = kSurroundWindow},
                      earlier))
    return result;
  // Fewer than 16 earlier draws cannot fill the window.
  if (earlier.size() < static_cast<std::size_t>(kSurroundWindow)) {
    ShowTip(kFewEarlierDraws);
    return result;
  }
  std::deque<RedMask> before;  // the draws before the current one, newest first
  for (const StoredDraw& d : earlier) before.push_back(RedMaskOf(d.text));

  std::vector<StoredDraw> range;
  if (!ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {start, end}}, range)) return result;
  const int n = static_cast<int>(range.size());
  if (n == 0) {
    ShowTip(kNoDraws);
    return result;
  }

  // before keeps exactly 16 entries, because each draw below adds one in front and drops one at
  // the back.
  auto windowNow = [&] {
    std::array<RedMask, kSurroundWindow> w{};
    std::copy(before.begin(), before.begin() + kSurroundWindow, w.begin());
    return w;
  };
  for (int r = 1; r <= n; ++r) {
    desktop().processEvents();
    if (progress && !progress(PercentText(r, n))) return result;
    const StoredDraw& d = range[static_cast<std::size_t>(r) - 1];
    RedSurroundRow row;
    row.issue = d.issue;
    row.drawText = d.text;
    row.numbers = RedSurroundNumbers(windowNow());
    const RedMask drawn = RedMaskOf(row.drawText);
    for (const auto& number : row.numbers) {
      // Only a ball number has a bit in the mask.
      const int ball = SaturateCast<int>(Val(number));
      const bool hit = ball >= 1 && ball <= kRedMax && ((drawn >> ball) & 1);
      row.drawn.push_back(hit);
      row.hits += hit;
    }
    // The draw joins the window only after it is scored, so each prediction uses only earlier
    // draws.
    before.push_front(drawn);
    before.pop_back();
    result.rows.push_back(std::move(row));
  }
  result.nextNumbers = RedSurroundNumbers(windowNow());
  result.ok = true;
  return result;
}

void FillRedSurroundGrid(const RedSurround& result, Grid& vs1) {
  const int n = static_cast<int>(result.rows.size());
  Grid::UpdateBatch batch(vs1);
  vs1.clear();
  vs1.setCols(kSurroundCols);
  // Row 0 is the header, rows 1..n are the draws, row n+1 is the prediction and row n+2 stays
  // empty.
  vs1.setRows(n + 3);
  SetDrawHitHeader(vs1, kHitCol - 2);

  auto writeNumbers = [&](int r, const std::vector<std::string>& numbers, const std::vector<bool>* drawn) {
    // Columns 8 to 13 are shaded before the numbers are written into columns 2 to 19; a drawn
    // number's cell is coloured kSurroundHit. The prediction row passes no drawn flags, so none of
    // its cells is coloured.
    vs1.setCellBackColor(r, 8, r, 13, kSurroundShade);
    for (std::size_t j = 0; j < numbers.size() && j < kSurroundNumbers; ++j) {
      const int c = 2 + static_cast<int>(j);
      vs1.setTextMatrix(r, c, numbers[j]);
      if (drawn && (*drawn)[j]) vs1.setCellBackColor(r, c, kSurroundHit);
    }
  };
  for (int i = 0; i < n; ++i) {
    const RedSurroundRow& row = result.rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, std::to_string(row.issue));
    vs1.setTextMatrix(r, 1, row.drawText);
    writeNumbers(r, row.numbers, &row.drawn);
    vs1.setTextMatrix(r, kHitCol, std::to_string(row.hits));
    vs1.setCellBackColor(r, kHitCol, kSurroundShade);
  }
  vs1.setRowHeight(n + 1, 360);
  vs1.setTextMatrix(n + 1, 1, "下期预测号码");
  writeNumbers(n + 1, result.nextNumbers, nullptr);
}

}  // namespace ssq
