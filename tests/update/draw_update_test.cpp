/*
 * Tests UpdateKjData, which takes a first look at list page 1 to compare the web's newest issue
 * with the stored one. It then reads list pages newest first until it meets a stored row or the
 * first draw, and saves the new draws oldest first in one batch. During this it reports progress
 * lines, shows one message box, and leaves MaxKjqh and KjCount matching the table. The fixture
 * helpers turn cphm rows and generated draws into the same space-joined lines, so whole tables
 * compare as string vectors. Cases cover normalised page values, broken pages and refused inserts
 * that store nothing, another copy of the program writing meanwhile, lock timeouts, and lists that
 * repeat or never move on.
 */
#include "update/draw_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/lunar.h"
#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/file_size_limit.h"
#include "support/second_copy.h"
#include "update/web_update_fixture.h"

namespace ssq {
namespace {

using testing::Draw;
using testing::GenerateDraws;
using testing::InsertDraws;
using testing::ListPage;
using testing::ListPath;
using testing::ListRow;
using testing::LockNotingDesktop;
using testing::RowOf;

class DrawUpdateTest : public testing::WebUpdateTest {
 protected:
  // Every stored draw as "qid kjqh kjhm a1..a7 kjDate kjWeek nnDate", oldest first.
  std::vector<std::string> stored() {
    Recordset rs;
    std::string err;
    // The recordset opens with result 1; on any other result the error text is printed with the
    // failure.
    EXPECT_EQ(OpenRecordset("select qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate from cphm "
                            "order by kjqh",
                            err, rs),
              1)
        << err;
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext()) {
      std::string line;
      // Fields are joined with one space and none before the first, so a line matches expected()
      // character for character.
      for (int i = 0; i < rs.fieldCount(); ++i) line += (i ? " " : "") + rs[i].toString();
      out.push_back(line);
    }
    return out;
  }

  // For a draw with issue 2011105 at qid 8 this gives "8 2011105 01,05,12,20,28,33 1 5 12 20 28 33
  // 7 2011-09-08 5 11", in the column order of stored().
  static std::string expected(const Draw& d, int qid) {
    std::string line = std::to_string(qid) + " " + std::to_string(d.kjqh) + " " + d.kjhm();
    for (int r : d.reds) line += " " + std::to_string(r);
    // The nnDate column is computed from the draw date, not taken from the page: the lunar day of
    // the month of that date.
    return line + " " + std::to_string(d.blue) + " " + d.date + " " + std::to_string(d.week) + " " +
           std::to_string(LunarDayOfMonth(GetYlDate(d.date)));
  }

