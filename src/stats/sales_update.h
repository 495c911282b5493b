#pragma once
// The red-number sales ranking per issue, fetched from the sales website's analysis page into o_sale.
#include <string>
#include <vector>

namespace ssq {

inline constexpr const char* kSalePagePath = "/pages/info/ssq/inc/red_fsfx_inc.php?expect=";

// One issue row of the sales page.
struct SaleRow {
  long long kjqh = 0;              // 20yyNNN; 0 when the row has no readable issue cell
  std::string issueText;           // the issue cell's text as the page shows it
  bool current = false;            // the issue cell is marked "当前期："
  std::vector<int> numbers;        // red numbers by sales rank, most bought first
  std::vector<std::string> drawn;  // drawn numbers as the page shows them, in rank order
  std::vector<int> positions;      // their cell positions (the issue cell is 0)
  int q1 = 0, q2 = 0, q3 = 0;      // drawn numbers at positions 1-11, 12-22, 23-33
  // 33 distinct numbers 1..33 and a readable issue.
  bool wellFormed() const;
  bool operator==(const SaleRow&) const = default;
};

// The rows of the page's issue table; false when the page holds no such table.
bool ParseSalePage(const std::string& page, std::vector<SaleRow>& rows);

// Replaces the current issue's row and appends the drawn issues above the newest stored one, from one
// page request, in one transaction. Every new row must be whole: a readable issue, 33 distinct numbers,
// six drawn marks on a drawn issue; an issue listed twice alike is stored once, differently is refused,
// as are two issues not yet drawn. The request asks for draws − 202 − stored issues (0: the current issue
// alone); an empty sales_host fetches nothing, and so do fewer draws than 202 and the stored issues.
// Reports success or failure through ShowTip; false on failure, with o_sale as it was. Pending events run
// while the page is awaited and its rows are checked; a stop the user asks for meanwhile stores nothing
// ("更新销售数据已停止，未更新任何数据！").
bool UpdateSaleData();

}  // namespace ssq
