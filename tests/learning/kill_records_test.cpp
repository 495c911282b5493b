/*
 * Covers the list of stored kill learning records and restoring one of them. LoadKillRecords fills
 * a Grid from tSrecord rows of type 1, and KillRecordIdAt maps a listed grid row back to its
 * record id. RestoreKillRecord writes a record's set and settings back as the current kill set and
 * settings row, and a refusal shows one message on the RecordingDesktop.
 */
#include "learning/kill_records.h"

#include <gtest/gtest.h>

#include "kill_recommendation_fixture.h"
#include "learning/kill_settings.h"

namespace ssq {
namespace {

using namespace testing;

// Inserts one learning record, where tDsGs is the kill index, tRcGs the allowed wrong kills and
// tType 1 marks a kill record. An ASSERT in a void helper ends only this call, not the test.
void addRecord(int endIssue, int periods, int index, int rc, double rate, const std::string& set,
               int type = 1) {
  std::string err;
  ASSERT_EQ(
      ExecuteSql("insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values(?,?,?,?,?,?,?)",
                 err, {endIssue, periods, index, rc, rate, set, type}),
      1)
      << err;
}

// 252 kill records plus one of type 0 give a header and the 250 newest kill records, newest first.
// Column 0 shows the record id, so row 1 is 252 and row 250 is 3. The kill count column comes from
// the index: 7 gives 9999, and 251 % 4 = 3 gives 24.
TEST(LoadKillRecords, ListsTheNewest250KillRecords) {
  TempDatabase db;
  RecordingDesktop d;
  for (int i = 1; i <= 252; ++i) addRecord(2003000 + i, 5, i == 252 ? 7 : i % 4, 1, 93.33, "0,1");
  addRecord(2004001, 5, 0, 0, 50, "3", 0);  // not a kill record
  Grid g;
  ASSERT_TRUE(LoadKillRecords(g));
  EXPECT_TRUE(d.boxes.empty());
  ASSERT_EQ(g.rows(), 251);
  ASSERT_EQ(g.cols(), 7);
  EXPECT_EQ(g.fixedCols(), 2);
  EXPECT_EQ(g.fixedRows(), 1);
  const char* headers[] = {"序号", "学习日期", "终止期数", "杀码个数", "学习期数", "容错个数", "杀对概率"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(g.textMatrix(0, c), headers[c]);
  EXPECT_EQ(g.colWidth(1), 1800) << "a date and time of 19 characters needs more than 1500";
  EXPECT_EQ(g.colWidth(6), 1000);
  EXPECT_EQ(g.textMatrix(1, 0), "252");
  EXPECT_EQ(g.textMatrix(1, 2), "2003252");
  EXPECT_EQ(g.textMatrix(1, 3), "9999");
  EXPECT_EQ(g.textMatrix(2, 3), "24");
  EXPECT_EQ(g.textMatrix(1, 4), "5");
  EXPECT_EQ(g.textMatrix(1, 5), "1");
  EXPECT_EQ(g.textMatrix(1, 6), "93.33");
  EXPECT_EQ(g.textMatrix(1, 1).size(), 19u) << "yyyy-mm-dd hh:mm:ss from the default";
  EXPECT_EQ(g.textMatrix(250, 0), "3");
}

// With no records the grid is cleared to zero rows, even from five, and one message is shown.
TEST(LoadKillRecords, NoRecordsLeavesAnEmptyGrid) {
  TempDatabase db;
  RecordingDesktop d;
  Grid g;
  g.setRows(5);
  EXPECT_FALSE(LoadKillRecords(g));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"还没有学习记录！"});
  EXPECT_EQ(g.rows(), 0);
}

// The record's rate, 93.33, is stored both as the set's rate and as the new required rate. The
// existing set row is replaced rather than added to, so one row remains.
TEST(RestoreKillRecord, WritesSetAndSettingsTogether) {
  TempDatabase db;
  RecordingDesktop d;
  addRecord(2003050, 8, 1, 2, 93.33, "3,17");
  SetKillSet(db, "5", 70);
  SetKillSettings(db, 10, 0, 0, 90);
  KillRecordReplay replay;
  ASSERT_TRUE(RestoreKillRecord(1, replay));
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(replay.endIssue, 2003050);
  EXPECT_EQ(replay.periods, 8);
  EXPECT_EQ(QueryValue("select dsgs||'|'||dsrate||'|'||count(*) from tDs where dstype=1").toString(),
            "3,17|93.33|1");
  KillLearnSettings s;
  ASSERT_TRUE(ReadKillLearnSettings(s));
  EXPECT_EQ(s.periods, 8);
  EXPECT_EQ(s.killIndex, 1);
  EXPECT_EQ(s.allowedErrors, 2);
  EXPECT_DOUBLE_EQ(s.rate, 93.33) << "the achieved rate becomes the required rate";
}

// Dropping vqs makes the settings write fail after record 2 is found. The tDs set still reads
// 3,17, so the set and the settings succeed or fail together.
TEST(RestoreKillRecord, AddsMissingRowsAndRollsBackAFailedWrite) {
  TempDatabase db;
  RecordingDesktop d;
  addRecord(2003050, 8, 1, 2, 93.33, "3,17");
  KillRecordReplay replay;
  ASSERT_TRUE(RestoreKillRecord(1, replay)) << "no tDs row and no itype 1 row yet";
  EXPECT_EQ(QueryValue("select dsgs from tDs where dstype=1").toString(), "3,17");
  EXPECT_EQ(QueryValue("select xxqs from vqs where itype=1").toInt(), 8);

  EXPECT_FALSE(RestoreKillRecord(99, replay));
  EXPECT_EQ(d.texts(), std::vector<std::string>{"无数据！"});

  addRecord(2003060, 9, 0, 0, 80, "4");
  db.exec("drop table vqs");
  d.clear();
  EXPECT_FALSE(RestoreKillRecord(2, replay));
  EXPECT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(QueryValue("select dsgs from tDs where dstype=1").toString(), "3,17")
      << "the set stays as it was";
}

// Only grid rows that list a record map to an id. Row 0 (the header), row 2 (past the single
// record) and a negative row all return false.
TEST(KillRecordIdAt, OnlyListedRows) {
  TempDatabase db;
  RecordingDesktop d;
  addRecord(2003050, 8, 1, 2, 93.33, "3,17");
  Grid g;
  ASSERT_TRUE(LoadKillRecords(g));
  long long id = 0;
  EXPECT_FALSE(KillRecordIdAt(g, 0, id));
  EXPECT_FALSE(KillRecordIdAt(g, 2, id));
  EXPECT_FALSE(KillRecordIdAt(g, -1, id));
  ASSERT_TRUE(KillRecordIdAt(g, 1, id));
  EXPECT_EQ(id, 1);
}

}  // namespace
}  // namespace ssq
