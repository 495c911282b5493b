#pragma once
// Deterministic draws from 2003001 on: Sunday, Tuesday and Thursday, issues restarting at 001 each year.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ssq::testing {

struct Draw {
  int kjqh = 0;
  std::array<int, 6> reds{};  // ascending, distinct, 1..33
  int blue = 0;               // 1..16
  std::string date;           // yyyy-mm-dd
  int week = 0;               // Sunday = 1
  std::string kjhm() const;   // 01,02,...
};

// count draws starting with the first draw (2003-02-23, a Sunday) and the given seed.
std::vector<Draw> GenerateDraws(int count, std::uint32_t seed = 1);

// Inserts the draws into cphm of the shared connection (qid 1.., nnDate 1), in one transaction.
void InsertDraws(const std::vector<Draw>& draws);

}  // namespace ssq::testing
