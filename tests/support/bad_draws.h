#pragma once
// Stored draws that cannot be read, each planted over one good draw: what every computation that reads
// draws must refuse rather than score.
#include <stdexcept>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/db/value.h"

namespace ssq::testing {

// What a bad draw breaks: its reds (text or a1..a6), its blue, or its ball-out order.
enum class BadPart { Reds, Blue, Order };

struct BadDraw {
  const char* name;
  const char* column;  // kjhm, a1..a7 or cqsx
  Value value;
  BadPart part;
};

// The bad values; the good draw they are planted over must not hold 32 (the disagreeing text).
inline const std::vector<BadDraw>& BadDraws() {
  static const std::vector<BadDraw> cases = {
      {"red NULL", "a3", Value(), BadPart::Reds},
      {"red empty text", "a3", Value(""), BadPart::Reds},
      {"red letter", "a3", Value("x"), BadPart::Reds},
      {"red 0", "a3", Value(0), BadPart::Reds},
      {"red 34", "a3", Value(34), BadPart::Reds},
      {"red fraction", "a3", Value(2.5), BadPart::Reds},
      {"red beyond every integer", "a3", Value(1e30), BadPart::Reds},
      {"text of five", "kjhm", Value("01,02,03,04,05"), BadPart::Reds},
      {"text with a repeat", "kjhm", Value("01,01,03,04,05,06"), BadPart::Reds},
      {"text NULL", "kjhm", Value(), BadPart::Reds},
      {"text and columns disagree", "kjhm", Value("01,02,03,04,05,32"), BadPart::Reds},
      {"blue NULL", "a7", Value(), BadPart::Blue},
      {"blue 0", "a7", Value(0), BadPart::Blue},
      {"blue 17", "a7", Value(17), BadPart::Blue},
      {"blue letter", "a7", Value("x"), BadPart::Blue},
      {"blue below every integer", "a7", Value(-1e30), BadPart::Blue},
      {"order not the draw's reds", "cqsx", Value("01,02,03,04,05,32"), BadPart::Order},
      {"order with a letter", "cqsx", Value("01,02,03,04,05,3x"), BadPart::Order},
  };
  return cases;
}

// Overwrites one column of the stored draw of issue; the column name comes from the table above.
inline void PlantBadDraw(int issue, const BadDraw& bad) {
  std::string err;
  if (ExecuteSql(std::string("update cphm set ") + bad.column + "=? where kjqh=?", err, {bad.value, issue}) !=
      1)
    throw std::runtime_error(err);
}

// The message the reader gives a computation that reads `reads` when the draw of issue is bad; empty when
// the computation does not use the broken part.
inline std::string ExpectedRefusal(const DrawSelect& reads, const BadDraw& bad, int issue) {
  const std::string n = "第" + std::to_string(issue) + "期";
  const std::string reds = n + "开奖号码不是六个红球号码，无法分析！";
  const std::string order = n + "出球顺序与开奖号码不一致，无法分析！";
  const bool view = reads.from == DrawSource::BallOrder;
  switch (bad.part) {
    case BadPart::Blue:
      return reads.blue ? n + "蓝球号码不是01到16的号码，无法分析！" : "";
    case BadPart::Order:
      return (view && reads.reds) || reads.order ? order : "";
    case BadPart::Reds: {
      if (!reads.reds && !reads.order) return "";
      if (!view) return reds;
      // The order view reads its reds from the ball-out order, and compares them with the text.
      if (std::string(bad.column) != "kjhm") return "";
      std::array<int, 6> six{};
      return ParseDrawText(bad.value.toString(), six) ? order : reds;
    }
  }
  return "";
}

// Gives the stored draw of issue a valid ball-out order: its own reds, last one first.
inline void GiveBallOrder(int issue) {
  std::string err;
  if (ExecuteSql("update cphm set cqsx=substr(kjhm,16,2)||','||substr(kjhm,1,14) where kjqh=?", err,
                 {issue}) != 1)
    throw std::runtime_error(err);
}

}  // namespace ssq::testing
