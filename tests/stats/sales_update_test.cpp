/*
 * Exercises UpdateSaleData and ParseSalePage against a fake sales site, a temporary database and a
 * desktop that records the texts it shows. Each fixture test starts with 210 generated draws in
 * cphm and a page listing the current issue after the newest draw, the newest draw itself and the
 * one before it. A test serves a page at the target the update should request, runs the update,
 * then checks three things: the o_sale rows, the desktop's last text and the requests the site
 * received. The requested count is the stored draws minus 202 minus the drawn issues already in
 * o_sale, so a second update asks for fewer.
 */
#include "stats/sales_update.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "data/draw_state.h"
#include "platform/text/encoding.h"
#include "support/crafted_pages.h"
#include "support/locked_modal_watch.h"
#include "support/sales_pages.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "support/utf8_check.h"

namespace ssq {
namespace {

// Shared setup for the update tests: the site, the database and the recording desktop live as long
// as one test, and each test may re-serve pages or re-seed tables before calling UpdateSaleData
// again.
class SalesUpdate : public ::testing::Test {
 protected:
  // LoadMaxKjqh runs after InsertDraws so the loaded newest issue and count match the 210 stored
  // draws. The default page shifts the current issue's ranking by 4 and the previous issue's by 2,
  // so a1 tells the rows apart.
  void SetUp() override {
    testing::UseSalesSite(site);
    draws = testing::GenerateDraws(210);
    testing::InsertDraws(draws);
    LoadMaxKjqh();
    last = draws.back().kjqh;
    page = testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}, 4),
                              testing::DrawnAtRanks(testing::Short(last), {3, 8, 15, 20, 27, 31}),
                              testing::DrawnAtRanks(testing::Short(last - 1), {1, 2, 3, 4, 5, 6}, 2)});
  }
  // Reads every o_sale row ordered by issue. Failure to open is reported through EXPECT with the
  // database's error text rather than aborting the test.
  Recordset rows() {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset("select * from o_sale order by kjqh", err, rs), 1) << err;
    return rs;
  }

  // The temporary database must outlive every Recordset a test opens, so it is declared first
  // among the fields.
  testing::TempDatabase db;
  RecordingDesktop desk;
  testing::LotterySite site;
  std::vector<testing::Draw> draws;
  // Newest stored issue, taken from the last generated draw; the page's current issue is last + 1.
  long long last = 0;
  // The default page, served only by tests that ask for it.
  std::string page;
};

// With 210 draws and no sale rows the request asks for 210 − 202 = 8 issues. The page's two drawn
// issues are stored with iscurrent null and last + 1 with iscurrent 1, so the message counts 2.
TEST_F(SalesUpdate, StoresDrawnIssuesAndTheCurrentOne) {
  site.serve(testing::SaleTarget(210 - 202), page);
  ASSERT_TRUE(UpdateSaleData());
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新2期！");
  Recordset rs = rows();
  ASSERT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs["kjqh"].toInt(), last - 1);
  // Ranks 1..6 shifted by 2 give the previous issue a q3b of "6:0:0".
  EXPECT_EQ(rs["q3b"].toString(), "6:0:0");
  rs.moveNext();
  EXPECT_EQ(rs["kjqh"].toInt(), last);
  EXPECT_EQ(rs["a1"].toInt(), 1);
  EXPECT_EQ(rs["a33"].toInt(), 33);
  EXPECT_EQ(rs["q1"].toInt(), 2);
  EXPECT_EQ(rs["q2"].toInt(), 2);
  EXPECT_EQ(rs["q3"].toInt(), 2);
  EXPECT_EQ(rs["q3b"].toString(), "2:2:2");
  // hmpos keeps the ranks as listed with a trailing comma, while kjhm pads each red to two digits.
  EXPECT_EQ(rs["hmpos"].toString(), "3,8,15,20,27,31,");
  EXPECT_EQ(rs["kjhm"].toString(), "03,08,15,20,27,31");
  EXPECT_TRUE(rs["iscurrent"].isNull());
  rs.moveNext();
  EXPECT_EQ(rs["kjqh"].toInt(), last + 1) << "当前期： is no part of the issue";
  // The current row's a1 is the shift plus one (shift 4 gives 5), and its drawn fields stay empty.
  EXPECT_EQ(rs["a1"].toInt(), 5);
  EXPECT_EQ(rs["kjhm"].toString(), "");
  EXPECT_EQ(rs["hmpos"].toString(), "");
  EXPECT_EQ(rs["q3b"].toString(), "0:0:0");
  EXPECT_EQ(rs["iscurrent"].toInt(), 1);

  // Right after: only the current row is replaced; the request asks for fewer issues.
  site.serve(testing::SaleTarget(210 - 202 - 2), page);
  ASSERT_TRUE(UpdateSaleData());
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新0期！");
  EXPECT_EQ(rows().recordCount(), 3);
  EXPECT_EQ(site.requests().back(), testing::SaleTarget(6));
}

