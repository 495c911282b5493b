#pragma once
// Pages built to make a backtracking pattern take very long on them: one marker repeated many times
// where the page's parser looks for a sequence of markers that never completes.
#include <string>
#include <vector>

#include "support/sales_pages.h"

namespace ssq::testing {

inline std::string Repeated(const std::string& unit, int times) {
  std::string s;
  s.reserve(unit.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

// A sales page of one row whose issue cell holds times × "当前期" and nothing else (2,494 bytes at 271).
inline std::string SpreadMarkSalePage(int times) {
  return "<tr class=\"tr1\" id=\"tr_2\"><td class=\"tr1\">" + Repeated("当前期", times) + "</td></table>";
}

// A sales page of whole rows whose issue cells hold times × "当前期" each.
inline std::string SpreadMarkSaleRows(int rows, int times) {
  std::vector<SalePageRow> list;
  for (int i = 0; i < rows; ++i) list.push_back(DrawnAtRanks(Repeated("当前期", times), {}, i));
  return SalePage(list);
}

// A prize page, blanks already removed, with sales and jackpot and the given prize table.
inline std::string PrizeTablePage(const std::string& table) {
  return "<strong>投注总额</strong>1元未中出奖金1元<tralign=centerbgcolor=\"#FE6601\"class=\"px12line18\">" +
         table + "</table>";
}

// Head of a page made of times × "<meta charset=" (64 KiB at 4,681).
inline std::string OpenMetaTags(int times) {
  return Repeated("<meta charset=", times);
}

}  // namespace ssq::testing
