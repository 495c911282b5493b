#pragma once
// Hand-made draws for the user-formula back-test.
#include <vector>

#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq::testing {

inline Draw MakeDraw(int kjqh, std::array<int, 6> reds, int blue) {
  Draw d;
  d.kjqh = kjqh;
  d.reds = reds;
  d.blue = blue;
  d.date = "2003-01-01";
  d.week = 1;
  return d;
}

// a1 + 2 predicts 05 from the first draw (the second holds it) and 03 from the second (the third
// does not).
inline std::vector<Draw> ThreeDraws() {
  return {MakeDraw(2003001, {3, 11, 17, 22, 28, 31}, 5), MakeDraw(2003002, {1, 5, 9, 14, 20, 33}, 12),
          MakeDraw(2003003, {2, 4, 6, 8, 10, 12}, 7)};
}

inline void SetStore(TempDatabase& db, const std::string& text) {
  db.exec("update gsjs set gstext='" + text + "' where gsname='dm'");
}

}  // namespace ssq::testing