// The current mark may have spaces between its characters, and a row's issue cell may carry class
// tr1; either way the issue after the mark is read as the current one.
TEST_F(SalesUpdate, SpacedCurrentMarkAndIssueClassTr1) {
  auto current = testing::DrawnAtRanks("当 前 期：" + testing::Short(last + 1), {});
  current.issueClass = "tr1";
  site.serve(testing::SaleTarget(8), testing::SalePage({current}));
  ASSERT_TRUE(UpdateSaleData());
  Recordset rs = rows();
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["kjqh"].toInt(), last + 1);
  EXPECT_EQ(rs["iscurrent"].toInt(), 1);
}

// Every o_sale row as "kjqh iscurrent a1 kjhm", by issue.
std::vector<std::string> storedRows() {
  // Issue, current flag, a1 and kjhm joined with spaces. coalesce turns a null current flag into
  // an empty field, which is why drawn rows show two spaces after the issue.
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset("select kjqh,coalesce(iscurrent,''),a1,kjhm from o_sale order by kjqh", err, rs), 1)
      << err;
  std::vector<std::string> out;
  for (; !rs.eof(); rs.moveNext())
    out.push_back(rs[0].toString() + " " + rs[1].toString() + " " + rs[2].toString() + " " +
                  rs[3].toString());
  return out;
}