  // The stored rows from the first new draw on (draws inserted by InsertDraws carry nnDate 1).
  std::vector<std::string> storedFrom(std::size_t first) {
    auto rows = stored();
    // The start is clamped to the row count, so asking from beyond the end gives an empty vector
    // instead of an out-of-range iterator.
    return {rows.begin() + std::min(first, rows.size()), rows.end()};
  }
  std::vector<std::string> expectedRows(const std::vector<Draw>& draws, std::size_t first = 0) {
    std::vector<std::string> out;
    for (std::size_t i = first; i < draws.size(); ++i)
      out.push_back(expected(draws[i], static_cast<int>(i) + 1));
    return out;
  }
};

TEST_F(DrawUpdateTest, UpToDateAsksForPageOneOnly) {
  auto draws = GenerateDraws(30);
  InsertDraws(draws);
  site.serveResults(draws, 20);
  UpdateResult r = UpdateKjData();
  EXPECT_EQ(r.status, UpdateStatus::UpToDate);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据为最新，无需更新！"});
  // When the stored newest issue matches the web, the first look at page 1 is the only request
  // made.
  EXPECT_EQ(site.requests(), std::vector<std::string>{ListPath(1)});
}

TEST_F(DrawUpdateTest, NewDrawsOnOnePageAreAddedOldestFirst) {
  auto draws = GenerateDraws(12);
  InsertDraws({draws.begin(), draws.begin() + 10});
  LoadMaxKjqh();
  site.serveResults(draws, 20);
  std::vector<std::string> progress;
  UpdateResult r = UpdateKjData([&](const std::string& line) { progress.push_back(line); });
  EXPECT_EQ(r.status, UpdateStatus::Updated);
  EXPECT_EQ(r.added, 2);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新2期!"});
  EXPECT_EQ(storedFrom(10), expectedRows(draws, 10));
  // Page 1 is asked for twice: once for the first look and once as the first page of the list.
  EXPECT_EQ(site.requests(), (std::vector<std::string>{ListPath(1), ListPath(1)}));
  EXPECT_EQ(MaxKjqh, std::to_string(draws.back().kjqh));
  // KjCount counts every stored draw, the 10 inserted by the test and the 2 added.
  EXPECT_EQ(KjCount, 12);
  EXPECT_FALSE(progress.empty());
  EXPECT_GE(desk.eventPumps, 1);
}

TEST_F(DrawUpdateTest, NewDrawsAcrossTwoPagesStopAtTheFirstStoredRow) {
  auto draws = GenerateDraws(30);
  InsertDraws({draws.begin(), draws.begin() + 10});
  site.serveResults(draws, 15);  // page 1: draws 30..16, page 2: 15..1
  UpdateResult r = UpdateKjData();
  // Page 1 gives 15 new draws (30..16) and page 2 gives 5 more (15..11). Reading stops at draw 10,
  // the first stored row, so 15 + 5 = 20.
  EXPECT_EQ(r.added, 20);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新20期!"});
  EXPECT_EQ(stored().size(), 30u);
  EXPECT_EQ(storedFrom(10), expectedRows(draws, 10));
  // Page 2 ended the read, so page 3 is never asked for.
  EXPECT_EQ(site.requests(), (std::vector<std::string>{ListPath(1), ListPath(1), ListPath(2)}));
}

TEST_F(DrawUpdateTest, EmptyDatabaseIsFilledDownToTheFirstDraw) {
  auto draws = GenerateDraws(45);
  // At 20 rows a page the list runs 45..26, 25..6 and 5..1.
  site.serveResults(draws, 20);
  site.serve(ListPath(4), ListPage({}));  // never asked for: 2003001 ends the list
  UpdateResult r = UpdateKjData();
  EXPECT_EQ(r.status, UpdateStatus::Updated);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新45期!"});
  EXPECT_EQ(stored(), expectedRows(draws));
  // The oldest draw, the first issue the parser accepts, is numbered 1 in an empty table.
  EXPECT_EQ(value("select qid from cphm where kjqh=2003001"), "1");
  EXPECT_EQ(site.requests(), (std::vector<std::string>{ListPath(1), ListPath(1), ListPath(2), ListPath(3)}));
  EXPECT_EQ(KjCount, 45);
}

TEST_F(DrawUpdateTest, PageValuesAreNormalised) {
  db.exec(
      "insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
      "values(7,2011104,'02,04,06,08,10,12',2,4,6,8,10,12,1,'2011-09-06',3,9)");
  // One row has an unpadded date and spaced, unpadded numbers; the other is the stored issue,
  // where reading stops.
  site.serve(ListPath(1), ListPage({{2011105, "2011年9月8日", " 1, 5,12,20,28,33 + 7"},
                                    {2011104, "2011年09月06日", "02,04,06,08,10,12+01"}}));
  ASSERT_EQ(UpdateKjData().status, UpdateStatus::Updated);
  // The new row gets qid 8 and kjhm zero-padded reds only, with blue 7 in a7. Its kjWeek is 5 for
  // a Thursday, counting Sunday as 1. Its nnDate is 11, the lunar day of 2011-09-08.
  EXPECT_EQ(stored().back(), "8 2011105 01,05,12,20,28,33 1 5 12 20 28 33 7 2011-09-08 5 11");
}

TEST_F(DrawUpdateTest, ABrokenPageSavesNothingAndSaysSo) {
  auto draws = GenerateDraws(45);
  // The message for a bad row is that row's issue followed by the text shown for missing data.
  const std::string bad = std::to_string(draws[15].kjqh) + "----无数据！";
  auto withRow = [&](const std::string& date, const std::string& numbers) {
    std::vector<ListRow> rows;
    // Page 2 at 20 rows a page holds draws 24 down to 5. Index 24 - 15 = 9 is draws[15], the row
    // each case breaks.
    for (int i = 24; i >= 5; --i) rows.push_back(RowOf(draws[i]));
    rows[24 - 15].date = date;
    rows[24 - 15].numbers = numbers;
    return ListPage(rows);
  };
  const std::string goodDate = RowOf(draws[15]).date, goodNumbers = RowOf(draws[15]).numbers;
  struct Case {
    const char* name;
    std::string page2;  // empty: page 2 cannot be read
    std::string message;
  };
  const std::string page2 = site.host() + ListPath(2);
  const Case cases[] = {
      {"unreadable", "", failure("更新开奖数据", "网站返回HTTP状态404", page2)},
      {"no table", "<html><body>服务器繁忙</body></html>", unrecognised("更新开奖数据", page2)},
      {"no rows", ListPage({}), "无数据！"},
      {"no numbers", withRow(goodDate, ""), bad},
      {"five reds", withRow(goodDate, "01,02,03,04,05+06"), bad},
      {"red twice", withRow(goodDate, "01,02,03,04,05,05+06"), bad},
      {"red 34", withRow(goodDate, "01,02,03,04,05,34+06"), bad},
      {"blue 17", withRow(goodDate, "01,02,03,04,05,06+17"), bad},
      {"quote", withRow(goodDate, "01,02,03,04,05,06+07');deletefromcphm;--"), bad},
      {"30 February", withRow("2004年02月30日", goodNumbers), bad},
      {"no date", withRow("", goodNumbers), unrecognised("更新开奖数据", page2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desk.clear();
    // All pages are served again for each case before page 2 is removed or replaced, so cases do
    // not leak into one another.
    site.serveResults(draws, 20);
    if (c.page2.empty())
      site.remove(ListPath(2));
    else
      site.serve(ListPath(2), c.page2);
    UpdateResult r = UpdateKjData();
    EXPECT_EQ(r.status, UpdateStatus::Failed);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message}) << "one message, never the page";
    // Page 1 was good, yet nothing is stored: the batch is saved only after every page needed has
    // been read and checked.
    EXPECT_EQ(count("cphm"), 0);
  }
}

TEST_F(DrawUpdateTest, AFailingInsertKeepsNoneOfTheBatch) {
  auto draws = GenerateDraws(12);
  InsertDraws({draws.begin(), draws.begin() + 4});
  site.serveResults(draws, 20);
  // The trigger aborts the insert of the tenth draw with its own message, which the box then
  // quotes.
  db.exec("create trigger stop_one before insert on cphm when new.kjqh=" + std::to_string(draws[9].kjqh) +
          " begin select raise(abort,'写入失败'); end;");
  EXPECT_EQ(UpdateKjData().status, UpdateStatus::Failed);
  EXPECT_EQ(lastBox(), "数据库写入失败：写入失败。这次的修改没有保存。");
  // Draws 5 to 9 went in before the refused one; they are rolled back with it, leaving the 4 rows
  // stored before the update.
  EXPECT_EQ(count("cphm"), 4);
}

// Another copy of the program runs the same update while this one reads the pages: this one waits for
// its write lock, then stores only what it did not store, numbered on after it.
TEST_F(DrawUpdateTest, ASecondCopyStoringTheSameDrawsMeanwhileIsWaitedFor) {
  auto draws = GenerateDraws(30);
  struct Case {
    std::size_t otherStores;  // draws 10 up to this one
    UpdateStatus status;
    int added;
    std::string message;
  };
  // With the other copy storing draws 10..19 this copy adds 20..29; when it has stored all 30,
  // nothing is left and the result is up to date.
  const Case cases[] = {{20, UpdateStatus::Updated, 10, "共更新10期!"},
                        {30, UpdateStatus::UpToDate, 0, "数据为最新，无需更新！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherStores);
    db.exec("delete from cphm");
    InsertDraws({draws.begin(), draws.begin() + 10});
    LoadMaxKjqh();
    desk.clear();
    site.serveResults(draws, 15);
    testing::SecondCopy other(db.path());
    bool started = false;
    // Only the first progress line runs the other copy's write, so it happens once while the pages
    // are being read.
    auto progress = [&](const std::string&) {
      if (started) return;
      started = true;
      other.lockAndWriteDraws(draws, 10, c.otherStores);
      // The other copy keeps its write lock until this copy's connection waits on it, and only
      // then commits. The wait is therefore certain to be met.
      other.commitOnceWaitedOn(Conn());
    };
    UpdateResult r = UpdateKjData(progress);
    EXPECT_TRUE(other.waitedOn());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.added, c.added);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message});
    // No message box was shown while the database was locked.
    EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
    // The rows this copy stored carry the qids a single writer would have given, continuing after
    // the other copy's rows.
    EXPECT_EQ(storedFrom(10), expectedRows(draws, 10));
    EXPECT_EQ(MaxKjqh, std::to_string(draws.back().kjqh));
  }
}

