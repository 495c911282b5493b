#pragma once
// Learning windows for kill-learning tests and a plain implementation of the search to check against.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "common/combinations.h"
#include "learning/formula_hit_table.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "support/draw_generator.h"

namespace ssq::testing {

using WindowRows = std::vector<std::array<int, kKillFormulas>>;

// The formula values of the periods newest of count generated draws, newest first.
inline WindowRows DrawnWindow(int periods, std::uint32_t seed) {
  auto draws = GenerateDraws(periods + 10, seed);
  WindowRows rows;
  for (int t = static_cast<int>(draws.size()) - 1; t >= 10; --t) {
    std::vector<std::string> previous;
    for (int x = 1; x <= 10; ++x) previous.push_back(draws[t - x].kjhm());
    rows.push_back(FormulaValues(draws[t].kjhm(), previous));
  }
  return rows;
}

// Values mostly 0, so that many combinations pass and rates tie often.
inline WindowRows SparseWindow(int periods, std::uint32_t seed) {
  std::mt19937 rng(seed);
  WindowRows rows(periods);
  for (auto& row : rows)
    for (int& v : row) {
      unsigned r = rng() % 20;
      v = r < 15 ? 0 : r < 19 ? 1 : 2 + static_cast<int>(rng() % 3);
    }
  return rows;
}

struct PlainResult {
  std::string set;
  double rate = 0;
};

// A draw passes when no formula has two or more drawn and at most allowed ones have any drawn.
inline int PlainPasses(const WindowRows& w, const std::vector<int>& formulas, int allowed) {
  int passes = 0;
  for (const auto& row : w) {
    bool ok = true;
    int nonZero = 0;
    for (int k : formulas) {
      if (row[k] >= 2) ok = false;
      if (row[k] != 0) ++nonZero;
    }
    if (ok && nonZero <= allowed) ++passes;
  }
  return passes;
}

inline void PlainConsider(const WindowRows& w, const std::string& text, double required, int allowed,
                          PlainResult& best) {
  std::vector<int> formulas;
  for (const auto& item : Split(text, ","))
    if (!item.empty()) formulas.push_back(static_cast<int>(Val(item)));
  double rate = PercentValue(PlainPasses(w, formulas, allowed), static_cast<long long>(w.size()));
  if (rate >= required && rate > best.rate) {
    best.rate = rate;
    best.set = text;
  }
}

// The search as the combination procedures give it: one, two or three formulas of the list "0,...,129".
inline PlainResult PlainSearch(const WindowRows& w, int formulas, double required, int allowed) {
  std::string list;
  for (int k = 0; k < kKillFormulas; ++k) list += std::to_string(k) + ",";
  std::vector<std::string> combos = formulas == 1   ? Combine1(list)
                                    : formulas == 2 ? Combine2(list)
                                                    : Combine3(list);
  PlainResult best;
  for (const auto& c : combos)
    if (!c.empty()) PlainConsider(w, c, required, allowed, best);
  return best;
}

// Four formulas in nested loops over the given candidates, first slowest.
inline PlainResult PlainSearchFour(const WindowRows& w, const std::vector<int>& cand, double required,
                                   int allowed) {
  PlainResult best;
  const std::size_t n = cand.size();
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      for (std::size_t c = b + 1; c < n; ++c)
        for (std::size_t e = c + 1; e < n; ++e)
          PlainConsider(w,
                        std::to_string(cand[a]) + "," + std::to_string(cand[b]) + "," +
                            std::to_string(cand[c]) + "," + std::to_string(cand[e]),
                        required, allowed, best);
  return best;
}

}  // namespace ssq::testing