// Runs every malformed page against one state holding three stored rows. Each refusal must leave
// those rows as they were, including the current one, and must show exactly one UTF-8 message.
TEST_F(SalesUpdate, APageThatCannotBeStoredWholeStoresNothing) {
  site.serve(testing::SaleTarget(8), page);
  ASSERT_TRUE(UpdateSaleData());
  const std::vector<std::string> before = storedRows();
  ASSERT_EQ(before.size(), 3u);
  const std::string target = testing::SaleTarget(6);
  const std::string url = site.host() + target;
  // next and later are the issues the refusals name, written in full, unlike the short form the
  // page uses.
  const std::string next = std::to_string(last + 1), later = std::to_string(last + 2);
  auto current = [&](long long kjqh) {
    return testing::DrawnAtRanks("当前期：" + testing::Short(kjqh), {}, 4);
  };
  auto drawn = [&](long long kjqh, int shift = 0) {
    return testing::DrawnAtRanks(testing::Short(kjqh), {3, 8, 15, 20, 27, 31}, shift);
  };
  auto garbled = current(last + 1);
  // Rank 5 now appears twice and 6 not at all, so the 33 numbers of that issue are incomplete.
  garbled.ranking[5] = 5;  // 5 twice, 6 missing
  // The page is built from an unchanged current row; declaredUtf8 then claims UTF-8 for bytes that
  // are converted to GB18030.
  const std::string gbPage = testing::SalePage({current(last + 1)});
  const std::string declaredUtf8 =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + gbPage;

  struct Case {
    const char* name;
    std::string bytes;  // served as they are; empty: no page
    std::string message;
  };
  const std::string fail = "更新销售数据失败：";
  // The refusal cuts the unreadable issue to six marks plus "当前…", whatever the length of the
  // cell, so both spread-mark cases share one expected text.
  const std::string spreadMark =
      fail + "网页第1行的期号“" + testing::Repeated("当前期", 6) + "当前…”无法识别，未更新任何数据！";
  const Case cases[] = {
      {"no page", "", fail + "网站返回HTTP状态404！\n网址：" + url},
      {"no issue table", FromUtf8("<html>维护中</html>", "GB18030"),
       fail + "网页格式无法识别！\n网址：" + url},
      {"a garbled number", FromUtf8(testing::SalePage({garbled}), "GB18030"),
       fail + "期号" + next + "的33个号码不全或有重复，未更新任何数据！"},
      {"an issue that is not five digits",
       FromUtf8(testing::SalePage({current(last + 1), testing::DrawnAtRanks("04O75", {1, 2, 3, 4, 5, 6})}),
                "GB18030"),
       fail + "网页第2行的期号“04O75”无法识别，未更新任何数据！"},
      {"a row without an issue",
       FromUtf8(testing::SalePage({[] {
                  // A row whose issue cell has class "x" carries no issue for the parser.
                  auto r = testing::DrawnAtRanks("", {1, 2, 3, 4, 5, 6});
                  r.issueClass = "x";
                  return r;
                }()}),
                "GB18030"),
       fail + "网页第1行没有期号，未更新任何数据！"},
      // The current mark cannot be read: the issue cell holds more than the issue.
      {"UTF-8 sent as GB18030", testing::SalePage({current(last + 1)}), ""},
      // Read as UTF-8: the broken bytes of the mark show as U+FFFD.
      {"GB18030 declared as UTF-8", FromUtf8(declaredUtf8, "GB18030"),
       fail + "网页第1行的期号“\uFFFD\uFFFD\u01F0\uFFFD\u06A3\uFFFD" + testing::Short(last + 1) +
           "”无法识别，未更新任何数据！"},
      {"an issue twice, differently",
       FromUtf8(testing::SalePage({current(last + 1), drawn(last + 1, 1)}), "GB18030"),
       fail + "期号" + next + "在网页中出现两次且内容不同，未更新任何数据！"},
      // An issue cell of marks that never reach "：" must not stop or freeze the update.
      {"current mark without its colon", FromUtf8(testing::SpreadMarkSalePage(271), "GB18030"), spreadMark},
      {"rows of current marks without their colon", FromUtf8(testing::SpreadMarkSaleRows(2, 200), "GB18030"),
       spreadMark},
      {"two issues not drawn", FromUtf8(testing::SalePage({current(last + 2), current(last + 1)}), "GB18030"),
       fail + "网页中有多期未开奖（" + later + "、" + next + "），请先更新开奖数据！"},
  };
  // desk.clear() before each case makes the size check below count only this case's message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desk.clear();
    // An empty byte string removes the target, so the site answers 404.
    if (c.bytes.empty())
      site.remove(target);
    else
      site.serveBytes(target, c.bytes);
    EXPECT_FALSE(UpdateSaleData());
    ASSERT_EQ(desk.texts().size(), 1u);
    EXPECT_TRUE(testing::IsUtf8(desk.texts()[0]));
    // Cases with no expected message only check the prefix up to the quoted issue, since the exact
    // broken text is not fixed.
    if (c.message.empty())
      EXPECT_EQ(desk.texts()[0].rfind(fail + "网页第1行的期号“", 0), 0u) << desk.texts()[0];
    else
      EXPECT_EQ(desk.texts()[0], c.message);
    EXPECT_EQ(storedRows(), before) << "the current row is still there";
  }
}

