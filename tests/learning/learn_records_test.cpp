/*
 * Tests the banker-settings save and the learn-record list and restore against a temporary
 * database, with a desktop that records each message box. A settings save checks the periods text,
 * shows exactly one box whether it passes or not, and stores only when it passes. The record list
 * puts the newest record first under a header row, and a restore writes the periods and the three
 * best sets together or not at all.
 */
#include "learning/learn_records.h"

#include <gtest/gtest.h>

#include "banker_fixture.h"
#include "data/banker_settings.h"
#include "platform/text/vb.h"

namespace ssq {
namespace {

using namespace testing;

TEST(SaveBankerSettings, ChecksThenStores) {
  TempDatabase db;
  RecordingDesktop d;
  struct Case {
    const char* text;
    bool ok;
    const char* message;
  };
  // Periods must lie within 5..100 and parse as a number. Surrounding spaces are accepted: " 5 "
  // stores 5. An empty text counts as not a number.
  const Case cases[] = {{"4", false, "期数不能小于5期！"},
                        {"101", false, "期数不能超过100期！"},
                        {"1000", false, "期数不能超过100期！"},
                        {"abc", false, "必须为数字！"},
                        {"", false, "必须为数字！"},
                        {" 5 ", true, "您改更了学习参数，请立即重新学习！"},
                        {"100", true, "您改更了学习参数，请立即重新学习！"}};
  for (const auto& c : cases) {
    d.clear();
    EXPECT_EQ(SaveBankerSettings(c.text, 3), c.ok) << c.text;
    ASSERT_EQ(d.boxes.size(), 1u) << c.text;
    EXPECT_EQ(d.boxes[0].text, c.message);
    if (c.ok) {
      // Compared against Val of the same text, so " 5 " must store 5.
      EXPECT_EQ(GetLearnPeriods(), static_cast<int>(Val(c.text)));
    }
  }
  // The count of 3 from the last accepted case is still stored.
  EXPECT_EQ(GetBankerCount(), 3);
  SaveBankerSettings("7.9", 2);
  // Val("7.9") gives 7.9, and the stored value is 7, so the fraction is dropped rather than
  // rounded.
  EXPECT_EQ(GetLearnPeriods(), 7) << "the whole part is stored";
  EXPECT_EQ(GetBankerCount(), 2);
}

TEST(LearnRecords, ListNewestFirstAndRestoreAllOrNothing) {
  TempDatabase db;
  RecordingDesktop d;
  Grid g;
  std::vector<long long> ids;
  // With an empty table the call still succeeds and lays out the header row.
  ASSERT_TRUE(LoadLearnRecords(g, ids));
  EXPECT_EQ(g.rows(), 1) << "header only";
  EXPECT_EQ(g.textMatrix(0, 2), "第一组命中");

  db.exec(
      "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) values"
      "('2026-01-01 10:00:00',30,'1,2','3,4','5,6',60,50,40),"
      "('2026-02-01 10:00:00',45,'7,8','9,10','11,12',70,65,61.5);"
      "insert into trate(gs,rate) values('0,1',99)");
  ASSERT_TRUE(LoadLearnRecords(g, ids));
  ASSERT_EQ(g.rows(), 3);
  // Row 1 is the February record, because later dates come first.
  EXPECT_EQ(g.textMatrix(1, 0), "2026-02-01 10:00:00");
  EXPECT_EQ(g.textMatrix(1, 1), "45");
  EXPECT_EQ(g.textMatrix(1, 4), "61.5");
  EXPECT_EQ(g.colWidth(0), 1800);
  EXPECT_EQ(g.colWidth(1), 1200);

  // ids follows the grid's row order, so ids[1] is the older January record with 30 periods.
  ASSERT_TRUE(RestoreLearnRecord(ids[1]));
  EXPECT_EQ(GetLearnPeriods(), 30);
  // The restore replaced the seeded '0,1' row with the record's three sets and their hit rates.
  EXPECT_EQ(TrateRows(), (std::vector<TrateRow>{{"1,2", 60}, {"3,4", 50}, {"5,6", 40}}));
  EXPECT_TRUE(d.boxes.empty());

  // A failing write leaves both the periods and the sets as they were.
  db.exec("create trigger no_insert before insert on trate begin select raise(abort, 'locked'); end;");
  EXPECT_FALSE(RestoreLearnRecord(ids[0]));
  EXPECT_EQ(GetLearnPeriods(), 30);
  EXPECT_EQ(TrateRows().size(), 3u);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("locked"), std::string::npos);
}

}  // namespace
}  // namespace ssq
