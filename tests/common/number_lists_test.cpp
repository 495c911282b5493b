#include "common/number_lists.h"

#include <gtest/gtest.h>

#include "common/combinations.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

TEST(NumberLists, FormatAndSort) {
  const std::pair<const char*, const char*> formats[] = {{"", ""},    {"   ", ""},        {"3,10", "03,10"},
                                                         {"7", "07"}, {"1,2,", "01,02,"}, {" 7,12", "07,12"}};
  for (auto [in, out] : formats) EXPECT_EQ(FormatNumberList(in), out) << in;
  const std::pair<const char*, const char*> sorts[] = {
      {"33,1,12", "01,12,33"}, {"05,5", "05,05"}, {"5,12,3", "03,05,12"}, {"9,10", "09,10"}};
  for (auto [in, out] : sorts) EXPECT_EQ(SortNumList(in), out) << in;
}

TEST(NumberLists, CountHitsInRange) {
  int hits = -1;
  EXPECT_TRUE(CountHitsInRange("01,05,12,20,28,33", "1,12,13", 2, 3, hits));
  EXPECT_EQ(hits, 2);
  EXPECT_FALSE(CountHitsInRange("01,05,12,20,28,33", "1,12,13", 3, 3, hits));
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(CountHitsInRange("01,05,12,20,28,33", "1, ,,33", 2, 2, hits)) << "blank items skipped";
  EXPECT_FALSE(CountHitsInRange("01,05,12,20,28,33", "34,0", 1, 6, hits));
  EXPECT_EQ(hits, 0);
}

TEST(NumberLists, ShiftNumbers) {
  struct Case {
    const char* target;
    const char* list;
    int offset, mode;
    const char* result;
    int hits;
  };
  const Case cases[] = {{"99", "01", 1, 1, "33", 0},
                        {"99", "01", 1, 2, "02", 0},
                        {"99", "01", 1, 0, "33,02", 0},
                        {"99", "33", 2, 2, "02", 0},
                        {"02,10,11,20,30,33", "03,34", 1, 1, "02,33", 2},
                        {"99", "02", 2, 1, "33", 0},
                        {"99", "02", 3, 1, "32", 0}};
  for (const auto& c : cases) {
    int hits = 0;
    EXPECT_EQ(ShiftNumbers(c.target, c.list, c.offset, hits, c.mode), c.result) << c.list << " " << c.mode;
    EXPECT_EQ(hits, c.hits) << c.list;
  }
  int hits = 5;
  ShiftNumbers("33", "01", 1, hits, 1);
  EXPECT_EQ(hits, 6) << "hits accumulate";
  EXPECT_EQ(ShiftRed(1, 1), 33);
  EXPECT_EQ(ShiftRed(33, -2), 2);
}

TEST(Combinations, OrderConversionAndFailures) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Combine2("01,02,03"), (V{"01,02", "01,03", "02,03"}));
  EXPECT_EQ(Combine3("01,02,03"), (V{"1,2,3"}));
  EXPECT_EQ(Combine4("1,2,3"), V{});
  EXPECT_EQ(Combine1("5,,7"), (V{"5", "7"}));
  EXPECT_EQ(Combine2("1,2,3,4"), (V{"1,2", "1,3", "1,4", "2,3", "2,4", "3,4"}));
  EXPECT_EQ(Combine1("1,x"), V{});
  EXPECT_THROW(Combine5("1,2,3,4,x"), std::invalid_argument);
  EXPECT_EQ(Combine5("1,2,3,4,5,6").size(), 6u);
  EXPECT_EQ(Combine5("01,02,03,04,05,06").front(), "1,2,3,4,5");
}

TEST(Combinations, CombinCount) {
  EXPECT_EQ(CombinCount(33, 6), 1107568);
  EXPECT_EQ(CombinCount(130, 4), 11358880);
  EXPECT_EQ(CombinCount(5, 0), 1);
  EXPECT_EQ(CombinCount(3, 5), 0);
  EXPECT_EQ(CombinCount(23, 5), 33649);
}

TEST(NumberLists, CheckDrawTextWantsSixRedsInTheStoredForm) {
  RecordingDesktop d;
  const std::pair<const char*, bool> cases[] = {
      {"01,05,12,20,28,33", true},     {"01,02,03", false},
      {"01,02,03,04,05,06,07", false}, {"1,2,3,4,5,6", false},
      {"01,02,03,04,05,34", false},    {"00,02,03,04,05,06", false},
      {"01,02,03,04,05,06,", false},   {"", false},
      {"01,02,03,04,05,x6", false},    {"01,02,03, 4,05,06", false},
  };
  for (auto [text, ok] : cases) {
    d.clear();
    EXPECT_EQ(CheckDrawText(2003005, text), ok) << text;
    EXPECT_EQ(d.texts(), ok ? std::vector<std::string>{}
                            : std::vector<std::string>{"第2003005期开奖号码不是六个红球号码，无法分析！"})
        << text;
  }
}

TEST(IsQueryEmpty, FailuresNullsAndZeros) {
  testing::TempDatabase db;
  RecordingDesktop d;
  EXPECT_TRUE(IsQueryEmpty("select count(*) from cphm"));
  EXPECT_FALSE(IsQueryEmpty("select 5"));
  EXPECT_TRUE(IsQueryEmpty("select nothing from nowhere"));
  EXPECT_TRUE(IsQueryEmpty("select null"));
  EXPECT_TRUE(IsQueryEmpty("select ''"));
  EXPECT_TRUE(IsQueryEmpty("select kjqh from cphm"));
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
