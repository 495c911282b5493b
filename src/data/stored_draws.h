#pragma once
// The one road from the stored draws to a computation: every draw it hands out has been checked, so
// no computation scores a draw it cannot read.
#include <array>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace ssq {

// Where the draws come from: the draws, the ball-out-order view (a1..a6 in drawing order, only draws
// with an order), or the draws joined with their prize data.
enum class DrawSource { Draws, BallOrder, WithPrizes };

struct DrawSelect {
  DrawSource from = DrawSource::Draws;
  // A condition with ? marks bound from params; empty for every draw.
  std::string where;
  Params params;
  bool newestFirst = false;
  int limit = -1;  // below 0: no limit
  // What the computation uses, and so what must be readable: the six reds (the text kjhm and a1..a6)
  // and the blue a7.
  bool reds = true;
  bool blue = false;
  // The ball-out order cqsx: the draw's reds in drawing order (implied by the ball-out-order view).
  bool order = false;
  // Further columns, handed out as stored in the order named (kjDate, cqsx, xqjc...).
  std::vector<std::string> extra;
};

struct StoredDraw {
  int issue = 0;
  std::string text;            // kjhm: six distinct reds 01..33, two digits each, joined by ","
  std::array<int, 6> reds{};   // a1..a6: the text's numbers in its order, or the drawing order
  int blue = 0;                // 1..16 when the blue was asked for, else 0
  std::array<int, 6> order{};  // the drawing order, when asked for
  std::vector<Value> extra;
};

enum class DrawFault {
  None,
  Query,    // the query failed: dbError holds the database's text
  Text,     // kjhm is not six distinct reds 01..33
  Reds,     // a1..a6 are not the text's numbers
  NoOrder,  // no ball-out order is stored yet
  Order,    // the drawing order is not the text's numbers
  Blue,     // a7 is not a number 1..16
};

struct DrawReadError {
  DrawFault fault = DrawFault::None;
  int issue = 0;
  std::string dbError;
  // The message naming the issue and what cannot be read (or the database's text); a missing ball-out
  // order asks for the update that brings it.
  std::string message() const;
};

// The selected draws in issue order; false at a failed query or at the first draw that cannot be
// read, with draws emptied and error set.
bool ReadDraws(const DrawSelect& select, std::vector<StoredDraw>& draws, DrawReadError& error);
// ReadDraws that shows the error's message when it fails.
bool ReadDrawsOrTip(const DrawSelect& select, std::vector<StoredDraw>& draws);

// The stored draw of one issue: true with found false when it is not stored.
bool ReadDraw(int issue, const DrawSelect& parts, StoredDraw& draw, bool& found, DrawReadError& error);

// The draw text of six numbers: two digits each, joined by ",".
std::string DrawText(const std::array<int, 6>& reds);
// Six distinct reds 01..33 in the stored text form; the numbers in text order into reds.
bool ParseDrawText(const std::string& text, std::array<int, 6>& reds);

}  // namespace ssq