// Checks requested = draws − 202 − stored drawn issues. With 1 draw and 0 rows that is −201, with
// 201 draws −1, and with 209 draws and 8 rows −1; each of these is refused before any request.
// 202/0 gives 0, 203/0 gives 1 and 210/8 gives 0.
TEST_F(SalesUpdate, TheRequestAsksForTheDrawsBeyond202AndTheStoredIssues) {
  std::string columns;
  for (int k = 1; k <= 33; ++k) columns += ",a" + std::to_string(k);
  // Stored draws and drawn issues in o_sale, and the issues the request asks for (draws − 202 − issues).
  struct Case {
    int draws, saleRows;
    long long expect;  // below 0: nothing can be asked for
  };
  const Case cases[] = {{1, 0, -201}, {201, 0, -1}, {209, 8, -1}, {202, 0, 0}, {203, 0, 1}, {210, 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.draws) + " draws, " + std::to_string(c.saleRows) + " sale rows");
    desk.clear();
    site.clearRequests();
    // Both tables are emptied, so each case's draws and sale rows are the only ones stored.
    db.exec("delete from o_sale; delete from cphm");
    testing::InsertDraws({draws.begin(), draws.begin() + c.draws});
    for (int i = 0; i < c.saleRows; ++i) {
      // Each seeded sale row reuses one of the first stored draws' issues, so it counts as a drawn
      // issue already in o_sale.
      std::string values = std::to_string(draws[static_cast<std::size_t>(i)].kjqh);
      for (int k = 1; k <= 33; ++k) values += "," + std::to_string(k);
      db.exec("insert into o_sale(kjqh" + columns + ") values(" + values + ")");
    }
    LoadMaxKjqh();
    const std::vector<std::string> before = storedRows();
    if (c.expect < 0) {
      EXPECT_FALSE(UpdateSaleData());
      // The needed count in the refusal is 202 plus the stored sale rows; with 209 draws and 8
      // rows it names 210.
      EXPECT_EQ(desk.texts(),
                std::vector<std::string>{"更新销售数据失败：开奖数据只有" + std::to_string(c.draws) +
                                         "期，少于销售数据所需的" + std::to_string(202 + c.saleRows) +
                                         "期，请先更新开奖数据！"});
      EXPECT_EQ(site.requestCount(), 0);
      EXPECT_EQ(storedRows(), before);
      continue;
    }
    // Issue after the newest stored draw of this case; served as the current issue with shift 0,
    // so it is stored with a1 of 1 and empty kjhm.
    const long long next = draws[static_cast<std::size_t>(c.draws - 1)].kjqh + 1;
    site.serve(testing::SaleTarget(c.expect),
               testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(next), {})}));
    EXPECT_TRUE(UpdateSaleData());
    EXPECT_EQ(site.requests(), std::vector<std::string>{testing::SaleTarget(c.expect)});
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"更新完成,共更新0期！"});
    std::vector<std::string> after = before;
    after.push_back(std::to_string(next) + " 1 1 ");
    EXPECT_EQ(storedRows(), after);
  }
}

// After a full update only the current issue is missing, so the next request asks for 0 issues and
// only re-stores the current row.
TEST_F(SalesUpdate, UpToDateSalesAskForTheCurrentIssueAlone) {
  // 210 draws: the first update asks for 8 issues, stores the 8 drawn ones and the current one.
  std::vector<testing::SalePageRow> listed;
  // Counts i down from 209 to 202, so the eight newest draws are listed newest first, each with
  // its own shift.
  for (std::size_t i = 210; i-- > 202;)
    listed.push_back(
        testing::DrawnAtRanks(testing::Short(draws[i].kjqh), {1, 2, 3, 4, 5, 6}, static_cast<int>(i % 33)));
  auto current = [&](int shift) {
    std::vector<testing::SalePageRow> rows{
        testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}, shift)};
    rows.insert(rows.end(), listed.begin(), listed.end());
    return testing::SalePage(rows);
  };
  site.serve(testing::SaleTarget(8), current(4));
  ASSERT_TRUE(UpdateSaleData());
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新8期！");
  std::vector<std::string> stored = storedRows();
  ASSERT_EQ(stored.size(), 9u);
  // Shift 4 stores a1 as 5 in the current row.
  EXPECT_EQ(stored.back(), std::to_string(last + 1) + " 1 5 ");

  // The next press asks for 0 issues: the drawn rows stay, the current row takes the page's new ranking.
  desk.clear();
  site.clearRequests();
  site.serve(testing::SaleTarget(0), current(9));
  ASSERT_TRUE(UpdateSaleData());
  EXPECT_EQ(site.requests(), std::vector<std::string>{testing::SaleTarget(0)});
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"更新完成,共更新0期！"});
  // The second page shifts the current ranking by 9, so the replaced current row holds a1 of 10
  // while the drawn rows stay the same.
  stored.back() = std::to_string(last + 1) + " 1 10 ";
  EXPECT_EQ(storedRows(), stored);
}

