/*
 * Tests RecommendBankers, which lists each draw from a start to an end issue with the bankers its
 * learned sets pick from the four draws before it. It marks the drawn bankers, counts hits per
 * group and rates each set by its share of hit draws. It then gives the bankers for the issue
 * after the end. The tests also cover the order of its refusals and the status text from
 * LearningModeText, using helpers that turn banker cells and lists into short strings.
 */
#include "learning/banker_recommendation.h"

#include <gtest/gtest.h>

#include "banker_fixture.h"
#include "data/database.h"

namespace ssq {
namespace {

using namespace testing;

// Bankers of a group as "05 12*" (* = drawn).
std::string cells(const BankerGroupCells& g) {
  std::string s;
  // Numbers are joined with single spaces, and each drawn one is followed by *.
  for (const auto& c : g.bankers) s += (s.empty() ? "" : " ") + c.number + (c.drawn ? "*" : "");
  return s;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The hand-made draws with a jackpot row each, k = 2 and three learned sets.
void loadHandFixture(TempDatabase& db) {
  LoadDraws(db, HandDraws());
  SetBankerSettings(5, 2);
  // The sets are inserted out of rate order; the recommendation ranks them 0,23, then 0,6, then
  // 6,23.
  db.exec("insert into trate(gs,rate) values('6,23',40),('0,23',100),('0,6',80)");
}

TEST(RecommendBankers, MarksDrawnBankersAndCountsHitDraws) {
  TempDatabase db;
  RecordingDesktop desk;
  loadHandFixture(db);
  // A jackpot of 300000000 is not flagged as big but 300000001 is, so only 2003008 counts as a big
  // jackpot.
  db.exec(
      "update cpjc set xqjc=300000000 where kjqh=2003007; update cpjc set xqjc=300000001 where kjqh=2003008");
  auto r = RecommendBankers("2003006", "2003010");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(desk.boxes.empty());
  EXPECT_EQ(r.statusText,
            "当前模式: 学习的期数是5期,学习的胆码是2个   胆码推荐需要奖池信息更新之后才能推荐！");
  EXPECT_EQ(r.caption, "分析结果  共5期数据,概率降低请重新学习");
  EXPECT_EQ(r.bankerCount, 2);
  EXPECT_EQ(r.sets, (std::array<std::string, 3>{"0,23", "0,6", "6,23"}));

  struct Row {
    const char* issueText;
    const char* drawText;
    bool big;
    const char* g1;
    const char* g2;
    const char* g3;
    int h1, h2, h3;
  };
  // For 2003006 (D4) the pool is D5 to D8: position 0 holds 19, position 6 holds 13 and position
  // 23 holds 6, which D4 contains.
  const Row rows[] = {
      {"03006", "05,06,27,28,29,30", false, "19 06*", "19 13", "13 06*", 1, 0, 1},
      {"03007", "01,02,03,11,12,19", false, "05 12*", "05 19*", "19* 12*", 1, 1, 2},
      {"03008", "07,08,09,10,01,17", true, "01* 18", "01* 05", "05 18", 1, 1, 0},
      {"03009", "13,14,15,16,07,23", false, "07* 24", "07* 01", "01 24", 1, 1, 0},
      {"03010", "13,20,21,22,29,31", false, "13* 30", "13* 07", "07 30", 1, 1, 0},
  };
  ASSERT_EQ(r.draws.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].issueText);
    const auto& d = r.draws[i];
    EXPECT_EQ(d.issue, 2003006 + static_cast<int>(i));
    EXPECT_EQ(d.issueText, rows[i].issueText);
    EXPECT_EQ(d.drawText, rows[i].drawText);
    EXPECT_EQ(d.bigJackpot, rows[i].big);
    EXPECT_EQ(cells(d.groups[0]), rows[i].g1);
    EXPECT_EQ(cells(d.groups[1]), rows[i].g2);
    EXPECT_EQ(cells(d.groups[2]), rows[i].g3);
    EXPECT_EQ(d.groups[0].hits, rows[i].h1);
    EXPECT_EQ(d.groups[1].hits, rows[i].h2);
    EXPECT_EQ(d.groups[2].hits, rows[i].h3);
  }
  // The next draw's pool: D0, D1, D2, D3.
  EXPECT_EQ(r.nextIssue, 2003011);
  EXPECT_EQ(r.nextLabel, "2003011期推荐胆码");
  // In that pool position 0 is D0's 13, position 6 is D1's 13 and position 23 is D3's 19.
  EXPECT_EQ(joined(r.nextBankers[0]), "13 19");
  EXPECT_EQ(joined(r.nextBankers[1]), "13 13");
  EXPECT_EQ(joined(r.nextBankers[2]), "13 19");
  // Set 0,23 hits all five draws, 0,6 misses only 2003006, and 6,23 hits only 2003006 and 2003007.
  EXPECT_EQ(r.hitDraws, (std::array<int, 3>{5, 4, 2}));
  EXPECT_EQ(r.rates, (std::array<std::string, 3>{"100", "80", "40"}));
}

TEST(RecommendBankers, ShortRangesTakeTheirPoolsFromTheDrawsBefore) {
  TempDatabase db;
  RecordingDesktop desk;
  loadHandFixture(db);
  // One draw: its pool is B1 to B4, the next pool that draw followed by B1 to B3.
  auto one = RecommendBankers("2003008", "2003008");
  ASSERT_TRUE(one.ok);
  ASSERT_EQ(one.draws.size(), 1u);
  EXPECT_EQ(cells(one.draws[0].groups[0]), "01* 18");
  EXPECT_EQ(one.nextLabel, "2003009期推荐胆码");
  EXPECT_EQ(joined(one.nextBankers[0]), "07 24");
  EXPECT_EQ(joined(one.nextBankers[1]), "07 01");
  // For that one draw, sets 0,23 and 0,6 hit, while 6,23 picks 05 and 18 and misses.
  EXPECT_EQ(one.rates, (std::array<std::string, 3>{"100", "100", "0"}));
  // Three draws, two of them hit: 66.67.
  auto three = RecommendBankers("2003006", "2003008");
  ASSERT_TRUE(three.ok);
  // Set 0,6 hits 2003007 and 2003008, and 6,23 hits 2003006 and 2003007: each is 2 / 3 = 66.67.
  EXPECT_EQ(three.rates, (std::array<std::string, 3>{"100", "66.67", "66.67"}));
  EXPECT_EQ(joined(three.nextBankers[0]), "07 24");
}

TEST(RecommendBankers, NumberAtTwoPositionsCountsTwiceInOneHitDraw) {
  TempDatabase db;
  RecordingDesktop desk;
  auto draws = GenerateDraws(7);
  // Every draw is 1 to 6, so positions 0 and 6 of any pool both hold 1.
  for (auto& d : draws) d.reds = {1, 2, 3, 4, 5, 6};
  LoadDraws(db, draws);
  SetBankerSettings(5, 2);
  db.exec("insert into trate(gs,rate) values('0,6',100),('1,2',100),('7,14',100)");
  auto r = RecommendBankers("2003006", "2003007");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(cells(r.draws[0].groups[0]), "01* 01*");
  EXPECT_EQ(r.draws[0].groups[0].hits, 2);
  // Both cells count toward the group's hits, but the rate of 100 shows that each draw counts once
  // however many of its bankers hit.
  EXPECT_EQ(r.hitDraws[0], 2);
  EXPECT_EQ(r.rates[0], "100");
}

// Each check stops the run with its message; fixing them one by one shows them in their order.
TEST(RecommendBankers, ChecksComeInTheirOrder) {
  TempDatabase db;
  RecordingDesktop desk;
  LoadDraws(db, HandDraws());
  // Three bankers are set, while the learned sets hold two.
  SetBankerSettings(5, 3);
  // Without a jackpot row for the newest draw, the jackpot check refuses.
  db.exec("delete from cpjc where kjqh=2003010");
  db.exec("insert into trate(gs,rate) values('0,23',100),('0,6',80)");

  struct Step {
    const char* start;
    const char* end;
    const char* fixAfter;  // SQL run after the step
    const char* message;
  };
  const Step steps[] = {
      {"2003010", "2003006", "", "结束期号不能小于起始期号！"},
      {"2003005", "2003012", "insert into cpjc(kjqh,xqjc) values(2003010,0)",
       "奖池信息未更新，不能推荐，请先更新奖池信息！"},
      {"2003005", "2003012", "", "数据不足"},  // the end issue is not stored
      {"2003005", "2003010", "", "数据不足"},  // only four draws before the start
      {"2003006", "2003010", "insert into trate(gs,rate) values('6,23',40)", "数据不足，请重新学习！"},
      {"2003006", "2003010", "update vqs set dmgs=2 where itype=0",
       "你更改了学习参数为3胆之后还未重新学习,更改之前是推荐2胆,请立即重新学习！"},
  };
  // The SQL run after each step lets the next check be reached, and the status text is filled even
  // when a check stops the run.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.message);
    desk.clear();
    auto r = RecommendBankers(s.start, s.end);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{s.message});
    EXPECT_NE(r.statusText.find("学习的期数是5期"), std::string::npos) << "written even when a check stops";
    EXPECT_TRUE(r.draws.empty());
    if (*s.fixAfter) db.exec(s.fixAfter);
  }
  desk.clear();
  // Once every step's SQL has run, the recommendation succeeds without a message.
  EXPECT_TRUE(RecommendBankers("2003006", "2003010").ok);
  EXPECT_TRUE(desk.boxes.empty());

  // Fewer bankers set than the learned sets hold stops the run as well.
  db.exec("update vqs set dmgs=1 where itype=0");
  auto r = RecommendBankers("2003006", "2003010");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{
                              "你更改了学习参数为1胆之后还未重新学习,更改之前是推荐2胆,请立即重新学习！"});
}

