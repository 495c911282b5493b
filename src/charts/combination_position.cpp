#include "charts/combination_position.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "data/database.h"
#include "data/derived_rows.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/ascii.h"

namespace ssq {

namespace {

// before[k][v]: the combinations of k more numbers above s, summed over s = 1..v-1, so that the
// combinations with a smaller number at one place come from two look-ups.
struct RankTable {
  long long before[6][35] = {};
  RankTable() {
    long long c[34][7] = {};
    for (int n = 0; n <= 33; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= 6 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    for (int k = 0; k < 6; ++k)
      for (int v = 2; v <= 34; ++v) before[k][v] = before[k][v - 1] + c[33 - (v - 1)][k];
  }
};
const RankTable kRank;

}  // namespace

int CombinationRank(const std::array<int, 6>& reds) {
  // Combinations before this one: for each place, those with a smaller number there and the same
  // numbers before it.
  long long before = 0;
  int prev = 0;
  for (int i = 0; i < 6; ++i) {
    const int v = reds[static_cast<std::size_t>(i)];
    if (v <= prev || v > 33 - (5 - i)) return 0;
    before += kRank.before[5 - i][v] - kRank.before[5 - i][prev + 1];
    prev = v;
  }
  return static_cast<int>(before + 1);
}

int GetCombPosition(const std::string& kjhm) {
  if (kjhm.size() != 17) return 0;
  std::array<int, 6> reds{};
  for (int i = 0; i < 6; ++i) {
    const std::size_t p = static_cast<std::size_t>(i) * 3;
    if (!AsciiDigit(kjhm[p]) || !AsciiDigit(kjhm[p + 1])) return 0;
    if (i < 5 && kjhm[p + 2] != ',') return 0;
    reds[static_cast<std::size_t>(i)] = (kjhm[p] - '0') * 10 + (kjhm[p + 1] - '0');
  }
  return CombinationRank(reds);
}

int SectionOf(long long position) {
  if (position < 1 || position > kCombinationCount) return 0;
  return static_cast<int>((position - 1) / kSectionSize) + 1;
}

int SectionFirst(int section) {
  return (section - 1) * kSectionSize + 1;
}

int SectionLast(int section) {
  return section * kSectionSize;
}

PositionRow ComputePositionRow(int wz, const std::array<int, 4>& q, int w0) {
  PositionRow r;
  r.wz = wz;
  r.qd = SectionOf(wz);
  // A draw without a position (reds not ascending) gets no section and no flags.
  if (r.qd == 0) return r;
  const int qd = r.qd;
  if (w0 != 0) {
    r.sqc = std::llabs(static_cast<long long>(w0) - wz);
    r.sqcqd = SectionOf(r.sqc);
  }
  r.t1 = q[1] != 0 && qd == q[1] && qd != q[0];
  r.t2 = q[2] != 0 && qd == q[2] && qd != q[1] && qd != q[0];
  r.t3 = q[3] != 0 && qd == q[3] && qd != q[2] && qd != q[1] && qd != q[0];
  r.b1 = q[0] != 0 && (qd == q[0] + 1 || qd == q[0] - 1);
  r.b2 = q[0] != 0 && (qd == q[0] + 2 || qd == q[0] - 2);
  r.b3 = q[0] != 0 && (qd == q[0] + 3 || qd == q[0] - 3);
  r.ch = q[0] != 0 && qd == q[0];
  return r;
}

bool UpdateWeizhiTable(const std::function<bool()>& stopRequested) {
  std::string err;
  long long m = 0;
  // The rows before the first new draw: the four newest stored, newest first.
  Recordset prev;
  if (!NewestIssueOf("hm1107568", m, err) ||
      OpenRecordset("Select kjqh,wz,qd from hm1107568 where kjqh<=? order by kjqh desc limit 4", err, prev,
                    {m}) != 1) {
    ShowTip(err);
    return false;
  }
  std::array<int, 4> q{};
  int w0 = 0;
  for (int i = 0; !prev.eof() && i < 4; prev.moveNext(), ++i) {
    q[static_cast<std::size_t>(i)] = static_cast<int>(prev["qd"].toInt());
    if (i == 0) w0 = static_cast<int>(prev["wz"].toInt());
  }

  // A draw that cannot be read would be stored as a position of zeros and never computed again.
  std::vector<StoredDraw> draws;
  if (!ReadDrawsOrTip({.where = "kjqh>?", .params = {m}}, draws)) return false;
  if (draws.empty()) return true;
  // A row holds a value in its own section's column a1..a16 only.
  std::vector<Params> rows;
  const bool computed = ComputeRows(draws, stopRequested, rows, [&](const StoredDraw& d) {
    const PositionRow r = ComputePositionRow(CombinationRank(d.reds), q, w0);
    Params p{d.issue, DrawText(d.reds)};
    for (int s = 1; s <= kSectionCount; ++s) {
      if (s == r.qd)
        p.emplace_back(r.qd);
      else
        p.emplace_back(nullptr);
    }
    for (long long v :
         {static_cast<long long>(r.wz), static_cast<long long>(r.qd), static_cast<long long>(r.t1),
          static_cast<long long>(r.t2), static_cast<long long>(r.t3), static_cast<long long>(r.b1),
          static_cast<long long>(r.b2), static_cast<long long>(r.b3), static_cast<long long>(r.ch), r.sqc,
          static_cast<long long>(r.sqcqd)})
      p.emplace_back(v);
    q = {r.qd, q[0], q[1], q[2]};
    w0 = r.wz;
    return p;
  });
  if (!computed) return false;
  std::string sql = "Insert into hm1107568(kjqh,kjhm,";
  for (int s = 1; s <= kSectionCount; ++s) sql += "a" + std::to_string(s) + ",";
  sql += "wz,qd,t1,t2,t3,b1,b2,b3,ch,sqc,sqcqd) values(?,?";
  for (int k = 0; k < kSectionCount + 11; ++k) sql += ",?";
  sql += ")";
  // Each row follows from the draws before it, so rows another copy added meanwhile hold the same values.
  return AppendRowsAbove("hm1107568", sql, rows);
}

}  // namespace ssq
