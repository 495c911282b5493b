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
