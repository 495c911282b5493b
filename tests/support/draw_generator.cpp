/*
 * Builds reproducible draws from a seeded Mersenne Twister and stores them in cphm. GenerateDraws
 * walks the calendar from 2003-02-23 and numbers each issue as year*1000 plus its count within the
 * year. InsertDraws appends the draws after the highest qid, all in one transaction.
 */
#include "support/draw_generator.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "common/calendar.h"
#include "data/database.h"
#include "platform/text/vb.h"

namespace ssq::testing {

// Joins the six reds with commas and leaves out the blue, so reds 1,5,12,20,28,33 give
// 01,05,12,20,28,33.
std::string Draw::kjhm() const {
  std::string s;
  for (int i = 0; i < 6; ++i) {
    if (i) s += ",";
    s += Format00(reds[i]);
  }
  return s;
}

std::vector<Draw> GenerateDraws(int count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Draw> out;
  CivilDate d{2003, 2, 23};
  int year = d.year, number = 0;
  for (int i = 0; i < count; ++i) {
    if (d.year != year) {
      year = d.year;
      number = 0;
    }
    ++number;
    Draw draw;
    draw.kjqh = year * 1000 + number;
    // Shuffling 1..33 and keeping the first six gives six distinct reds.
    std::vector<int> pool(33);
    for (int n = 0; n < 33; ++n) pool[n] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    std::copy(pool.begin(), pool.begin() + 6, draw.reds.begin());
    std::sort(draw.reds.begin(), draw.reds.end());
    draw.blue = static_cast<int>(rng() % 16) + 1;
    draw.date = FormatDate(d);
    draw.week = Weekday(d);
    out.push_back(draw);
    // Week 5 is Thursday when Sunday is 1, so that draw moves three days to Sunday and the others
    // move two, repeating Sunday, Tuesday, Thursday.
    d = AddDays(d, draw.week == 5 ? 3 : 2);
  }
  return out;
}

void InsertDraws(const std::vector<Draw>& draws) {
  Transaction t(Conn());
  std::string err;
  Recordset rs;
  OpenRecordset("select coalesce(max(qid),0) from cphm", err, rs);
  // An empty table yields 0 through coalesce, so the first qid is 1.
  long long qid = rs.eof() ? 0 : rs[0].toInt();
  for (const auto& d : draws) {
    Params p{++qid, d.kjqh, d.kjhm()};
    for (int r : d.reds) p.emplace_back(r);
    p.emplace_back(d.blue);
    p.emplace_back(d.date);
    p.emplace_back(d.week);
    p.emplace_back(1);
    if (ExecuteSql("insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
                   "values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   err, p) != 1)
      throw std::runtime_error(err);
  }
  if (!t.commit(err)) throw std::runtime_error(err);
}

}  // namespace ssq::testing