TEST(RecommendBankers, TypedIssuesMustBeStoredIssues) {
  const std::pair<const char*, const char*> ranges[] = {
      {"abc", "2003010"},
      {"", "2003010"},
      {"2003006", ""},
      {"2003006.5", "2003010"},
      {"2003006 or 1=1", "2003010"},
      {"2003006", "2003010) --"},
      {"2002001", "2003010"},  // before the first draw: the range would hold stored draws, the start does not
  };
  for (const auto& [start, end] : ranges) {
    SCOPED_TRACE(std::string(start) + " / " + end);
    TempDatabase db;
    RecordingDesktop desk;
    loadHandFixture(db);
    EXPECT_FALSE(RecommendBankers(start, end).ok);
    EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足"});
  }
}

TEST(RecommendBankers, EmptyTablesGiveTheJackpotMessage) {
  TempDatabase db;
  RecordingDesktop desk;
  // With empty tables, the jackpot check refuses before any issue is checked.
  EXPECT_FALSE(RecommendBankers("", "").ok);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"奖池信息未更新，不能推荐，请先更新奖池信息！"});
}

TEST(RecommendBankers, RangeWithoutJackpotRowsIsRefused) {
  TempDatabase db;
  RecordingDesktop desk;
  loadHandFixture(db);
  // A view that joins only draws with prize data: the range may come back empty.
  db.exec(
      "drop view cphmjc; create view cphmjc as select cphm.*, cpjc.xqjc from cphm "
      "join cpjc on cpjc.kjqh = cphm.kjqh");
  db.exec("delete from cpjc where kjqh between 2003006 and 2003008");
  EXPECT_FALSE(RecommendBankers("2003006", "2003008").ok);
  EXPECT_EQ(desk.texts(), std::vector<std::string>{"数据不足"});
}

TEST(RecommendBankers, ADrawThatIsNotSixRedsStopsTheRun) {
  struct Case {
    const char* damage;
    const char* message;  // empty: the run goes on
  };
  // 2003003 lies in the pool of 2003006 (2003002 to 2003005), so damage to it stops the run.
  const Case cases[] = {
      {"update cphm set kjhm=null where kjqh=2003008", "第2003008期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set kjhm='01,02,03' where kjqh=2003003",
       "第2003003期开奖号码不是六个红球号码，无法分析！"},
      {"update cphm set kjhm='01,02,03' where kjqh=2003001", ""},  // read but not in any pool
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    TempDatabase db;
    RecordingDesktop desk;
    loadHandFixture(db);
    db.exec(c.damage);
    auto r = RecommendBankers("2003006", "2003010");
    EXPECT_EQ(r.ok, !*c.message);
    EXPECT_EQ(desk.texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST(LearningModeText, NamesPeriodsAndBankers) {
  EXPECT_EQ(LearningModeText(30, 3),
            "当前模式: 学习的期数是30期,学习的胆码是3个   胆码推荐需要奖池信息更新之后才能推荐！");
}

}  // namespace
}  // namespace ssq
