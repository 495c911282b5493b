/*
 * Tests UpdateJcData, which fetches one prize page per stored draw newer than the newest cpjc row,
 * oldest first, and stores a prize row for each. A bad page stops the update at its issue, while
 * rows stored before it stay. Another copy of the program writing the same issue is waited for and
 * its row kept. The ParsePrizePage tests feed the page with blanks removed, as the update reads
 * it. They check that each of the six levels is read from its own row, that any malformed level,
 * marker or cell order refuses the whole page, and that totals beyond the range of long long are
 * refused.
 */
#include "update/prize_update.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text/vb.h"
#include "support/crafted_pages.h"
#include "support/draw_generator.h"
#include "support/second_copy.h"
#include "update/page_values.h"
#include "update/web_update_fixture.h"

namespace ssq {
namespace {

using testing::GenerateDraws;
using testing::InsertDraws;
using testing::PrizePageValues;
using testing::PrizePath;

class PrizeUpdateTest : public testing::WebUpdateTest {
 protected:
  // Draws stored in cphm whose prize pages the site serves.
  std::vector<testing::Draw> storedAndServed(int count) {
    auto draws = GenerateDraws(count);
    InsertDraws(draws);
    site.servePrizes(draws);
    return draws;
  }

  // "xqjc tze zs1d..zs6d mz1d..mz6d jj1d..jj6d zfj" of one issue.
  std::string row(int kjqh) {
    Recordset rs;
    std::string err;
    // The two casts make the jackpot and sales columns print as whole numbers whatever type they
    // were stored with.
    EXPECT_EQ(OpenRecordset("select cast(xqjc as integer),cast(tze as integer),zs1d,zs2d,zs3d,zs4d,zs5d,zs6d,"
                            "mz1d,mz2d,mz3d,mz4d,mz5d,mz6d,jj1d,jj2d,jj3d,jj4d,jj5d,jj6d,zfj "
                            "from cpjc where kjqh=?",
                            err, rs, {kjqh}),
              1)
        << err;
    std::string line;
    if (rs.eof()) return line;
    for (int i = 0; i < rs.fieldCount(); ++i) line += (i ? " " : "") + rs[i].toString();
    return line;
  }
};

// The default page values in cpjc column order: jackpot, sales, six bet counts, six prizes per
// bet, six level sums and the total. Level 1 is 5 × 5,000,000 = 25,000,000; the six sums add up to
// 114,232,630.
const std::string kDefaultRow =
    "1234567890 345678902 5 120 1234 56789 1234567 8765432 5000000 150000 3000 200 10 5 "
    "25000000 18000000 3702000 11357800 12345670 43827160 114232630";

TEST_F(PrizeUpdateTest, EmptyPrizeTableFetchesEveryStoredDraw) {
  auto draws = GenerateDraws(3);
  InsertDraws(draws);
  site.servePrizes(draws);
  UpdateResult r = UpdateJcData();
  EXPECT_EQ(r.status, UpdateStatus::Updated);
  EXPECT_EQ(r.added, 3);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新3期！"});
  for (const auto& d : draws) EXPECT_EQ(row(d.kjqh), kDefaultRow) << d.kjqh;
  // Pages are requested in issue order, oldest first, one per stored draw.
  EXPECT_EQ(site.requests(), (std::vector<std::string>{PrizePath(draws[0].kjqh), PrizePath(draws[1].kjqh),
                                                       PrizePath(draws[2].kjqh)}));
}

TEST_F(PrizeUpdateTest, OnlyIssuesAfterTheNewestPrizeRowAreFetched) {
  auto draws = GenerateDraws(6);
  InsertDraws(draws);
  site.servePrizes(draws);
  // A prize row for the fourth draw, even with only its issue filled, makes it the newest one, so
  // only draws 5 and 6 are fetched.
  db.exec("insert into cpjc(kjqh) values(" + std::to_string(draws[3].kjqh) + ")");
  EXPECT_EQ(UpdateJcData().added, 2);
  EXPECT_EQ(site.requests(), (std::vector<std::string>{PrizePath(draws[4].kjqh), PrizePath(draws[5].kjqh)}));

  desk.clear();
  site.clearRequests();
  EXPECT_EQ(UpdateJcData().status, UpdateStatus::UpToDate);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据为最新，无需更新！"});
  // With no draw newer than the newest prize row, no page is requested at all.
  EXPECT_EQ(site.requestCount(), 0);
}

TEST_F(PrizeUpdateTest, LargeTotalsAreKeptWhole) {
  auto draws = GenerateDraws(1);
  InsertDraws(draws);
  PrizePageValues v;
  v.sales = "4,567,890,123";
  v.jackpot = "2,800,000,000";
  // Both products pass 2^32, and the total 7,545,405,470 is the two plus the default levels 2 to
  // 5, kept without truncation.
  v.levels[0] = {"600", "5,000,000"};  // 3,000,000,000
  v.levels[5] = {"900,000,000", "5"};  // 4,500,000,000
  site.servePrizes(draws, v);
  ASSERT_EQ(UpdateJcData().status, UpdateStatus::Updated);
  EXPECT_EQ(row(draws[0].kjqh),
            "2800000000 4567890123 600 120 1234 56789 1234567 900000000 5000000 150000 3000 200 10 5 "
            "3000000000 18000000 3702000 11357800 12345670 4500000000 7545405470");
}

TEST_F(PrizeUpdateTest, ABadPageStopsAtItsIssueAndKeepsTheRowsBefore) {
  auto draws = GenerateDraws(4);
  InsertDraws(draws);
  struct Case {
    const char* name;
    std::string page;  // empty: the page cannot be read
    std::string message = "";
  };
  // Every case breaks the page of the third draw.
  const std::string url = site.host() + PrizePath(draws[2].kjqh);
  const std::string notRecognised = unrecognised("更新奖池信息", url);
  auto with = [](auto change) {
    PrizePageValues v;
    change(v);
    return testing::PrizePage(v);
  };
  const Case cases[] = {
      {"unreadable", "", failure("更新奖池信息", "网站返回HTTP状态404", url)},
      {"jackpot 0", with([](PrizePageValues& v) { v.jackpot = "0"; }), "无数据，请稍候再试！！"},
      {"sales not a number", with([](PrizePageValues& v) { v.sales = "--"; }), notRecognised},
      {"badly grouped count", with([](PrizePageValues& v) { v.levels[2].bets = "12,34"; }), notRecognised},
      {"no prize per bet", with([](PrizePageValues& v) { v.levels[5].perBet = ""; }), notRecognised},
      {"quote in a count", with([](PrizePageValues& v) { v.levels[1].bets = "1');deletefromcpjc;--"; }),
       notRecognised},
      {"product too large", with([](PrizePageValues& v) {
         // The product, about 10^23, is beyond long long, so the page is refused instead of
         // storing a wrapped value.
         v.levels[0] = {"999999999999", "99999999999"};
       }),
       notRecognised},
      {"no prize table", "<html><body><strong>投注总额</strong>100元 未中出奖金100元</body></html>",
       notRecognised},
      // Level 1 never reaches level 2: repeated markers must not stop or freeze the update.
      {"prize per bet repeated, no second level",
       testing::PrizeTablePage("一等奖" + testing::Repeated("元/注", 2581)), notRecognised},
      {"first level repeated", testing::PrizeTablePage(testing::Repeated("一等奖元/注", 1000)),
       notRecognised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("delete from cpjc");
    desk.clear();
    site.clearRequests();
    site.servePrizes(draws);
    if (c.page.empty())
      site.remove(PrizePath(draws[2].kjqh));
    else
      site.serve(PrizePath(draws[2].kjqh), c.page);
    UpdateResult r = UpdateJcData();
    EXPECT_EQ(r.status, UpdateStatus::Failed);
    // The first two issues were stored one by one before the bad page and stay; the update does
    // not roll them back.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{c.message}) << "one message, never the page";
    EXPECT_EQ(value("select group_concat(kjqh) from cpjc"),
              std::to_string(draws[0].kjqh) + "," + std::to_string(draws[1].kjqh));
    // The third request is the bad page; the update stops there.
    EXPECT_EQ(site.requestCount(), 3);  // the fourth issue is not asked for
  }
}

// Another copy stores the second issue's prize row while this one reads its page: this one waits for the
// write lock, keeps the other copy's row and counts only what it stored.
TEST_F(PrizeUpdateTest, AnIssueASecondCopyStoredMeanwhileIsWaitedForAndLeftToIt) {
  const auto draws = storedAndServed(4);
  testing::SecondCopy other(db.path());
  int pages = 0;
  auto progress = [&](const std::string&) {
    // The other copy acts on the second progress line, while this copy reads the second issue's
    // page.
    if (++pages != 2) return;
    // The dummy statement only takes the write lock; the insert follows under it.
    other.lockAndWrite("select 1");
    other.write("insert into cpjc(kjqh,zfj) values(?,7)", {draws[1].kjqh});
    other.commitOnceWaitedOn(Conn());
  };
  UpdateResult r = UpdateJcData(progress);
  EXPECT_TRUE(other.waitedOn());
  EXPECT_EQ(r.status, UpdateStatus::Updated);
  // The other copy's row for the second issue is left as it is. This copy counts only the 3 rows
  // it stored itself.
  EXPECT_EQ(r.added, 3);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"共更新3期！"});
  EXPECT_EQ(value("select zfj from cpjc where kjqh=" + std::to_string(draws[1].kjqh)), "7");
  for (int i : {0, 2, 3}) EXPECT_EQ(row(draws[i].kjqh), kDefaultRow) << i;
}

// A lock held past the timeout stops the update at that issue with the database's reason; the rows
// before it stay and the next run stores the rest.
TEST_F(PrizeUpdateTest, ALockHeldPastTheTimeoutStopsAtThatIssue) {
  const auto draws = storedAndServed(4);
  {
    testing::SecondCopy other(db.path());
    int pages = 0;
    auto progress = [&](const std::string&) {
      // The third progress line takes the write lock without committing, so saving the third issue
      // runs into it.
      if (++pages == 3)
        other.lockAndWrite("update cphm set cqsx='1' where kjqh=" + std::to_string(draws[0].kjqh));
    };
    Conn().setBusyTimeout(20);
    UpdateResult r = UpdateJcData(progress);
    EXPECT_EQ(r.status, UpdateStatus::Failed);
    // Issues 1 and 2 were saved before the lock was taken; the wait for issue 3 times out.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(desk.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
    EXPECT_EQ(count("cpjc"), 2);
    EXPECT_FALSE(Conn().inTransaction());
  }
  desk.clear();
  // With the lock gone, the next run starts after the newest stored prize row and stores issues 3
  // and 4.
  EXPECT_EQ(UpdateJcData().added, 2) << "once the lock is free";
  for (const auto& d : draws) EXPECT_EQ(row(d.kjqh), kDefaultRow) << d.kjqh;
}

TEST(ParsePrizePage, OneMalformedLevelAmongGoodOnesRefusesThePage) {
  // The page as the update reads it: blanks and line breaks removed.
  auto parse = [](const std::string& page, PrizeData& d) { return ParsePrizePage(RemoveBlanks(page), d); };
  PrizeData good;
  ASSERT_EQ(parse(testing::PrizePage(), good), PrizePage::Ok);
  // The defaults of the page, multiplied by hand.
  EXPECT_EQ(good.levelSum,
            (std::array<long long, 6>{25000000, 18000000, 3702000, 11357800, 12345670, 43827160}));
  // The total is the sum of the six level sums.
  EXPECT_EQ(good.total, 114232630);

  const struct {
    const char* name;
    std::string bets;
    std::string perBet;
  } faults[] = {
      {"no bet count", "", "10"},
      {"no prize per bet", "10", ""},
      {"letters in the count", "1x", "10"},
      {"letters in the prize", "10", "x1"},
      {"badly grouped count", "1,00", "10"},
      {"negative prize", "10", "-1"},
  };
  for (int level = 0; level < 6; ++level)
    for (const auto& f : faults) {
      testing::PrizePageValues v;
      v.levels[level] = {f.bets, f.perBet};
      PrizeData d;
      // Each fault at any one of the six levels refuses the whole page; no level is skipped or
      // read as zero.
      EXPECT_EQ(parse(testing::PrizePage(v), d), PrizePage::Unrecognised)
          << "level " << level + 1 << ": " << f.name;
    }
  // A level whose name is missing: the level before it has no end and the level itself no start.
  const char* const names[6] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};
  for (const char* name : names) {
    std::string page = testing::PrizePage();
    // The search starts at the table, so an earlier mention of the level name on the page is not
    // the one replaced.
    const std::size_t at = page.find(name, page.find("<table"));
    ASSERT_NE(at, std::string::npos) << name;
    page.replace(at, std::string(name).size(), "奖");
    PrizeData d;
    EXPECT_EQ(parse(page, d), PrizePage::Unrecognised) << "without " << name;
  }
  // Each level read from its own row: a changed level changes that level only.
  for (int level = 0; level < 6; ++level) {
    testing::PrizePageValues v;
    v.levels[level] = {"7", "3"};
    PrizeData d;
    ASSERT_EQ(parse(testing::PrizePage(v), d), PrizePage::Ok) << level;
    for (int other = 0; other < 6; ++other) {
      EXPECT_EQ(d.bets[other], other == level ? 7 : good.bets[other]) << level << " " << other;
      EXPECT_EQ(d.perBet[other], other == level ? 3 : good.perBet[other]) << level << " " << other;
      EXPECT_EQ(d.levelSum[other], other == level ? 21 : good.levelSum[other]) << level << " " << other;
    }
    // Only that level's sum changes, to 7 × 3 = 21, and the total moves by the same difference.
    EXPECT_EQ(d.total, good.total - good.levelSum[level] + 21) << level;
  }
}

