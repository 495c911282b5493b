#include "stats/history_comparator.h"

#include <gtest/gtest.h>

#include "stats_draws.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

constexpr const char* kRange = "输入的号码不能大于33或者小于1！";

// The box that refuses a typed item that is not a number.
std::string notNumber(const std::string& item) {
  return "“" + item + "”不是数字：号码只能是1到33的数字，用空格或逗号分开！";
}

// A typed text and what it gives: the comparison list, or the one message that refuses it.
struct ListCase {
  std::string typed;
  std::string list;  // empty: refused
  std::string refusal;
};

void expectCases(const std::vector<ListCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    RecordingDesktop d;
    std::string list = "before";
    EXPECT_EQ(ComparisonList(c.typed, list), c.refusal.empty());
    EXPECT_EQ(list, c.refusal.empty() ? c.list : "before");
    EXPECT_EQ(d.texts(),
              c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
    for (const auto& box : d.boxes) EXPECT_EQ(box.title, "提示");
  }
}

TEST(ComparisonList, SeparatorsAndRange) {
  expectCases({
      {"1   5  12", "01,05,12", ""},
      {"1,5,12", "01,05,12", ""},
      {" 05 5 ", "05,05", ""},
      {"1 5,12", "01,05,12", ""},
      {"33 1", "33,01", ""},
      {"1, 5", "", kRange},  // a blank next to a comma leaves an empty item
      {"1,5,", "", kRange},
      {"1,,5", "", kRange},
      {",1", "", kRange},
      {"34", "", kRange},
      {"0,1", "", kRange},
      {"33,34", "", kRange},
      {"0", "", kRange},
  });
  RecordingDesktop d;
  std::string list;
  EXPECT_FALSE(ComparisonList("   ", list));
  EXPECT_FALSE(ComparisonList("\u3000 \u3000", list));
  EXPECT_TRUE(d.boxes.empty()) << "an empty text stops without a message";
}

// Commas, blanks and digits as a Chinese input method types them read as their ASCII forms.
TEST(ComparisonList, ChineseInputMethodSeparatorsAndDigits) {
  expectCases({
      {"03，12，15，19，22，28", "03,12,15,19,22,28", ""},
      {"03、12、15、19、22、28", "03,12,15,19,22,28", ""},
      {"03\u300012\u300015", "03,12,15", ""},
      {"03\u3000\u300012 \u3000 15", "03,12,15", ""},  // a run of blanks of either width is one
      {"03，12,15 19、22\u300028", "03,12,15,19,22,28", ""},
      {"０３，１２，３３", "03,12,33", ""},
      {"３\u3000１２、5，０７", "03,12,05,07", ""},
      {"\u3000 03，12\u3000", "03,12", ""},  // blanks of either width around the text
      {"，03，12", "", kRange},
      {"03，12，", "", kRange},
      {"03、12、", "", kRange},
      {"03，，12", "", kRange},
      {"03、，12", "", kRange},
      {"03，\u300012", "", kRange},  // as "1, 5"
      {"03\u3000，12", "", kRange},
      {"３４", "", kRange},
      {"０，１", "", kRange},
  });
}

// An item that is not a number is named, never read by its leading digits or as 0.
TEST(ComparisonList, ItemsThatAreNotNumbersAreNamed) {
  expectCases({
      {"x", "", notNumber("x")},
      {"3x", "", notNumber("3x")},
      {"1 5 12x", "", notNumber("12x")},
      {"1,a,34", "", notNumber("a")},             // the first refusal in typed order
      {"03；12；15", "", notNumber("03;12;15")},  // named as read: its full-width signs are their twins
      {"03;12", "", notNumber("03;12")},
      {"03。12", "", notNumber("03。12")},
      {"０３＃１２", "", notNumber("03#12")},
      {"３ｘ，５", "", notNumber("3x")},
      {"１ｅ１ｘ", "", notNumber("1e1x")},
      {"３\u3000《５", "", notNumber("《5")},  // "《" is no sign here
      {"1\t5", "", notNumber("1\t5")},
      {"5 12345678901234567890123x", "", notNumber("12345678901234567890…")},
  });
}

class Comparator : public ::testing::Test {
 protected:
  void SetUp() override {
    draws = testing::InsertHandDraws({{1, 2, 3, 4, 5, 6},
                                      {1, 2, 3, 4, 5, 7},
                                      {1, 2, 3, 4, 8, 9},
                                      {1, 2, 3, 10, 11, 12},
                                      {1, 2, 3, 4, 5, 33}});
  }
  std::string item(int i) const { return std::to_string(draws[i].kjqh) + "  " + draws[i].kjhm(); }
  testing::TempDatabase db;
  RecordingDesktop desk;
  std::vector<testing::Draw> draws;
};

TEST_F(Comparator, ListsDrawsBySharedReds) {
  int calls = 0;
  auto r = CompareWithHistory("1 2 3 4 5 6 7", [&] { return ++calls > 0; });
  ASSERT_TRUE(r.done);
  EXPECT_EQ(calls, 5) << "events run once per draw";
  EXPECT_EQ(r.six, (std::vector<std::string>{item(0), item(1)}));
  EXPECT_EQ(r.five, (std::vector<std::string>{item(4)}));
  EXPECT_EQ(r.four, (std::vector<std::string>{item(2)}));

  // A number typed twice counts once.
  r = CompareWithHistory("1,1,2,3,4,5", {});
  EXPECT_TRUE(r.six.empty());
  EXPECT_EQ(r.five, (std::vector<std::string>{item(0), item(1), item(4)}));

  r = CompareWithHistory("1,2,3", {});
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.six.empty() && r.five.empty() && r.four.empty());
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(Comparator, ChineseInputMethodTextComparesAsTyped) {
  const auto r = CompareWithHistory("１，２、3\u30004，５、６，７", {});
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.six, (std::vector<std::string>{item(0), item(1)}));
  EXPECT_EQ(r.five, (std::vector<std::string>{item(4)}));
  EXPECT_EQ(r.four, (std::vector<std::string>{item(2)}));
  EXPECT_TRUE(desk.boxes.empty());
}

TEST_F(Comparator, StoppingOrRefusingGivesNoResult) {
  int calls = 0;
  auto r = CompareWithHistory("1 2 3 4 5 6", [&] { return ++calls < 3; });
  EXPECT_FALSE(r.done);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(r.six.empty());
  r = CompareWithHistory("1 2 34", [] { return true; });
  EXPECT_FALSE(r.done);
}

}  // namespace
}  // namespace ssq
