/*
 * Tests how issue numbers are found, stepped and shown, against a temporary database that each
 * test fills with draws. Draws go into table cphm, either one at a time with their weekday or in
 * bulk from generated series. NextIssue and GetNextDrawNumbers read those rows, and
 * FillIssueCombos fills two list models using the range kept in table vqs. A RecordingDesktop in
 * scope records message boxes, so a test can require that none, or exactly one, was shown.
 */
#include "common/issue_lists.h"

#include <gtest/gtest.h>

#include "common/calendar.h"
#include "data/database.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// Inserts one draw row through a bound-parameter statement and expects exactly one changed row; a
// failure ends only this helper, with the error text in the test log.
void addDraw(int kjqh, const std::string& date, int week, const std::string& kjhm = "01,02,03,04,05,06") {
  std::string err;
  ASSERT_EQ(
      ExecuteSql("insert into cphm(kjqh,kjhm,kjDate,kjWeek) values(?,?,?,?)", err, {kjqh, kjhm, date, week}),
      1)
      << err;
}

TEST(NextIssue, UsesRealGapsBetweenDraws) {
  TempDatabase db;
  RecordingDesktop d;
  struct Case {
    int issue;
    const char* date;
    long long next;
  };
  const Case cases[] = {
      // The last 32-bit issue still has a next one: in the year, or the next year's first.
      {2147483646, "2020-08-27", 2147483647}, {2147483647, "2015-12-31", 2147484001},
      {2012153, "2012-12-30", 2013001},  // Sunday: the next draw is Tuesday 1 January
      {2014152, "2014-12-30", 2015001},  // Tuesday: Thursday 1 January
      {2015152, "2015-12-29", 2015153},  // Tuesday: Thursday 31 December, same year
      {2015153, "2015-12-31", 2016001},  // Thursday
      {2020100, "2020-08-27", 2020101},  // Thursday in the year
      {2021001, "2021-01-03", 2021002},  // Sunday
      {2009154, "2009-12-29", 2009155},  // Tuesday: Thursday 31 December
  };
  for (const auto& c : cases) {
    CivilDate date;
    ASSERT_TRUE(ParseDate(c.date, date));
    // The weekday is computed from the date, so the stored kjWeek always agrees with it whatever
    // the case table says.
    addDraw(c.issue, c.date, Weekday(date));
    EXPECT_EQ(NextIssue(c.issue), c.next) << c.issue << " " << c.date;
  }
  EXPECT_TRUE(d.boxes.empty());
}

TEST(NextIssue, GeneratedDrawsAgreeWithTheirSuccessor) {
  TempDatabase db;
  auto draws = testing::GenerateDraws(1600);
  testing::InsertDraws(draws);
  // Every consecutive pair of the 1600 generated draws is compared; the bound i + 1 < size leaves
  // out the last draw, which has no successor.
  for (std::size_t i = 0; i + 1 < draws.size(); ++i) ASSERT_EQ(NextIssue(draws[i].kjqh), draws[i + 1].kjqh);
}

TEST(GetNextDrawNumbers, StoredAndNotYetDrawn) {
  TempDatabase db;
  auto draws = testing::GenerateDraws(5);
  testing::InsertDraws(draws);
  std::string text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(draws[2].kjqh, text), draws[3].kjqh);
  EXPECT_EQ(text, draws[3].kjhm());
  // draws[4] is the newest stored row, so the next issue is one more and the text is overwritten
  // with the not-yet-drawn marker.
  EXPECT_EQ(GetNextDrawNumbers(draws[4].kjqh, text), draws[4].kjqh + 1);
  EXPECT_EQ(text, "未开奖");
  // Past the 32-bit range nothing is stored.
  text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(2147483647, text), 2147483648LL);
  EXPECT_EQ(text, "未开奖");
  // A draw stored at the last 32-bit issue is read as the next of the one before it; the issue after
  // it, in the year or the next year's first, is never drawn, though a draw is stored 2^32 below each.
  auto at = [&](long long kjqh, const char* date, std::size_t from) {
    testing::Draw d = draws[from];
    // The cast keeps issue values inside int, so the two values past that range are stored 2^32
    // lower, at -2147483648 and -2147483295.
    d.kjqh = static_cast<int>(kjqh);
    d.date = date;
    return d;
  };
  testing::InsertDraws({at(2147483646, "2020-08-25", 0), at(2147483647, "2020-08-27", 1),
                        at(2147483648LL - 4294967296LL, "2020-08-30", 2),
                        at(2147484001LL - 4294967296LL, "2021-01-03", 3)});
  text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(2147483646, text), 2147483647LL);
  EXPECT_EQ(text, draws[1].kjhm());
  text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(2147483647, text), 2147483648LL);
  EXPECT_EQ(text, "未开奖");
  // Dating the last 32-bit issue to a year's final Thursday makes its successor the next year's
  // first: year part 2147483 plus one, times 1000, plus 1 gives 2147484001.
  db.exec("update cphm set kjdate='2015-12-31' where kjqh=2147483647");
  text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(2147483647, text), 2147484001LL);
  EXPECT_EQ(text, "未开奖");
  // A next draw whose numbers cannot be read is never judged against: 0, with the draw named.
  RecordingDesktop d;
  // Setting one red column of the following draw to 34 makes its numbers unreadable; the call then
  // returns 0, leaves text untouched and shows one message.
  db.exec("update cphm set a4=34 where kjqh=" + std::to_string(draws[3].kjqh));
  text = "unchanged";
  EXPECT_EQ(GetNextDrawNumbers(draws[2].kjqh, text), 0);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(d.texts(), std::vector<std::string>{"第" + std::to_string(draws[3].kjqh) +
                                                "期开奖号码不是六个红球号码，无法分析！"});
}