// This copy started with 20 draws; another copy stores some of the newer ones before or while this one
// updates. However the update ends, this copy's newest issue and count are then those stored, and
// every box shows with the database free.
TEST_F(DrawUpdateTest, EveryOutcomeLeavesTheNewestIssueAndCountAsStored) {
  const auto draws = GenerateDraws(30);
  // Draw 28's issue is stored by this copy after the other stores up to draw 25, so a fault tied
  // to it hits this copy's batch.
  const int wrongIssue = draws[27].kjqh;
  enum class Fault { None, InsertRefused, CommitRefused, DiskFull };
  struct Case {
    const char* name;
    std::size_t otherBefore;  // the other copy stores draws 20 up to this one before the update
    std::size_t otherDuring;  // ... or up to this one while the pages are read
    Fault fault;
    UpdateStatus status;
    std::string message;
    std::size_t stored;  // draws stored at the end: the newest is draws[stored - 1]
  };
  const std::string upToDate = "数据为最新，无需更新！";
  const Case cases[] = {
      {"up to date at the first look", 30, 0, Fault::None, UpdateStatus::UpToDate, upToDate, 30},
      {"up to date under the lock", 0, 30, Fault::None, UpdateStatus::UpToDate, upToDate, 30},
      {"stored", 0, 25, Fault::None, UpdateStatus::Updated, "共更新5期!", 30},
      {"an insert refused", 0, 25, Fault::InsertRefused, UpdateStatus::Failed,
       "数据库写入失败：写入失败。这次的修改没有保存。", 25},
      {"the commit refused", 0, 25, Fault::CommitRefused, UpdateStatus::Failed,
       "数据库写入失败：违反了数据库的约束（FOREIGN KEY constraint failed）。这次的修改没有保存。", 25},
      {"a file-size limit: the system's EFBIG", 25, 0, Fault::DiskFull, UpdateStatus::Failed,
       "数据库写入失败：文件超过了系统允许的大小。这次的修改没有保存。", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDatabase fresh;
    LockNotingDesktop box;
    site.useForAllHosts();
    InsertDraws({draws.begin(), draws.begin() + 20});
    LoadMaxKjqh();
    site.serveResults(draws, 15);
    if (c.fault == Fault::InsertRefused)
      fresh.exec("create trigger stop_one before insert on cphm when new.kjqh=" + std::to_string(wrongIssue) +
                 " begin select raise(abort,'写入失败'); end;");
    // The foreign key is deferred, so the bad pin row inserted by the trigger is only refused at
    // commit, after every insert succeeded.
    if (c.fault == Fault::CommitRefused)
      fresh.exec(
          "create table owner(id integer primary key);"
          "create table pin(owner integer references owner(id) deferrable initially deferred);"
          "create trigger pin_one after insert on cphm when new.kjqh=" +
          std::to_string(wrongIssue) + " begin insert into pin(owner) values(-1); end;");
    testing::SecondCopy other(fresh.path());
    if (c.otherBefore > 0) {
      other.lockAndWriteDraws(draws, 20, c.otherBefore);
      other.commit();
    }
    auto progress = [&](const std::string& line) {
      // The other copy writes only on the progress line for reading page 1, that is, after the
      // first look found newer draws.
      if (c.otherDuring == 0 || line != "正在读取第1页开奖数据…") return;
      other.lockAndWriteDraws(draws, 20, c.otherDuring);
      other.commitOnceWaitedOn(Conn());
    };
    std::optional<FileSizeLimit> full;  // the write-ahead log cannot grow: the commit fails half-way
    // The limit is the log's present size, so the commit fails once the log would have to grow.
    if (c.fault == Fault::DiskFull) full.emplace(std::filesystem::file_size(fresh.path() + "-wal"));
    EXPECT_EQ(UpdateKjData(progress).status, c.status);
    // The limit is lifted before the checks, so the reads below are not affected by it.
    full.reset();
    EXPECT_EQ(box.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(box.shownLocked, std::vector<std::string>{});
    EXPECT_FALSE(Conn().inTransaction());
    EXPECT_EQ(count("cphm"), static_cast<long long>(c.stored));
    // After a failed update the newest issue and count are those of the rows actually stored, here
    // the other copy's 25.
    EXPECT_EQ(MaxKjqh, std::to_string(draws[c.stored - 1].kjqh));
    EXPECT_EQ(KjCount, static_cast<int>(c.stored));
  }
}

// The draws cannot be read under the lock, nor by the reload after it: one cause, told once, and the
// newest issue and count stay as they were.
TEST_F(DrawUpdateTest, AFaultMetByTheSaveAndTheReloadIsToldOnce) {
  auto draws = GenerateDraws(30);
  InsertDraws({draws.begin(), draws.begin() + 20});
  LoadMaxKjqh();
  site.serveResults(draws, 15);
  testing::SecondCopy other(db.path());
  auto progress = [&](const std::string& line) {
    if (line != "正在读取第1页开奖数据…") return;
    // Renaming the table makes both the save under the lock and the reload after it fail on the
    // missing cphm.
    other.lockAndWrite("alter table cphm rename to cphm_moved");
    other.commitOnceWaitedOn(Conn());
  };
  EXPECT_EQ(UpdateKjData(progress).status, UpdateStatus::Failed);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据库出错：数据库中没有表 cphm。"});
  EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
  // The newest issue and count keep the values loaded before the update.
  EXPECT_EQ(MaxKjqh, std::to_string(draws[19].kjqh));
  EXPECT_EQ(KjCount, 20);
}

TEST_F(DrawUpdateTest, AWriteLockHeldPastTheTimeoutStoresNothingAndSaysWhy) {
  auto draws = GenerateDraws(30);
  InsertDraws({draws.begin(), draws.begin() + 10});
  site.serveResults(draws, 15);
  {
    testing::SecondCopy other(db.path());
    // The other copy keeps its write uncommitted, holding the write lock for the rest of this
    // block.
    other.lockAndWrite("update cphm set cqsx='1' where kjqh=" + std::to_string(draws[0].kjqh));
    // A short busy timeout makes this copy give up waiting for the lock instead of blocking the
    // test.
    Conn().setBusyTimeout(20);
    UpdateResult r = UpdateKjData();
    EXPECT_EQ(r.status, UpdateStatus::Failed);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
    EXPECT_EQ(count("cphm"), 10);
    EXPECT_FALSE(Conn().inTransaction());
  }
  desk.clear();
  // The other copy is gone at the end of the block, its lock with it, so a second run stores all
  // 20 missing draws.
  EXPECT_EQ(UpdateKjData().added, 20) << "once the lock is free";
  EXPECT_EQ(storedFrom(10), expectedRows(draws, 10));
}

TEST_F(DrawUpdateTest, NoDrawCollectedAlthoughTheWebIsNewerIsAFailure) {
  auto draws = GenerateDraws(10);
  InsertDraws(draws);
  // A link to a newer issue above a list that still starts at the stored newest draw.
  std::vector<ListRow> rows;
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) rows.push_back(RowOf(*it));
  // The link claims an issue one after the stored newest, so the first look sees newer data. The
  // list below it starts at the stored draw, so no row is collected.
  site.serve(ListPath(1), "<a href=\"06asp_gg_ssq.asp?qishu=" + std::to_string(draws.back().kjqh + 1) +
                              "\">最新</a>" + ListPage(rows));
  EXPECT_EQ(UpdateKjData().status, UpdateStatus::Failed);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"无数据！"});
  EXPECT_EQ(count("cphm"), 10);
}