// One level's markers broken among good levels, at every level: a cell that lost its closing tag is
// still read; a misspelt or missing marker, or cells out of order, refuse the page. A page that is read
// gives every level its own figures.
TEST(ParsePrizePage, OneLevelWithBrokenMarkersAmongGoodOnes) {
  auto parse = [](const std::string& page, PrizeData& d) { return ParsePrizePage(RemoveBlanks(page), d); };
  PrizeData good;
  ASSERT_EQ(parse(testing::PrizePage(), good), PrizePage::Ok);
  // Levels 1 to 5 use this cell marker; the sixth level's row uses lastCell, which differs only in
  // its bottom border.
  const std::string cell = "<td style=\"border-style:solid;border-width:1px 0px 0px 1px;\">";
  const std::string lastCell = "<td style=\"border-style:solid;border-width:1px 0px 1px 1px;\">";
  const char* const names[6] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};
  struct Breakage {
    const char* name;
    // Rewrites the row of one level: its name, its own cell marker and its two values as the page writes
    // them.
    std::function<std::string(std::string row, const std::string& name, const std::string& marker,
                              const testing::PrizeLevel& values)>
        rewrite;
    PrizePage result;
  };
  auto replaced = [](std::string row, const std::string& from, const std::string& to) {
    const std::size_t at = row.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) row.replace(at, from.size(), to);
    return row;
  };
  // Unclosed cells are still read. A misspelt, doubled or missing unit mark, a changed cell
  // marker, or cells out of order refuse the page.
  const Breakage breakages[] = {
      {"name cell not closed",
       [&](std::string row, auto& name, auto&, auto&) { return replaced(row, name + "</td>", name); },
       PrizePage::Ok},
      {"count cell not closed",
       [&](std::string row, auto&, auto&, auto& v) {
         return replaced(row, v.bets + " 注</td>", v.bets + " 注");
       },
       PrizePage::Ok},
      {"prize cell not closed",
       [&](std::string row, auto&, auto&, auto& v) {
         return replaced(row, v.perBet + " 元/注</td>", v.perBet + " 元/注");
       },
       PrizePage::Ok},
      {"count mark misspelt",
       [&](std::string row, auto&, auto&, auto& v) { return replaced(row, v.bets + " 注", v.bets + " 住"); },
       PrizePage::Unrecognised},
      {"count mark doubled",
       [&](std::string row, auto&, auto&, auto& v) {
         return replaced(row, v.bets + " 注", v.bets + " 注注");
       },
       PrizePage::Unrecognised},
      {"count mark missing",
       [&](std::string row, auto&, auto&, auto& v) { return replaced(row, v.bets + " 注", v.bets); },
       PrizePage::Unrecognised},
      {"prize mark misspelt",
       [&](std::string row, auto&, auto&, auto& v) {
         return replaced(row, v.perBet + " 元/注", v.perBet + " 元/住");
       },
       PrizePage::Unrecognised},
      {"a word inside the prize mark",
       [&](std::string row, auto&, auto&, auto& v) {
         return replaced(row, v.perBet + " 元/注", v.perBet + " 元/每注");
       },
       PrizePage::Unrecognised},
      {"count cell marker misspelt",
       [&](std::string row, auto&, auto& marker, auto& v) {
         return replaced(row, marker + v.bets, "<td style=\"border-width:1px;\">" + v.bets);
       },
       PrizePage::Unrecognised},
      {"prize cell marker misspelt",
       [&](std::string row, auto&, auto& marker, auto& v) {
         return replaced(row, marker + v.perBet, "<td style=\"border-width:1px\">" + v.perBet);
       },
       PrizePage::Unrecognised},
      {"conditions cell without its marker",
       [&](std::string row, auto& name, auto& marker, auto&) {
         const std::size_t at = row.find(marker, row.find(name));
         EXPECT_NE(at, std::string::npos);
         if (at != std::string::npos) row.replace(at, marker.size(), "<td>");
         return row;
       },
       PrizePage::Unrecognised},
      {"count and prize cells swapped",
       [&](std::string row, auto&, auto& marker, auto& v) {
         const std::string count = marker + v.bets + " 注</td>", prize = marker + v.perBet + " 元/注</td>";
         return replaced(row, count + prize, prize + count);
       },
       PrizePage::Unrecognised},
      {"name cell after the count",
       [&](std::string row, auto& name, auto& marker, auto& v) {
         const std::string nameCell = marker + name + "</td>", count = marker + v.bets + " 注</td>";
         row = replaced(row, nameCell, "");
         return replaced(row, count, count + nameCell);
       },
       PrizePage::Unrecognised},
      {"the other rows' cell marker",
       [&](std::string row, auto&, auto& marker, auto&) {
         // The row is given the marker of the other rows: a first-to-fifth level gets lastCell,
         // the sixth level gets cell.
         return ReplaceAll(row, marker, marker == cell ? lastCell : cell);
       },
       PrizePage::Unrecognised},
  };
  const testing::PrizePageValues values;
  for (int level = 0; level < 6; ++level)
    for (const auto& b : breakages) {
      SCOPED_TRACE(std::string(names[level]) + ": " + b.name);
      std::string page = testing::PrizePage(values);
      // The level's row: from its "<tr" to its "</tr>".
      const std::size_t name = page.find(names[level], page.find("<table"));
      ASSERT_NE(name, std::string::npos);
      // The row runs from the last "<tr" before the level name to the next "</tr>" after it.
      const std::size_t from = page.rfind("<tr", name), to = page.find("</tr>", name);
      ASSERT_NE(from, std::string::npos);
      ASSERT_NE(to, std::string::npos);
      const std::string row = page.substr(from, to - from);
      const std::string broken = b.rewrite(row, names[level], level < 5 ? cell : lastCell,
                                           values.levels[static_cast<std::size_t>(level)]);
      // A rewrite that failed to change the row would test nothing, so the case stops here.
      ASSERT_NE(broken, row);
      page.replace(from, row.size(), broken);
      PrizeData d;
      ASSERT_EQ(parse(page, d), b.result);
      // When a broken row is still read, every figure must equal those of the untouched page.
      if (b.result != PrizePage::Ok) continue;
      EXPECT_EQ(d.bets, good.bets);
      EXPECT_EQ(d.perBet, good.perBet);
      EXPECT_EQ(d.levelSum, good.levelSum);
      EXPECT_EQ(d.total, good.total);
    }
}

// Each level's product fits, their sum does not: the page is refused, not wrapped.
TEST(ParsePrizePage, TotalBeyondTheRangeIsRefused) {
  testing::PrizePageValues v;
  for (int level = 0; level < 4; ++level)
    v.levels[static_cast<std::size_t>(level)] = {"3,000,000,000", "1,000,000,000"};
  PrizeData d;
  EXPECT_EQ(ParsePrizePage(RemoveBlanks(testing::PrizePage(v)), d), PrizePage::Unrecognised);
  // Three of them fit: 9 × 10^18 and the small rest.
  v.levels[3] = {"1", "1"};
  ASSERT_EQ(ParsePrizePage(RemoveBlanks(testing::PrizePage(v)), d), PrizePage::Ok);
  // 9 × 10^18 plus 1 and the default levels 5 and 6 stays below the long long maximum of about
  // 9.22 × 10^18.
  EXPECT_EQ(d.total, 9000000000000000000LL + 1 + 12345670 + 43827160);
}

}  // namespace
}  // namespace ssq
