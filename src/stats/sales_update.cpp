#include "stats/sales_update.h"

#include <algorithm>
#include <set>

#include "common/issue_lists.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/text/vb.h"
#include "update/web_source.h"

namespace ssq {

namespace {

const std::string kRowTag = "<tr class=\"tr1\" id=\"tr_2\">";
const std::string kSpacer =
    "<td width=\"1\" align=\"middle\" bgcolor=\"#FFFFFF\" style=\"padding:0\">&nbsp;</td>";
const std::string kCurrentMark = "当前期：";
// The mark may be spread over the cell's line: "当 前 期：".
const std::vector<std::string> kCurrentParts{"当", "前", "期", "："};

// The text of a cell: from its tag's end to the next tag.
std::string cellText(const std::string& cell) {
  const std::string c = cell + "<";
  const std::size_t open = c.find('>');
  if (open == std::string::npos) return {};
  return c.substr(open + 1, c.find('<', open + 1) - open - 1);
}

SaleRow parseRow(const std::string& piece) {
  SaleRow row;
  const std::size_t first = piece.find("<td");
  const std::size_t last = piece.rfind("</td>");
  if (first == std::string::npos || last == std::string::npos || last < first) return row;
  std::string cells = piece.substr(first, last + 5 - first);
  // A spacer cell at the end of the row is no number.
  if (cells.size() >= kSpacer.size() &&
      cells.compare(cells.size() - kSpacer.size(), kSpacer.size(), kSpacer) == 0)
    cells.erase(cells.size() - kSpacer.size());
  const auto parts = Split(cells, "</td>");
  for (std::size_t c = 0; c < parts.size(); ++c) {
    const std::string& cell = parts[c];
    if (cell.find("class=\"tr2\"") != std::string::npos || cell.find("class=\"tr1\"") != std::string::npos) {
      std::string text = cellText(ReplaceSpreadParts(cell, kCurrentParts, kCurrentMark));
      row.current = text.find(kCurrentMark) != std::string::npos;
      row.issueText = Trim(text);
      text = Trim(ReplaceAll(text, kCurrentMark, ""));
      // Exactly five digits (yyNNN); a sign or anything else leaves the row without an issue.
      row.kjqh = text.size() == 5 && text.find_first_not_of("0123456789") == std::string::npos
                     ? std::stoll("20" + text)
                     : 0;
    }
    const bool drawn = cell.find("td_z") != std::string::npos;
    if (cell.find("nowrap") != std::string::npos || drawn) {
      const std::string text = Trim(cellText(cell));
      long long n = 0;
      row.numbers.push_back(ParseInt(text, n) && n >= 1 && n <= 33 ? static_cast<int>(n) : 0);
      if (drawn) {
        row.drawn.push_back(text);
        row.positions.push_back(static_cast<int>(c));
        if (c <= 11)
          ++row.q1;
        else if (c <= 22)
          ++row.q2;
        else if (c <= 33)
          ++row.q3;
      }
    }
  }
  return row;
}

constexpr std::size_t kExcerptChars = 20;
constexpr long long kDrawsBeforeSales = 202;
constexpr std::size_t kDrawnReds = 6;
constexpr const char* kNothingStored = "，未更新任何数据！";

// The rows above the stored ones, each issue once: drawn issues below nextIssue and at most one current
// issue. fault gets why the page cannot be stored whole.
std::vector<const SaleRow*> rowsToStore(const std::vector<SaleRow>& rows, long long maxIssue,
                                        long long nextIssue, std::string& fault) {
  std::vector<const SaleRow*> kept;
  std::vector<long long> current;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    desktop().processEvents();
    const SaleRow& row = rows[i];
    const std::string issue = std::to_string(row.kjqh);
    if (row.kjqh == 0) {
      const std::string where = "网页第" + std::to_string(i + 1) + "行";
      fault =
          (row.issueText.empty() ? where + "没有期号"
                                 : where + "的期号“" + Excerpt(row.issueText, kExcerptChars) + "”无法识别") +
          kNothingStored;
      return {};
    }
    // Already stored, or marked current on the page although drawn here: its sales come later.
    if (row.kjqh <= maxIssue || (row.current && row.kjqh < nextIssue)) continue;
    if (!row.wellFormed()) {
      fault = "期号" + issue + "的33个号码不全或有重复" + kNothingStored;
      return {};
    }
    if (row.kjqh < nextIssue && row.drawn.size() != kDrawnReds) {
      fault = "期号" + issue + "标出了" + std::to_string(row.drawn.size()) + "个开奖号码（应为6个）" +
              kNothingStored;
      return {};
    }
    auto same = std::find_if(kept.begin(), kept.end(), [&](const SaleRow* k) { return k->kjqh == row.kjqh; });
    if (same != kept.end()) {
      if (**same == row) continue;  // listed twice alike: stored once
      fault = "期号" + issue + "在网页中出现两次且内容不同" + kNothingStored;
      return {};
    }
    if (row.kjqh >= nextIssue) current.push_back(row.kjqh);
    kept.push_back(&row);
  }
  if (current.size() > 1) {
    std::vector<std::string> issues;
    for (long long q : current) issues.push_back(std::to_string(q));
    fault = "网页中有多期未开奖（" + Join(issues, "、") + "），请先更新开奖数据！";
    return {};
  }
  return kept;
}

}  // namespace

