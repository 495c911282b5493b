/*
 * Builds a select over one of three draw sources from a DrawSelect, then checks each row before
 * handing it out. selectSql fixes the column positions that readRow relies on: issue 0, text 1,
 * balls 2 to 8, order 9, and extras from 10. ReadDraws stops at the first faulty row, records its
 * fault and issue, and empties the result. ReadDrawsOrTip and ReadDraw wrap it.
 */
#include "data/stored_draws.h"

#include <algorithm>

#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Any source other than BallOrder and WithPrizes reads cphm.
const char* sourceName(DrawSource s) {
  switch (s) {
    case DrawSource::BallOrder:
      return "vcphm";
    case DrawSource::WithPrizes:
      return "cphmjc";
    default:
      return "cphm";
  }
}

// A stored ball: a whole number in lo..hi, never a text, a fraction or Null.
bool readBall(const Value& v, int lo, int hi, int& n) {
  if (v.isInteger()) {
    // Clamping to one step outside the range keeps a huge value from overflowing int while still
    // failing the range test. For example, 40 with hi 33 becomes 34 and is refused.
    n = static_cast<int>(std::clamp<long long>(v.toInt(), lo - 1, hi + 1));
  } else if (v.isReal() && Int(v.toDouble()) == v.toDouble()) {
    n = static_cast<int>(std::clamp(v.toDouble(), lo - 1.0, hi + 1.0));
  } else {
    return false;
  }
  return n >= lo && n <= hi;
}

std::string selectSql(const DrawSelect& s) {
  std::string sql = "select kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,";
  // cqsx is selected only when the order is wanted and not implied by the view. Otherwise a null
  // keeps position 9, so extras always start at 10.
  sql += s.order && s.from != DrawSource::BallOrder ? "cqsx" : "null";
  for (const std::string& col : s.extra) sql += "," + col;
  sql += " from " + std::string(sourceName(s.from));
  if (!s.where.empty()) sql += " where " + s.where;
  sql += s.newestFirst ? " order by kjqh desc" : " order by kjqh asc";
  // A limit of 0 yields no rows. A negative limit adds no clause.
  if (s.limit >= 0) sql += " limit " + std::to_string(s.limit);
  return sql;
}

// The arrays are taken by value, and their sorted copies are compared as sets. For example,
// 3,1,2,4,5,6 equals 1,2,3,4,5,6.
bool sameSet(std::array<int, 6> a, std::array<int, 6> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Checks the current row against what the computation uses; the fault, or None.
DrawFault readRow(const Recordset& rs, const DrawSelect& s, StoredDraw& d) {
  d.issue = static_cast<int>(rs[0].toInt());
  d.text = rs[1].toString();
  if (s.reds || s.order) {
    if (!ParseDrawText(d.text, d.reds)) return DrawFault::Text;
    std::array<int, 6> cols{};
    for (int i = 0; i < 6; ++i)
      if (!readBall(rs[2 + i], 1, 33, cols[i]))
        return s.from == DrawSource::BallOrder ? DrawFault::Order : DrawFault::Reds;
    // In the ball-order view, a1..a6 need only hold the text's numbers in any order, and they
    // become the drawing order. Elsewhere they must match the text position by position. Either
    // way, reds ends as the column values.
    if (s.from == DrawSource::BallOrder) {
      if (!sameSet(cols, d.reds)) return DrawFault::Order;
      d.order = cols;
    } else if (cols != d.reds) {
      return DrawFault::Reds;
    }
    d.reds = cols;
  }
  if (s.order && s.from != DrawSource::BallOrder) {
    const std::string cqsx = rs[9].toString();
    // An empty cqsx is reported as NoOrder, which is distinct from a malformed or mismatched one
    // (Order).
    if (cqsx.empty()) return DrawFault::NoOrder;
    if (!ParseDrawText(cqsx, d.order) || !sameSet(d.order, d.reds)) return DrawFault::Order;
  }
  if (s.blue && !readBall(rs[8], 1, 16, d.blue)) return DrawFault::Blue;
  for (std::size_t i = 0; i < s.extra.size(); ++i) d.extra.push_back(rs[10 + static_cast<int>(i)]);
  return DrawFault::None;
}

}  // namespace

std::string DrawText(const std::array<int, 6>& reds) {
  std::string s;
  for (int i = 0; i < 6; ++i) s += (i ? "," : "") + Format00(reds[i]);
  return s;
}

bool ParseDrawText(const std::string& text, std::array<int, 6>& reds) {
  // The length 17 is six two-digit numbers plus five commas, as in 01,05,12,20,28,33.
  if (text.size() != 17) return false;
  std::array<int, 6> r{};
  for (int i = 0; i < 6; ++i) {
    const char a = text[i * 3], b = text[i * 3 + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9' || (i < 5 && text[i * 3 + 2] != ',')) return false;
    r[i] = (a - '0') * 10 + (b - '0');
    if (r[i] < 1 || r[i] > 33) return false;
    // A repeated number, as in 05,05,..., is refused.
    for (int j = 0; j < i; ++j)
      if (r[j] == r[i]) return false;
  }
  // reds is written only when the whole text is valid.
  reds = r;
  return true;
}

std::string DrawReadError::message() const {
  const std::string n = "第" + std::to_string(issue) + "期";
  switch (fault) {
    case DrawFault::Query:
      return dbError;
    case DrawFault::Text:
    case DrawFault::Reds:
      return n + "开奖号码不是六个红球号码，无法分析！";
    case DrawFault::NoOrder:
      // The ball-out orders come by update, usually many at once: the message asks for it.
      return "有开奖号码缺少出球顺序，请先更新出球顺序！";
    case DrawFault::Order:
      return n + "出球顺序与开奖号码不一致，无法分析！";
    case DrawFault::Blue:
      return n + "蓝球号码不是01到16的号码，无法分析！";
    default:
      return {};
  }
}

bool ReadDraws(const DrawSelect& select, std::vector<StoredDraw>& draws, DrawReadError& error) {
  draws.clear();
  // Both outputs are reset first, so an early failure leaves no stale rows or error text.
  error = {};
  Recordset rs;
  if (OpenRecordset(selectSql(select), error.dbError, rs, select.params) != 1) {
    error.fault = DrawFault::Query;
    return false;
  }
  draws.reserve(static_cast<std::size_t>(rs.recordCount()));
  for (; !rs.eof(); rs.moveNext()) {
    StoredDraw d;
    const DrawFault f = readRow(rs, select, d);
    if (f != DrawFault::None) {
      error.fault = f;
      // The issue is already set, since readRow reads it before any check can fail.
      error.issue = d.issue;
      draws.clear();
      return false;
    }
    draws.push_back(std::move(d));
  }
  return true;
}

bool ReadDrawsOrTip(const DrawSelect& select, std::vector<StoredDraw>& draws) {
  DrawReadError error;
  if (ReadDraws(select, draws, error)) return true;
  ShowTip(error.message());
  return false;
}

bool ReadDraw(int issue, const DrawSelect& parts, StoredDraw& draw, bool& found, DrawReadError& error) {
  DrawSelect one = parts;
  // The caller's where, params and limit are replaced. found reports whether any row came back,
  // and only the first row is kept.
  one.where = "kjqh=?";
  one.params = {issue};
  one.limit = -1;
  std::vector<StoredDraw> draws;
  found = false;
  if (!ReadDraws(one, draws, error)) return false;
  found = !draws.empty();
  if (found) draw = std::move(draws.front());
  return true;
}

}  // namespace ssq