// With cphm empty the update stops at the first check: no request is made and no row is written.
TEST_F(SalesUpdate, NoStoredDrawAsksForNothing) {
  db.exec("delete from cphm");
  LoadMaxKjqh();
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"无开奖数据！"});
  EXPECT_EQ(site.requestCount(), 0);
  EXPECT_EQ(rows().recordCount(), 0);
}

// The database's own reason for the missing table is shown with a database-error prefix, and no
// request is made.
TEST_F(SalesUpdate, ADrawTableThatCannotBeReadStopsWithTheDatabasesReason) {
  db.exec("alter table cphm rename to cphm_away");
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库出错：数据库中没有表 cphm。"});
  EXPECT_EQ(site.requestCount(), 0);
  EXPECT_EQ(rows().recordCount(), 0);
}

// An empty list, nine ranks and five ranks are each refused for the drawn issue, and the message
// names how many were marked.
TEST_F(SalesUpdate, ADrawnIssueNeedsExactlySixDrawnMarks) {
  for (const std::vector<int>& ranks :
       {std::vector<int>{}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}, std::vector<int>{1, 2, 3, 4, 5}}) {
    desk.clear();
    site.serve(testing::SaleTarget(8),
               testing::SalePage({testing::DrawnAtRanks(testing::Short(last), ranks)}));
    EXPECT_FALSE(UpdateSaleData());
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"更新销售数据失败：期号" + std::to_string(last) +
                                                     "标出了" + std::to_string(ranks.size()) +
                                                     "个开奖号码（应为6个），未更新任何数据！"});
    EXPECT_EQ(rows().recordCount(), 0);
  }
}

// Identical repeats of an issue are merged: one drawn row, one current row, and a count of 1.
TEST_F(SalesUpdate, AnIssueListedTwiceAlikeIsStoredOnce) {
  const auto current = testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}, 4);
  const auto drawn = testing::DrawnAtRanks(testing::Short(last), {3, 8, 15, 20, 27, 31});
  site.serve(testing::SaleTarget(8), testing::SalePage({current, current, drawn, drawn}));
  ASSERT_TRUE(UpdateSaleData());
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新1期！");
  EXPECT_EQ(storedRows(), (std::vector<std::string>{std::to_string(last) + "  1 03,08,15,20,27,31",
                                                    std::to_string(last + 1) + " 1 5 "}));
}

// The page's current issue is already drawn here, so no current row is stored; only last − 1 is
// stored as drawn.
TEST_F(SalesUpdate, AnIssueDrawnHereButCurrentOnThePageWaitsForItsSales) {
  // The sales site has not caught up with the stored draws: its current issue is drawn already.
  site.serve(testing::SaleTarget(8),
             testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(last), {}),
                                testing::DrawnAtRanks(testing::Short(last - 1), {1, 2, 3, 4, 5, 6})}));
  ASSERT_TRUE(UpdateSaleData());
  ASSERT_FALSE(desk.texts().empty());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新1期！");
  EXPECT_EQ(storedRows(), std::vector<std::string>{std::to_string(last - 1) + "  1 01,02,03,04,05,06"});
}

