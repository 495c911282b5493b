#include "stats/history_comparator.h"

#include <gtest/gtest.h>

#include "stats_draws.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(ComparisonList, SeparatorsAndRange) {
  const std::pair<const char*, const char*> cases[] = {
      {"1   5  12", "01,05,12"}, {"1,5,12", "01,05,12"}, {" 05 5 ", "05,05"},
      {"1 5,12", "01,05,12"},    {"1, 5", nullptr},      {"1,5,", nullptr},
      {"34", nullptr},           {"0,1", nullptr},       {"x", nullptr},
      {"33 1", "33,01"},         {"33,34", nullptr},     {"0", nullptr},
  };
  for (auto [typed, expected] : cases) {
    RecordingDesktop d;
    std::string list = "before";
    EXPECT_EQ(ComparisonList(typed, list), expected != nullptr) << typed;
    EXPECT_EQ(list, expected ? expected : "before") << typed;
    EXPECT_EQ(d.texts(), expected ? std::vector<std::string>{}
                                  : std::vector<std::string>{"输入的号码不能大于33或者小于1！"})
        << typed;
  }
  RecordingDesktop d;
  std::string list;
  EXPECT_FALSE(ComparisonList("   ", list));
  EXPECT_TRUE(d.boxes.empty()) << "an empty text stops without a message";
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
