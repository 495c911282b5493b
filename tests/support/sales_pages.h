#pragma once
// Sales analysis pages shaped like the sales website's, served by the loopback site.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/draw_state.h"
#include "platform/settings/settings.h"
#include "platform/text/vb.h"
#include "support/lottery_site.h"

namespace ssq::testing {

struct SalePageRow {
  std::string issueText;     // "04055" or "当前期：04055"
  std::vector<int> ranking;  // numbers by rank
  std::set<int> drawn;
  std::string issueClass = "tr2";
};

// The ranking 1..33 rotated by shift.
inline std::vector<int> Ranking(int shift = 0) {
  std::vector<int> r;
  for (int i = 0; i < 33; ++i) r.push_back((i + shift) % 33 + 1);
  return r;
}

// The ranking with the drawn numbers at the given 1-based ranks.
inline SalePageRow DrawnAtRanks(const std::string& issueText, const std::vector<int>& ranks, int shift = 0) {
  SalePageRow row{issueText, Ranking(shift), {}};
  for (int k : ranks) row.drawn.insert(row.ranking[static_cast<std::size_t>(k - 1)]);
  return row;
}

inline std::string SalePage(const std::vector<SalePageRow>& rows) {
  std::string page = "<html><body><table>";
  for (const auto& row : rows) {
    page += "<tr class=\"tr1\" id=\"tr_2\">\r\n<td class=\"" + row.issueClass + "\" align=\"center\">" +
            row.issueText + "</td>";
    for (int n : row.ranking)
      page += std::string(row.drawn.count(n) ? "<td class=\"td_z\">" : "<td nowrap align=\"center\">") +
              Format00(n) + "</td>";
    page += "<td width=\"1\" align=\"middle\" bgcolor=\"#FFFFFF\" style=\"padding:0\">&nbsp;</td></tr>\r\n";
  }
  return page + "</table></body></html>";
}

// yyNNN of an issue.
inline std::string Short(long long kjqh) {
  return std::to_string(kjqh).substr(2);
}

inline void UseSalesSite(const LotterySite& site) {
  Settings s = AppSettings();
  s.salesHost = site.host();
  SetAppSettings(s);
}

inline std::string SaleTarget(long long expect) {
  return "/pages/info/ssq/inc/red_fsfx_inc.php?expect=" + std::to_string(expect);
}

}  // namespace ssq::testing