// Another copy of the program stores the same drawn issues while this one reads the page: this one waits
// for its write lock and stores only the current issue.
TEST_F(SalesUpdate, ASecondCopyStoringTheSameIssuesMeanwhileIsWaitedFor) {
  // Target 8 is computed before the other copy writes.
  site.serve(testing::SaleTarget(210 - 202), page);
  testing::SecondCopy other(db.path());
  // On the first event pump the other copy writes the two drawn issues, then commits only once
  // this connection waits on its lock. This copy then finds them stored, keeps the other copy's
  // values (a1 7, kjhm "other") and counts 0.
  desk.duringEvents = [&] {
    if (desk.eventPumps != 1) return;
    other.lockAndWrite("insert into o_sale(kjqh,a1,kjhm) values(" + std::to_string(last - 1) +
                       ",7,'other'),(" + std::to_string(last) + ",7,'other')");
    other.commitOnceWaitedOn(Conn());
  };
  ASSERT_TRUE(UpdateSaleData()) << ::testing::PrintToString(desk.texts());
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"更新完成,共更新0期！"});
  const std::vector<std::string> rows = storedRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], std::to_string(last - 1) + "  7 other");
  EXPECT_EQ(rows[1], std::to_string(last) + "  7 other");
  // Only the issue and current flag of the new current row are compared.
  EXPECT_EQ(rows[2].substr(0, rows[2].find(' ') + 2), std::to_string(last + 1) + " 1");
}

