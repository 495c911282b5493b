/*
 * Checks banker scoring and learning against ReferenceScorer, which restates the text procedure
 * with plain strings. Texts run newest first, so each scored draw takes its pool from the four
 * texts after it in the list. The generated-draw test scores every candidate set with the
 * reference and spot-checks EvaluateFormulaSet. It then expects LearnBankerFormulas to store
 * exactly the sets at or above BankerThreshold, in candidate order.
 */
#include "learning/banker_scoring.h"

#include <gtest/gtest.h>

#include "banker_fixture.h"
#include "common/combinations.h"
#include "learning/banker_learning.h"
#include "platform/text/vb.h"

namespace ssq {
namespace {

using namespace testing;

// The scoring as the text procedure states it: per draw, the pool texts, the distinct bankers at the
// set's positions, and a hit draw when the draw holds one of them. Pools are split once per window.
class ReferenceScorer {
 public:
  // Needs periods + 4 texts, because pools_[j] joins texts j+1 to j+4. With six numbers per text,
  // positions 0 to 23 address a pool.
  ReferenceScorer(const std::vector<std::string>& d, int periods) : d_(d), periods_(periods) {
    for (int j = 0; j < periods; ++j)
      pools_.push_back(Split(d[j + 1] + "," + d[j + 2] + "," + d[j + 3] + "," + d[j + 4], ","));
  }
  double rate(const std::string& set) const {
    auto positions = Split(set, ",");
    int hitDraws = 0;
    for (int j = 0; j < periods_; ++j) {
      std::string bankers;
      for (const auto& p : positions) {
        const std::string& item = pools_[j][std::stoi(p)];
        // A number reached by several positions, or drawn in two pool draws, is added once, so
        // "0,0" scores like "0".
        if (bankers.find(item) == std::string::npos) bankers += (bankers.empty() ? "" : ",") + item;
      }
      int hits = 0;
      CountHitsInRangeFX(d_[j], bankers, 0, 0, hits);
      if (hits >= 1) ++hitDraws;
    }
    // The rate is the percentage of hit draws; for example, 3 hit draws in 5 periods gives 60.
    return Round(static_cast<double>(hitDraws) / periods_ * 100, 2);
  }

 private:
  const std::vector<std::string>& d_;
  int periods_;
  std::vector<std::vector<std::string>> pools_;
};

std::vector<std::string> windowTexts(const std::vector<Draw>& draws, int endIndex) {
  std::vector<std::string> texts;
  // Walks back from endIndex and keeps at most 105 texts, enough for 101 periods plus their four
  // pool draws.
  for (int i = endIndex; i >= 0 && texts.size() < 105; --i) texts.push_back(draws[i].kjhm());
  return texts;
}

const char* kCandidateList = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,23";

// Any k outside 1 to 4 falls through to Combine5.
std::vector<std::string> combine(int k) {
  switch (k) {
    case 1:
      return Combine1(kCandidateList);
    case 2:
      return Combine2(kCandidateList);
    case 3:
      return Combine3(kCandidateList);
    case 4:
      return Combine4(kCandidateList);
    default:
      return Combine5(kCandidateList);
  }
}

TEST(BankerThreshold, RisesWithTheBankerCount) {
  // The index is the banker count; counts 0 and 6 give 0.
  const double expected[] = {0, 30, 40, 50, 70, 80, 0};
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(BankerThreshold(k), expected[k]) << k;
}

TEST(ParseBankerSet, AcceptsPositionsOfThePool) {
  std::vector<int> p;
  EXPECT_TRUE(ParseBankerSet("0,7,23", p));
  EXPECT_EQ(p, (std::vector<int>{0, 7, 23}));
  for (const char* bad : {"", "0,24", "-1", "1,,2", "a", "1.5"}) EXPECT_FALSE(ParseBankerSet(bad, p)) << bad;
}

TEST(EvaluateFormulaSet, HandMadeRatesAndDuplicates) {
  std::vector<std::string> d;
  for (const auto& r : HandDrawsNewestFirst()) {
    std::string t;
    for (int n : r) t += (t.empty() ? "" : ",") + Format00(n);
    d.push_back(t);
  }
  EXPECT_EQ(EvaluateFormulaSet(d, "0", 5), 60);
  EXPECT_EQ(EvaluateFormulaSet(d, "22", 5), 100);
  EXPECT_EQ(EvaluateFormulaSet(d, "6,23", 5), 40);
  EXPECT_EQ(EvaluateFormulaSet(d, "0,0", 5), 60);
  EXPECT_EQ(EvaluateFormulaSet(d, "0", 6), 50);  // D5 is not hit at position 0
  EXPECT_EQ(EvaluateFormulaSet(d, "0", 0), 0);
  EXPECT_THROW(EvaluateFormulaSet(d, "0", 7), std::invalid_argument);
  EXPECT_THROW(EvaluateFormulaSet(d, "24", 5), std::invalid_argument);
}

// The bit-set scoring and the learning run against the text procedure, for every banker count.
TEST(LearnBankerFormulas, MatchesTheTextProcedureOnGeneratedDraws) {
  struct Case {
    int k, periods;
    std::uint32_t seed;
  };
  const Case cases[] = {{1, 100, 3}, {1, 32, 4}, {2, 100, 5}, {2, 32, 6},  {3, 64, 7},
                        {3, 100, 8}, {4, 70, 9}, {4, 10, 10}, {5, 20, 11}, {5, 32, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE("k=" + std::to_string(c.k) + " periods=" + std::to_string(c.periods));
    TempDatabase db;
    RecordingDesktop desk;
    auto draws = GenerateDraws(140, c.seed);
    LoadDraws(db, draws);
    SetBankerSettings(c.periods, c.k);
    const int endIndex = 120;  // the window ends before the newest draws
    auto texts = windowTexts(draws, endIndex);

    const ReferenceScorer reference(texts, c.periods);
    std::vector<TrateRow> expected;
    const auto sets = combine(c.k);
    for (std::size_t i = 0; i < sets.size(); ++i) {
      double rate = reference.rate(sets[i]);
      // Every 37th set, starting with the first, is also scored by EvaluateFormulaSet and must
      // equal the reference rate exactly.
      if (i % 37 == 0) {
        ASSERT_EQ(EvaluateFormulaSet(texts, sets[i], c.periods), rate) << sets[i];
      }
      // Qualifying sets keep candidate order, and TrateRows must give the same order and rates.
      if (rate >= BankerThreshold(c.k)) expected.push_back({sets[i], rate});
    }
    // An empty expectation would let the final comparison pass without checking any stored row.
    ASSERT_FALSE(expected.empty());
    // The run is named by the issue of the window's end draw. It must try exactly as many
    // candidates as combine produced.
    auto run = LearnBankerFormulas(std::to_string(draws[endIndex].kjqh));
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.candidates, static_cast<int>(sets.size()));
    EXPECT_EQ(TrateRows(), expected);
  }
}

}  // namespace
}  // namespace ssq
