#include "update/draw_update.h"

#include <algorithm>

#include "common/lunar.h"
#include "common/number_lists.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/text/ascii.h"
#include "platform/text/vb.h"
#include "update/page_values.h"
#include "update/web_source.h"

namespace ssq {

namespace {

constexpr const char* kListPath = "/zjfc/asp_ssq.asp?pagenum=";
constexpr const char* kTableStart = "投注额</strong></font></td>";
constexpr const char* kNoData = "无数据！";
constexpr const char* kUpToDate = "数据为最新，无需更新！";
constexpr int kFirstIssue = 2003001;

// The cells of one results row, lower case and without blanks, split at the slashes of the closing
// tags: p0 holds the date link, p1 the issue, p2 the numbers.
std::vector<std::string> rowParts(const std::string& row) {
  std::vector<std::string> p = Split(ReplaceAll(AsciiLower(row), "</a>", ""), "/");
  p.resize(std::max<std::size_t>(p.size(), 3));
  return p;
}

// Checks the date and numbers of a row whose issue is new; shows "<issue>----无数据！" when they fail.
bool readDrawValues(const std::string& dateText, const std::vector<std::string>& p, WebDraw& draw) {
  std::string numbers = CutBetween("<td>", "<", p[2]);
  bool ok = !numbers.empty() && ParseDrawNumbers(numbers, draw.reds, draw.blue) &&
            ParsePageDate(dateText, draw.date);
  if (ok) {
    draw.week = Weekday(draw.date);
    draw.nnDate = LunarDayOfMonth(GetYlDate(FormatDate(draw.date)));
    ok = draw.nnDate > 0;
  }
  if (!ok) ShowTip(std::to_string(draw.kjqh) + "----" + kNoData);
  return ok;
}

bool alreadyCollected(const WebKjData& web, int issue) {
  return std::any_of(web.draws.begin(), web.draws.end(),
                     [issue](const WebDraw& d) { return d.kjqh == issue; });
}

UpdateResult upToDate() {
  ShowTip(kUpToDate);
  return {UpdateStatus::UpToDate, 0};
}

}  // namespace

bool GetWebMaxKjqh(WebSource& source, int& issue) {
  std::string page;
  if (!source.fetch(kListPath + std::string("1"), page)) return false;
  if (ParseIssue(CutBetween("qishu=", "\"", page), issue)) return true;
  source.showUnrecognised();
  return false;
}

bool FetchKjPage(WebSource& source, int storedMax, WebKjData& web, const UpdateProgress& progress) {
  for (;;) {
    ++web.pageNo;
    if (progress) progress("正在读取第" + std::to_string(web.pageNo) + "页开奖数据…");
    desktop().processEvents();
    std::string page;
    if (!source.fetch(kListPath + std::to_string(web.pageNo), page)) return false;
    std::string table = RemoveLineBreaks(CutBetween(kTableStart, "</table>", page));
    if (table.empty()) {
      source.showUnrecognised();
      return false;
    }
    int lastIssue = 0;
    bool added = false;
    for (const std::string& text : Split(table, "</tr>")) {
      std::string row = RemoveBlanks(text);
      if (CharCount(row) <= 5) continue;
      std::vector<std::string> p = rowParts(row);
      std::string dateText = CutBetween(">", "<", CutBetween("qishu=", "<", p[0]) + "<");
      WebDraw draw;
      if (dateText.empty() || !ParseIssue(CutBetween("<td>", "<", p[1]), draw.kjqh)) {
        source.showUnrecognised();
        return false;
      }
      lastIssue = draw.kjqh;
      if (draw.kjqh <= storedMax) return true;
      // A draw published while the pages are read moves the rows down: skip the repeated ones.
      if (alreadyCollected(web, draw.kjqh)) continue;
      if (!readDrawValues(dateText, p, draw)) return false;
      web.draws.push_back(draw);
      added = true;
    }
    if (lastIssue == 0) {
      ShowTip(kNoData);
      return false;
    }
    if (lastIssue == kFirstIssue) return true;
    // A page that brings nothing new would be asked for again and again.
    if (!added) {
      ShowTip(kNoData);
      return false;
    }
  }
}

UpdateResult SaveKjData(const WebKjData& web) {
  std::vector<WebDraw> draws = web.draws;
  std::sort(draws.begin(), draws.end(), [](const WebDraw& a, const WebDraw& b) { return a.kjqh < b.kjqh; });
  std::string err;
  Transaction t(Conn());
  if (!BeganOrTip(t)) return {};
  // Read under the write lock: another copy of the program may have stored some of these draws while
  // the pages were read.
  Recordset rs;
  if (!QueryOrTip("Select Max(qid),Max(kjqh) from cphm", rs)) return {};
  long long qid = rs.eof() ? 0 : rs[0].toInt();
  const long long storedMax = rs.eof() ? 0 : rs[1].toInt();
  std::erase_if(draws, [storedMax](const WebDraw& d) { return d.kjqh <= storedMax; });
  if (draws.empty()) return upToDate();
  for (const WebDraw& d : draws) {
    Params p{++qid, d.kjqh, DrawText(d.reds)};
    for (int r : d.reds) p.emplace_back(r);
    p.emplace_back(d.blue);
    p.emplace_back(FormatDate(d.date));
    p.emplace_back(d.week);
    p.emplace_back(d.nnDate);
    if (ExecuteSql("Insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
                   "values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   err, p) != 1) {
      ShowTip(err);
      return {};
    }
  }
  if (!CommitOrTip(t)) return {};
  ShowTip("共更新" + std::to_string(draws.size()) + "期!");
  return {UpdateStatus::Updated, static_cast<int>(draws.size())};
}

namespace {

// Reads the pages down to the newest stored draw and stores what they bring.
UpdateResult collectAndSave(WebSource& source, int storedMax, const UpdateProgress& progress) {
  WebKjData web;
  const auto collected = source.read([&] { return FetchKjPage(source, storedMax, web, progress); });
  // A stop keeps nothing of the draws collected: the older ones would be missing below them.
  if (!collected || !*collected) return source.ended({});
  // The newest stored draw heads page 1 although the web has a newer one: the list is not readable.
  if (web.draws.empty()) {
    ShowTip(kNoData);
    return {};
  }
  return SaveKjData(web);
}

}  // namespace

UpdateResult UpdateKjData(const UpdateProgress& progress) {
  WebSource source("更新开奖数据", kDrawHostKey, AppSettings().drawHost);
  if (!source.hostSet()) return {};
  if (progress) progress("正在读取最新期号…");
  int webMax = 0;
  if (!GetWebMaxKjqh(source, webMax)) return source.ended({});
  Recordset rs;
  if (!QueryOrTip("Select Max(kjqh) from cphm", rs)) return {};
  const int storedMax = rs.eof() ? 0 : static_cast<int>(rs[0].toInt());
  TipsOnce once;  // a database fault met by the update and by the reload is told once
  const UpdateResult result = webMax <= storedMax ? upToDate() : collectAndSave(source, storedMax, progress);
  // Another copy of the program may have stored draws, whichever way the update ended: the newest issue
  // and the count follow the database.
  LoadMaxKjqh();
  return result;
}

}  // namespace ssq