TEST(FillIssueCombos, DefaultRangesAndFailures) {
  TempDatabase db;
  RecordingDesktop d;
  ListModel s, e;
  FillIssueCombos(s, e, false);
  EXPECT_EQ(s.count(), 0);
  EXPECT_EQ(s.text(), "");
  auto draws = testing::GenerateDraws(60);
  testing::InsertDraws(draws);
  db.exec("update vqs set xxqs=30 where itype=0");
  FillIssueCombos(s, e, false);
  ASSERT_EQ(e.count(), 60);
  EXPECT_EQ(e.text(), std::to_string(draws[59].kjqh));
  // With xxqs set to 30 the start is draws[30], so draws[30] through draws[59] make the 30-issue
  // range.
  EXPECT_EQ(s.text(), std::to_string(draws[30].kjqh)) << "30 draws in the default range";
  FillIssueCombos(s, e, true);
  EXPECT_EQ(s.text(), std::to_string(draws[10].kjqh));
  db.exec("update vqs set xxqs=100 where itype=0");
  FillIssueCombos(s, e, false);
  // A range of 100 is longer than the 60 stored issues, so no start can be chosen.
  EXPECT_EQ(s.text(), "") << "fewer issues than the start position";
  ListModel one;
  FillIssueCombo(one);
  EXPECT_EQ(one.count(), 60);
  EXPECT_EQ(one.text(), e.item(0));

  db.exec("drop table cphm");
  FillIssueCombos(s, e, true);
  // Dropping the table makes the query fail; the end list keeps its 60 items and a single box
  // naming the table is shown.
  EXPECT_EQ(e.count(), 60) << "a failed query leaves the lists";
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_NE(d.boxes[0].text.find("cphm"), std::string::npos);
}

TEST(ParseStoredIssue, OnlyStoredWholeNumbers) {
  TempDatabase db;
  auto draws = testing::GenerateDraws(3);
  testing::InsertDraws(draws);
  int issue = 0;
  // Surrounding blanks are accepted; each bad input fails, whether it is absent from the stored
  // draws or not a whole number.
  EXPECT_TRUE(ParseStoredIssue(" 2003002 ", issue));
  EXPECT_EQ(issue, 2003002);
  for (const char* bad : {"2003009", "2003002 or 1=1", "", "20030.2", "abc"})
    EXPECT_FALSE(ParseStoredIssue(bad, issue)) << bad;
}

TEST(StartIssueFor, CountsDownTheNewestFirstList) {
  ListModel list;
  for (const char* i : {"2003013", "2003012", "2003011", "2003010"}) list.addItem(i);
  // The list runs newest first, so counting 2 issues from 2003012 at index 1 lands on index 1 + 2
  // - 1 = 2, which is 2003011.
  EXPECT_EQ(StartIssueFor(list, "2003012", 2), "2003011");
  EXPECT_EQ(StartIssueFor(list, "2003013", 1), "2003013");
  EXPECT_EQ(StartIssueFor(list, "2003012", 60), "2003010") << "the oldest when the list is short";
  EXPECT_EQ(StartIssueFor(list, "2003012", 0), "2003012");
  EXPECT_EQ(StartIssueFor(list, "2003099", 2), "");
}

TEST(ShortIssue, DropsTheCentury) {
  EXPECT_EQ(ShortIssue("2003012"), "03012");
  EXPECT_EQ(ShortIssue(2003012), "03012");
  EXPECT_EQ(ShortIssue("20"), "") << "nothing left of a text too short";
}

}  // namespace
}  // namespace ssq