bool SaleRow::wellFormed() const {
  if (kjqh <= 0 || numbers.size() != 33) return false;
  std::set<int> seen(numbers.begin(), numbers.end());
  return seen.size() == 33 && !seen.count(0);
}

bool ParseSalePage(const std::string& page, std::vector<SaleRow>& rows) {
  rows.clear();
  const std::size_t start = page.find(kRowTag);
  if (start == std::string::npos) return false;
  const std::size_t end = page.find("</table>", start + kRowTag.size());
  if (end == std::string::npos) return false;
  for (const auto& piece : Split(page.substr(start + kRowTag.size(), end - start - kRowTag.size()), kRowTag))
    if (piece.find("<td") != std::string::npos) rows.push_back(parseRow(piece));
  return true;
}

bool UpdateSaleData() {
  WebSource source("更新销售数据", kSalesHostKey, AppSettings().salesHost);
  if (!source.hostSet()) return false;
  std::string err;
  auto fail = [&](const std::string& msg) {
    ShowTip(msg);
    return false;
  };
  // The draws as stored now: another copy of the program may have stored newer ones since this one
  // loaded them, and the page's issues are told drawn or not by them.
  std::string newestText;
  int draws = 0;
  if (!ReadStoredDrawState(newestText, draws)) return false;
  long long newest = 0;
  if (!ParseInt(newestText, newest) || draws <= 0) return fail("无开奖数据！");

  // Everything is fetched and checked before the transaction, so no events run while it is open.
  Recordset rs;
  if (OpenRecordset("Select max(kjqh),count(kjqh) from o_sale where coalesce(isCurrent,0)<>1", err, rs) != 1)
    return fail(err);
  const bool empty = rs.eof() || rs[0].isNull();
  const long long maxIssue = empty ? 0 : rs[0].toInt();
  const long long stored = empty ? 0 : rs[1].toInt();
  const long long nextIssue = NextIssue(static_cast<int>(newest));
  if (nextIssue == 0) return false;  // its message has been shown
  // The page is asked for the newest issues beyond the first 202 draws and the issues already stored;
  // 0 brings the current issue alone.
  const long long expect = draws - kDrawsBeforeSales - stored;
  if (expect < 0)
    return fail(source.failure("开奖数据只有" + std::to_string(draws) + "期，少于销售数据所需的" +
                               std::to_string(kDrawsBeforeSales + stored) + "期，请先更新开奖数据！"));

  std::string page;
  if (!source.fetch(kSalePagePath + std::to_string(expect), page)) {
    source.ended({});
    return false;
  }
  std::vector<SaleRow> rows;
  const auto parsed = source.read([&] { return ParseSalePage(page, rows); });
  if (!parsed) return false;
  if (!*parsed) {
    source.showUnrecognised();
    return false;
  }
  std::string fault;
  std::vector<const SaleRow*> kept = rowsToStore(rows, maxIssue, nextIssue, fault);
  // A stop asked while the rows were checked stores none of them.
  if (desktop().stopRequested()) {
    source.showStopped(0);
    return false;
  }
  if (!fault.empty()) return fail(source.failure(fault));

  std::string columns;
  for (int k = 1; k <= 33; ++k) columns += "a" + std::to_string(k) + ",";
  int added = 0;
  Transaction tx(Conn());
  if (!tx.ok()) return fail(tx.error());
  // Another copy of the program may have stored some of these issues since the page was asked for.
  if (OpenRecordset("Select max(kjqh) from o_sale where coalesce(isCurrent,0)<>1", err, rs) != 1)
    return fail(err);
  const long long storedNow = rs.eof() ? 0 : rs[0].toInt();
  if (ExecuteSql("delete from o_sale where isCurrent=1", err) != 1) return fail(err);
  for (const SaleRow* r : kept) {
    const SaleRow& row = *r;
    const bool current = row.kjqh >= nextIssue;
    if (!current && row.kjqh <= storedNow) continue;
    std::string sql = "Insert into o_sale(kjqh," + columns + "q1,q2,q3,q3b,kjhm,hmpos" +
                      (current ? ",iscurrent" : "") + ") values(?";
    for (int i = 0; i < 33 + 6; ++i) sql += ",?";
    sql += current ? ",1)" : ")";
    Params p{row.kjqh};
    for (int n : row.numbers) p.emplace_back(n);
    std::string hmpos;
    for (int pos : row.positions) hmpos += std::to_string(pos) + ",";
    p.emplace_back(row.q1);
    p.emplace_back(row.q2);
    p.emplace_back(row.q3);
    p.emplace_back(std::to_string(row.q1) + ":" + std::to_string(row.q2) + ":" + std::to_string(row.q3));
    p.emplace_back(Join(row.drawn, ","));
    p.emplace_back(hmpos);
    if (ExecuteSql(sql, err, p) != 1) return fail(err);
    if (!current) ++added;
  }
  if (!tx.commit(err)) return fail(err);
  ShowTip("更新完成,共更新" + std::to_string(added) + "期！");
  return true;
}

}  // namespace ssq