TEST_F(DrawUpdateTest, APageOneWithoutAReadableIssueIsNotRecognised) {
  // The second page's link holds a letter in the issue, so the issue cannot be read.
  for (const std::string& page : {std::string("<html><body>服务器繁忙</body></html>"),
                                  std::string("<a href=\"06asp_gg_ssq.asp?qishu=20O5001\">最新</a>")}) {
    desk.clear();
    site.serve(ListPath(1), page);
    EXPECT_EQ(UpdateKjData().status, UpdateStatus::Failed);
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{unrecognised("更新开奖数据", site.host() + ListPath(1))});
  }
  // Each run stopped after the first request to page 1.
  EXPECT_EQ(site.requests(), (std::vector<std::string>{ListPath(1), ListPath(1)}));
}

TEST_F(DrawUpdateTest, RowsRepeatedByAShiftedListAreStoredOnce) {
  auto draws = GenerateDraws(30);
  std::vector<ListRow> rows;
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) rows.push_back(RowOf(*it));
  // A draw came out between the two requests: page 2 starts with the last row of page 1 again.
  site.serve(ListPath(1), ListPage({rows.begin(), rows.begin() + 15}));
  // Page 2 starts at index 14, repeating page 1's last row; the repeat is stored once and reading
  // continues to draw 1.
  site.serve(ListPath(2), ListPage({rows.begin() + 14, rows.end()}));
  EXPECT_EQ(UpdateKjData().added, 30);
  EXPECT_EQ(stored(), expectedRows(draws));
}

TEST_F(DrawUpdateTest, AListThatIgnoresThePageNumberEnds) {
  auto draws = GenerateDraws(40);
  std::vector<ListRow> rows;
  for (int i = 39; i >= 20; --i) rows.push_back(RowOf(draws[i]));
  // Every page repeats draws 40 down to 21, whatever page number is asked for.
  for (int page = 1; page <= 5; ++page) site.serve(ListPath(page), ListPage(rows));
  EXPECT_EQ(UpdateKjData().status, UpdateStatus::Failed);
  EXPECT_EQ(lastBox(), "无数据！");
  EXPECT_EQ(count("cphm"), 0);
  // Page 2 adds no issue older than page 1's oldest, so reading ends there without asking for
  // pages 3 to 5, and nothing is stored.
  EXPECT_EQ(site.requests(), (std::vector<std::string>{ListPath(1), ListPath(1), ListPath(2)}));
}

}  // namespace
}  // namespace ssq