// Another copy of the program stored newer draws after this one loaded its newest issue and count. The
// update goes by the draws stored now: it asks for the issues beyond them, stores the drawn ones, and a
// refusal names only the issues that are not stored. This copy's loaded values stay as they were.
TEST_F(SalesUpdate, DrawsAnotherCopyStoredCountAsDrawn) {
  // Generates two draws beyond the 210 stored, so the other copy can store one or both.
  const auto all = testing::GenerateDraws(212);  // the fixture stored the first 210
  const long long newest = all[211].kjqh, before = all[210].kjqh;
  page = testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(newest + 1), {}, 4),
                            testing::DrawnAtRanks(testing::Short(newest), {3, 8, 15, 20, 27, 31}),
                            testing::DrawnAtRanks(testing::Short(before), {1, 2, 3, 4, 5, 6}, 2)});
  struct Case {
    const char* name;
    std::size_t otherStores;  // draws stored by the other copy
    bool stored;
    std::string message;
    std::vector<std::string> rows;
  };
  // When both are stored, the target is 212 − 202 = 10, both drawn issues are stored and before
  // keeps shift 2 as a1 of 3. With one stored, newest is still undrawn and the page then holds two
  // undrawn issues, so the update is refused.
  const Case cases[] = {
      {"both newer draws",
       2,
       true,
       "更新完成,共更新2期！",
       {std::to_string(before) + "  3 03,04,05,06,07,08", std::to_string(newest) + "  1 03,08,15,20,27,31",
        std::to_string(newest + 1) + " 1 5 "}},
      {"one of them",
       1,
       false,
       "更新销售数据失败：网页中有多期未开奖（" + std::to_string(newest + 1) + "、" + std::to_string(newest) +
           "），请先更新开奖数据！",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("delete from o_sale; delete from cphm");
    testing::InsertDraws(draws);
    LoadMaxKjqh();
    desk.clear();
    site.clearRequests();
    // The texts are read from this desktop, not from the fixture's.
    testing::LockNotingDesktop box;
    {
      // The inner scope closes the other copy once it has committed, before this copy updates.
      testing::SecondCopy other(db.path());
      other.lockAndWriteDraws(all, 210, 210 + c.otherStores);
      other.commit();
    }
    const std::string target = testing::SaleTarget(static_cast<long long>(210 + c.otherStores) - 202);
    site.serve(target, page);
    EXPECT_EQ(UpdateSaleData(), c.stored);
    EXPECT_EQ(box.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(box.shownLocked, std::vector<std::string>{});
    EXPECT_EQ(site.requests(), std::vector<std::string>{target});
    EXPECT_EQ(storedRows(), c.rows);
    // The update goes by the draws stored now, yet leaves the loaded MaxKjqh and KjCount at the
    // fixture's 210 draws.
    EXPECT_EQ(MaxKjqh, std::to_string(last));
    EXPECT_EQ(KjCount, 210);
  }
}

// The other copy holds a write lock without committing, and a short busy timeout makes this copy
// give up. It stores nothing and says the database is locked.
TEST_F(SalesUpdate, AWriteLockHeldPastTheTimeoutStoresNothingAndSaysWhy) {
  site.serve(testing::SaleTarget(210 - 202), page);
  {
    testing::SecondCopy other(db.path());
    other.lockAndWrite("insert into rtoc(colvalue) values(1)");
    Conn().setBusyTimeout(20);
    EXPECT_FALSE(UpdateSaleData());
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
  }
  EXPECT_EQ(storedRows(), std::vector<std::string>{});
  desk.clear();
  // Leaving the scope ends the other copy, so the same update then stores all three rows.
  ASSERT_TRUE(UpdateSaleData()) << "once the lock is free";
  EXPECT_EQ(storedRows().size(), 3u);
}

// Checks the table itself: a repeated kjqh is rejected, and a second row with iscurrent 1 is
// rejected while one already exists.
TEST_F(SalesUpdate, TheTableHoldsOneRowPerIssueAndOneCurrentRow) {
  std::string columns, values;
  for (int k = 1; k <= 33; ++k) {
    columns += ",a" + std::to_string(k);
    values += "," + std::to_string(k);
  }
  auto insert = [&](long long kjqh, bool current) {
    Recordset rs;
    std::string err;
    // OpenRecordset returns 1 on success and 0 when the insert is refused.
    return OpenRecordset("insert into o_sale(kjqh" + columns + ",iscurrent) values(" + std::to_string(kjqh) +
                             values + (current ? ",1)" : ",null)"),
                         err, rs);
  };
  EXPECT_EQ(insert(2024001, false), 1);
  EXPECT_EQ(insert(2024002, false), 1);
  EXPECT_EQ(insert(2024001, false), 0);
  EXPECT_EQ(insert(2024003, true), 1);
  EXPECT_EQ(insert(2024004, true), 0);
}

// An empty page does not parse. A page with a short ranking or an issue-less row still parses, but
// those rows are not well formed.
TEST(SalePage, RowsWithoutIssueOrWithShortRankingAreNotWellFormed) {
  std::vector<SaleRow> rows;
  EXPECT_FALSE(ParseSalePage("", rows));
  auto row = testing::DrawnAtRanks("04001", {1});
  row.ranking.pop_back();
  auto noIssue = testing::DrawnAtRanks("", {});
  noIssue.issueClass = "x";
  ASSERT_TRUE(ParseSalePage(testing::SalePage({row, noIssue}), rows));
  ASSERT_EQ(rows.size(), 2u);
  // The five-digit issue 04001 is read as 2004001.
  EXPECT_EQ(rows[0].kjqh, 2004001);
  EXPECT_EQ(rows[0].numbers.size(), 32u);
  EXPECT_FALSE(rows[0].wellFormed());
  EXPECT_EQ(rows[1].kjqh, 0);
  EXPECT_FALSE(rows[1].wellFormed());

  // Issue cells that are not five digits give no issue (a sign must not shorten it to "20").
  for (const char* issue : {"+4001", "-4001", "4001", "040011", "04 01"}) {
    ASSERT_TRUE(ParseSalePage(testing::SalePage({testing::DrawnAtRanks(issue, {})}), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kjqh, 0) << issue;
  }
}

// Events run once per row of the page as it is checked; a stop asked there stores none of them.
TEST_F(SalesUpdate, AStopAskedWhileTheRowsAreCheckedStoresNothing) {
  site.serve(testing::SaleTarget(210 - 202), page);
  desk.duringEvents = [&] {
    if (desk.eventPumps == 2) desk.stopAsked = true;
  };
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"更新销售数据已停止，未更新任何数据！"});
  EXPECT_EQ(rows().recordCount(), 0);
  EXPECT_EQ(site.requestCount(), 1);
}

}  // namespace
}  // namespace ssq
