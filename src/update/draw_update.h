#pragma once
// The draw update: reads the paged results list of the results website (settings: drawHost) from its
// newest page on and stores every draw newer than the newest stored issue.
#include <array>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "update/update_result.h"
#include "update/web_source.h"

namespace ssq {

// One draw read from a results page, checked.
struct WebDraw {
  int kjqh = 0;
  std::array<int, 6> reds{};  // in the order of the page
  int blue = 0;
  CivilDate date;
  int week = 0;    // Sunday = 1
  int nnDate = 0;  // day of the lunar month
};

// What one update collected: draws newest first, and the number of the page fetched last.
struct WebKjData {
  std::vector<WebDraw> draws;
  int pageNo = 0;
};

// The newest issue shown on page 1 of the results list. False, with its message shown, when the page
// cannot be read or shows no issue.
bool GetWebMaxKjqh(WebSource& source, int& issue);

// Fetches results pages from web.pageNo + 1 on and collects their draws newer than storedMax, until
// a row that is already stored or the first draw 2003001. False, with its message shown, when a page
// cannot be read, is not a results list, or a row fails its check.
bool FetchKjPage(WebSource& source, int storedMax, WebKjData& web, const UpdateProgress& progress = {});

// Inserts the collected draws oldest first in one transaction, qid following the largest stored one,
// and shows "共更新n期!". Draws another copy of the program stored meanwhile are left out; when that is
// all of them it shows "数据为最新，无需更新！". Failed, with the error shown and nothing stored, when an
// insert fails or the write lock stays taken past the busy timeout.
UpdateResult SaveKjData(const WebKjData& web);

// The menu action "更新开奖数据". Stores all new draws or none. An empty draw_host fetches nothing; a
// page that cannot be read or is not a results list stops it with the reason and the address. Once the
// stored draws were read, MaxKjqh and KjCount are reloaded however it ends (draws another copy of the
// program stored count too); the window then shows "最新:" + MaxKjqh in its status bar and refills its issue
// lists with FillIssueCombos(cboSdate, cboEdate, false). Pending events run between requests and while a
// page is awaited: the caller keeps the update from starting again while it runs. A stop the user asks
// for abandons the page in flight and stores none of the draws collected ("更新开奖数据已停止，未更新任何
// 数据！").
UpdateResult UpdateKjData(const UpdateProgress& progress = {});

}  // namespace ssq
