/*
 * Covers the stored kill learning settings: reading the itype 1 row of vqs into KillLearnSettings,
 * mapping a kill index to its kill count, choosing what the kill-count controls show for a loaded
 * row, and validating and saving typed settings. A failed save shows one message on the
 * RecordingDesktop and leaves the stored row as it was.
 */
#include "learning/kill_settings.h"

#include <gtest/gtest.h>

#include "kill_recommendation_fixture.h"

namespace ssq {
namespace {

using namespace testing;

// Whole-number fields take the floor of a stored real (7.8 -> 7, 1.5 -> 1), while the rate keeps
// its decimals. A missing row returns false with no message.
TEST(ReadKillLearnSettings, MissingRowIsSilentAndRatesKeepDecimals) {
  TempDatabase db;
  RecordingDesktop d;
  db.exec("delete from vqs where itype=1");  // a database made before the row was supplied
  KillLearnSettings s;
  EXPECT_FALSE(ReadKillLearnSettings(s));
  EXPECT_TRUE(d.boxes.empty());
  db.exec("insert into vqs(itype,xxqs,dmgs,rc,setRate) values(1,7.8,2,1.5,93.33)");
  ASSERT_TRUE(ReadKillLearnSettings(s));
  EXPECT_EQ(s.periods, 7);
  EXPECT_EQ(s.killIndex, 2);
  EXPECT_EQ(s.allowedErrors, 1);
  EXPECT_DOUBLE_EQ(s.rate, 93.33);
}

TEST(ReadKillLearnSettings, StoredNumbersBeyondTheIntegerRangeHoldItsEnds) {
  TempDatabase db;
  RecordingDesktop d;
  db.exec("replace into vqs(itype,xxqs,dmgs,rc,setRate) values(1,1e30,'-99999999999',-0.5,90)");
  KillLearnSettings s;
  ASSERT_TRUE(ReadKillLearnSettings(s));
  EXPECT_EQ(s.periods, 2147483647);
  EXPECT_EQ(s.killIndex, -2147483647 - 1);
  EXPECT_EQ(s.allowedErrors, -1) << "the whole part rounds down";
  EXPECT_TRUE(d.boxes.empty());
}

// Indices 0 to 3 give 6 kills per step (6, 12, 18, 24), and any other value gives 9999.
TEST(KillCountFromIndex, MapsZeroToThreeElse9999) {
  const std::pair<int, int> cases[] = {{0, 6}, {1, 12}, {2, 18}, {3, 24}, {4, 9999}, {-1, 9999}};
  for (auto [index, count] : cases) EXPECT_EQ(KillCountFromIndex(index), count) << index;
}

// The loaded row is {periods, killIndex, allowedErrors, rate}, and the item count is always index
// + 2. With no row or another kill index, the defaults apply. With a matching index, a nonzero
// rate is shown and errors are allowed only when the stored count is above 0. For twelve or more
// kills the shown item is the stored count capped at the last item, or the last item when the
// count is 0; six kills always show item 0.
TEST(KillCountChoice, FollowsTheLoadedSettingsOnlyForTheirOwnKillCount) {
  struct Case {
    int index;
    KillLearnSettings loaded;
    int items, shown;
    const char* rate;
    bool allow;
  };
  const Case cases[] = {
      {0, {}, 2, 0, "40", false},                   // no row
      {0, {5, 0, 1, 95}, 2, 0, "95", true},         // kill 6 shows "0" while the box is ticked
      {0, {5, 0, 0, 95}, 2, 0, "95", false},        //
      {0, {5, 1, 1, 95}, 2, 0, "40", false},        // another kill count stored
      {1, {5, 1, 1, 93.33}, 3, 1, "93.33", true},   //
      {1, {5, 1, 0, 93.33}, 3, 2, "93.33", false},  // no wrong kill allowed: clear, last item shown
      {2, {5, 1, 1, 93.33}, 4, 3, "90", true},      // another kill count stored
      {3, {}, 5, 4, "90", true},                    // no row
      {3, {5, 3, 2, 0}, 5, 2, "90", true},          // a stored rate of 0 gives the default
      {1, {5, 1, 2, 93.33}, 3, 2, "93.33", true},   // the last item of the list
      {1, {5, 1, 3, 93.33}, 3, 2, "93.33", true},   // a count beyond the list shows its last item
  };
  for (const auto& c : cases) {
    KillCountView v = KillCountChoice(c.index, c.loaded);
    EXPECT_EQ(v.allowedItems, c.items) << c.index << "/" << c.loaded.killIndex;
    EXPECT_EQ(v.allowedShown, c.shown) << c.index << "/" << c.loaded.killIndex;
    EXPECT_EQ(v.rateText, c.rate) << c.index << "/" << c.loaded.killIndex;
    EXPECT_EQ(v.allowErrors, c.allow) << c.index << "/" << c.loaded.killIndex;
  }
}

// Six kills default to 40 and no wrong kill. More kills default to 90 and preselect the last item,
// which is index + 1.
TEST(KillCountDefaults, SixKillsAllowNoErrorMoreAllowTheMost) {
  KillCountView six = KillCountDefaults(0);
  EXPECT_EQ(six.rateText, "40");
  EXPECT_EQ(six.allowedShown, 0);
  EXPECT_FALSE(six.allowErrors);
  KillCountView twelve = KillCountDefaults(1);
  EXPECT_EQ(twelve.rateText, "90");
  EXPECT_EQ(twelve.allowedShown, 2);
  EXPECT_TRUE(twelve.allowErrors);
  EXPECT_EQ(KillCountDefaults(3).allowedShown, 4);
}

// Reads the stored kill row as periods|index|allowed|rate|row count. Because of count(*), an empty
// table still returns one row, shown as ||||0, and a failed query returns its error text.
std::string storedRow() {
  Recordset rs;
  std::string err;
  if (OpenRecordset("select xxqs,dmgs,rc,setRate,count(*) from vqs where itype=1", err, rs) != 1) return err;
  return rs[0].toString() + "|" + rs[1].toString() + "|" + rs[2].toString() + "|" + rs[3].toString() + "|" +
         rs[4].toString();
}

// A non-numeric periods text is reported before a non-numeric rate. The rate is judged by its
// whole part, so 9.9 fails and 100.5 is saved as 100. Periods are cut to a whole number from 1 to
// 32767. Blanks, full-width digits and the ideographic space are accepted, but a full-width comma
// is not. A failed save leaves the previous row, as the stored column shows.
TEST(SaveKillLearnSettings, ChecksInOrderAndStoresWholeNumbers) {
  TempDatabase db;
  RecordingDesktop d;
  db.exec("delete from vqs where itype=1");  // a database made before the row was supplied: a save adds it
  struct Case {
    const char* periods;
    const char* rate;
    const char* message;  // empty: saved
    const char* stored;
  };
  const Case cases[] = {
      {"abc", "x", "学习期数只能为数字！", "||||0"},
      {"5", "x", "杀对概率只能为数字！", "||||0"},
      {"5", "9", "杀对概率不能大于100%或小于10%！", "||||0"},
      {"5", "9.9", "杀对概率不能大于100%或小于10%！", "||||0"},
      {"5", "101", "杀对概率不能大于100%或小于10%！", "||||0"},
      {"0", "90", "学习期数必须在1到32767之间！", "||||0"},
      {"-3", "90", "学习期数必须在1到32767之间！", "||||0"},
      {" 10 ", "10", "", "10|1|2|10|1"},
      {"7.9", "100", "", "7|1|2|100|1"},
      {"5", "100.5", "", "5|1|2|100|1"},
      {"5", "99.9", "", "5|1|2|99|1"},
      {"1", "90", "", "1|1|2|90|1"},
      {"32767", "90", "", "32767|1|2|90|1"},
      {"32768", "90", "学习期数必须在1到32767之间！", "32767|1|2|90|1"},
      // Digits and blanks typed with a Chinese input method.
      {"１２", "９５", "", "12|1|2|95|1"},
      {"\u3000２０\u3000", "8０", "", "20|1|2|80|1"},
      {"１ｘ", "90", "学习期数只能为数字！", "20|1|2|80|1"},
      {"5", "９，５", "杀对概率只能为数字！", "20|1|2|80|1"},
      {"5", "９", "杀对概率不能大于100%或小于10%！", "20|1|2|80|1"},
  };
  for (const auto& c : cases) {
    d.clear();
    // The inputs are the periods text, the rate text, kill index 1, allow wrong kills, and an
    // allowed count of 2.
    KillSettingsInput in{c.periods, c.rate, 1, true, 2};
    EXPECT_EQ(SaveKillLearnSettings(in), !*c.message) << c.periods << " " << c.rate;
    EXPECT_EQ(d.texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(storedRow(), c.stored) << c.periods << " " << c.rate;
  }
}

// When wrong kills are not allowed, 0 is stored whatever count is given. Saving replaces the kill
// row and leaves the other vqs row untouched.
TEST(SaveKillLearnSettings, WrongKillsCountOnlyWhenAllowed) {
  TempDatabase db;
  RecordingDesktop d;
  SetKillSettings(db, 9, 3, 4, 95.5);
  ASSERT_TRUE(SaveKillLearnSettings({"5", "90", 1, false, 2}));
  EXPECT_EQ(storedRow(), "5|1|0|90|1");
  ASSERT_TRUE(SaveKillLearnSettings({"5", "90", 2, true, 3}));
  EXPECT_EQ(storedRow(), "5|2|3|90|1");
  EXPECT_EQ(QueryValue("select count(*) from vqs").toInt(), 2) << "the banker row stays, no second kill row";
}

}  // namespace
}  // namespace ssq
