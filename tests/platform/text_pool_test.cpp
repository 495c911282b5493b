#include "platform/grid/text_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ssq {
namespace {

// Texts that share long prefixes, differ past eight bytes, hold NUL bytes or are long.
std::vector<std::string> manyTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 30000; ++i) texts.push_back(std::to_string(i));
  for (int i = 0; i < 2000; ++i) texts.push_back("0123456789abcdef" + std::to_string(i));
  for (int i = 0; i < 256; ++i) texts.push_back(std::string("a\0b", 3) + static_cast<char>(i));
  texts.push_back(std::string(1000, 'x'));
  texts.push_back(std::string(1001, 'x'));
  texts.push_back("共3700期");
  return texts;
}

TEST(TextPool, OneHandlePerDistinctText) {
  TextPool pool;
  EXPECT_EQ(pool.id(""), 0u);
  std::map<std::string, TextPool::Id> seen;
  for (const auto& t : manyTexts()) {
    const TextPool::Id id = pool.id(t);
    ASSERT_NE(id, 0u) << t;
    ASSERT_TRUE(seen.emplace(t, id).second) << "two texts, one handle: " << t;
  }
  ASSERT_EQ(pool.size(), seen.size() + 1);
  for (const auto& [t, id] : seen) {
    ASSERT_EQ(pool.id(t), id) << t;
    ASSERT_EQ(pool.text(id), t);
  }
  pool.clear();
  EXPECT_EQ(pool.size(), 1u);
  EXPECT_EQ(pool.id("12"), 1u);
}

TEST(TextPool, KeepsTheTextsShownRenumberedInTheOrderShown) {
  TextPool pool;
  std::vector<TextPool::Id> ids;
  for (const auto& t : manyTexts()) ids.push_back(pool.id(t));
  // Cells holding the texts 29999, 7 and 7 again, and an empty cell.
  std::vector<TextPool::Id> cells{ids[29999], ids[7], 0, ids[7]};
  pool.keep([&](auto&& remap) {
    for (auto& id : cells) id = remap(id);
  });
  EXPECT_EQ(cells, (std::vector<TextPool::Id>{1, 2, 0, 2}));
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_EQ(pool.text(1), "29999");
  EXPECT_EQ(pool.text(2), "7");
  EXPECT_EQ(pool.id("7"), 2u);
  EXPECT_EQ(pool.id("29999"), 1u);
  EXPECT_EQ(pool.id("8"), 3u) << "a text dropped comes back as a new one";
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

// A text "h/tag" hashes to h, so chosen texts meet in the table (64 slots at first).
std::uint64_t chosenHash(std::string_view text) {
  std::uint64_t h = 0;
  for (char ch : text.substr(0, text.find('/'))) h = h * 10 + static_cast<std::uint64_t>(ch - '0');
  return h;
}

// Every text finds its own handle and no other; texts are numbered from 1 in the order added.
void expectHandles(TextPool& pool, const std::vector<std::string>& texts) {
  ASSERT_EQ(pool.size(), texts.size() + 1);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto want = static_cast<TextPool::Id>(i + 1);
    EXPECT_EQ(pool.id(texts[i]), want) << texts[i];
    EXPECT_EQ(pool.text(want), texts[i]);
  }
  EXPECT_EQ(pool.size(), texts.size() + 1) << "a text looked up again was added twice";
}

TEST(TextPool, TextsThatMeetInTheTableKeepTheirOwnHandles) {
  const struct {
    const char* name;
    std::vector<std::string> texts;
  } cases[] = {
      {"one slot, different hashes", {"5/a", "69/b", "133/c", "6/d", "197/e"}},
      {"the last slot, wrapping to the first", {"63/a", "127/b", "191/c", "0/d", "1/e", "255/f"}},
      {"one full hash", {"7/a", "7/b", "7/", "7/ab", std::string("7/a\0", 4)}},
      {"one full hash at the last slot", {"63/x", "63/y", "63/z", "0/w"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TextPool pool(&chosenHash);
    std::vector<std::string> texts;
    for (const auto& t : k.texts) {
      ASSERT_EQ(pool.id(t), texts.size() + 1) << t;
      texts.push_back(t);
    }
    expectHandles(pool, texts);
    // Past the load limit: the table grows twice over, the meeting texts among the others.
    for (int i = 0; i < 100; ++i) {
      texts.push_back(std::to_string(i % 8 * 64 + 63 - i % 3) + "/f" + std::to_string(i));
      ASSERT_EQ(pool.id(texts.back()), texts.size()) << texts.back();
    }
    expectHandles(pool, texts);
    // Kept to the meeting texts, last first: renumbered, and the table shrinks around them.
    std::vector<std::string> kept(k.texts.rbegin(), k.texts.rend());
    pool.keep([&](auto&& remap) {
      for (std::size_t i = k.texts.size(); i-- > 0;) remap(static_cast<TextPool::Id>(i + 1));
    });
    expectHandles(pool, kept);
    EXPECT_EQ(pool.id(texts.back()), kept.size() + 1) << "a text dropped comes back as a new one";
  }
}

// The table holds at most half its slots; every text is found on both sides of each growth.
TEST(TextPool, GrowsAtHalfFullAndFindsEveryTextOnBothSides) {
  for (TextPool::Hash hash : {&chosenHash, &TextPool::defaultHash}) {
    TextPool pool(hash);
    std::vector<std::string> texts;
    // Hashes 63, 127, 191, ...: one cluster from the last slot of 64, split as the table grows.
    for (int i = 0; i < 140; ++i) {
      texts.push_back(std::to_string(63 + 64 * i) + "/" + std::to_string(i));
      ASSERT_EQ(pool.id(texts.back()), texts.size()) << texts.back();
      expectHandles(pool, texts);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// keep(): the texts shown, numbered from 1 in the order first shown; the empty text stays 0.
TEST(TextPool, KeepRenumbersTheTextsShown) {
  const std::vector<std::string> all{"9/a", "9/b", "9/c", "9/d"};  // handles 1..4, one full hash
  const struct {
    const char* name;
    std::vector<TextPool::Id> cells, remapped;
    std::vector<std::string> kept;
  } cases[] = {
      {"shown twice", {2, 2, 1}, {1, 1, 2}, {"9/b", "9/a"}},
      {"none shown", {}, {}, {}},
      {"only the empty text", {0, 0}, {0, 0}, {}},
      {"all, last first", {4, 3, 2, 1}, {1, 2, 3, 4}, {"9/d", "9/c", "9/b", "9/a"}},
      {"empty cells between", {0, 3, 0, 3, 4}, {0, 1, 0, 1, 2}, {"9/c", "9/d"}},
  };
  for (TextPool::Hash hash : {&chosenHash, &TextPool::defaultHash})
    for (const auto& k : cases) {
      SCOPED_TRACE(k.name);
      TextPool pool(hash);
      for (const auto& t : all) pool.id(t);
      std::vector<TextPool::Id> cells = k.cells;
      pool.keep([&](auto&& remap) {
        for (auto& id : cells) id = remap(id);
      });
      EXPECT_EQ(cells, k.remapped);
      expectHandles(pool, k.kept);
      EXPECT_EQ(pool.id(""), 0u);
      EXPECT_EQ(pool.id("9/new"), k.kept.size() + 1);
    }
}

}  // namespace
}  // namespace ssq
