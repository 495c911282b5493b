/*
 * Tests the text helpers: ValidUtf8 turns any bytes into valid UTF-8 by putting U+FFFD in place of
 * each broken sequence, CharCount and LeftChars count and cut text by characters, and ToUtf8 and
 * FromUtf8 convert between UTF-8 and a named charset. Fixed cases pin down the replacement rules.
 * Seeded random bytes check that the helpers agree with one another: a broken sequence counts as
 * one character before and after its replacement, and cutting raw bytes then repairing them equals
 * repairing then cutting. testing::IsUtf8 independently checks every output.
 */
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/text/vb.h"
#include "support/utf8_check.h"

namespace ssq {
namespace {

// The three-byte UTF-8 form of U+FFFD, the replacement character expected wherever bytes cannot be
// read.
const std::string kFffd = "\xEF\xBF\xBD";

// Builds the expected text where n broken sequences in a row each become one replacement.
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Random bytes, weighted towards the lead and continuation bytes of UTF-8 and GB18030.
std::string RandomBytes(std::mt19937& gen, std::size_t size) {
  static const unsigned char pick[] = {'a',  '0',  '<',  0x80, 0x81, 0x8F, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                                       0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF, 0x30};
  // coin sends half the bytes to the weighted table and half to the full range 0 to 255.
  std::uniform_int_distribution<std::size_t> any(0, 255), choose(0, sizeof pick - 1), coin(0, 1);
  std::string s;
  for (std::size_t i = 0; i < size; ++i) s += static_cast<char>(coin(gen) ? pick[choose(gen)] : any(gen));
  return s;
}

TEST(ValidUtf8, KeepsValidTextAndReplacesEachBrokenSequence) {
  struct Case {
    const char* name;
    std::string bytes, text;
  };
  // Traced GB18030 case: B5 and B1 are continuation bytes on their own, so each is replaced; C7 B0
  // and DA A3 happen to be valid two-byte UTF-8 and stay; C6 is followed by DA, not a continuation
  // byte, and BA stands alone, so both are replaced.
  const Case cases[] = {
      {"ascii", "04077", "04077"},
      {"chinese", "当前期：04077", "当前期：04077"},
      {"four bytes and U+FFFD itself", "\xF0\x9F\x98\x80" + kFffd, "\xF0\x9F\x98\x80" + kFffd},
      {"continuation bytes alone", "\xA0\xA0\xA0", Times(kFffd, 3)},
      {"a sequence cut short, once",
       "\xE4\xB8"
       "a",
       kFffd + "a"},
      {"a sequence cut at the end", "a\xF0\x9F\x98", "a" + kFffd},
      {"overlong", "\xC0\x80", Times(kFffd, 2)},
      {"overlong three bytes", "\xE0\x80\xAF", Times(kFffd, 3)},
      {"surrogate", "\xED\xA0\x80", Times(kFffd, 3)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Times(kFffd, 4)},
      {"five bytes", "\xF8\x88\x80\x80\x80", Times(kFffd, 5)},
      {"never in UTF-8", "\xFE\xFF", Times(kFffd, 2)},
      {"GB18030 当前期：",
       "\xB5\xB1\xC7\xB0\xC6\xDA\xA3\xBA"
       "04077",
       kFffd + kFffd + "\xC7\xB0" + kFffd + "\xDA\xA3" + kFffd + "04077"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.bytes), c.text) << c.name;
    // Also proves that the expected strings in the table are themselves valid UTF-8.
    EXPECT_TRUE(testing::IsUtf8(c.text)) << c.name;
  }
}

TEST(ValidUtf8, AnyBytesGiveValidTextCountedAlike) {
  // A fixed seed makes a failing round repeatable; round % 40 gives lengths 0 to 39, the empty
  // string included.
  std::mt19937 gen(15);
  for (int round = 0; round < 2000; ++round) {
    const std::string bytes = RandomBytes(gen, round % 40);
    const std::string text = ValidUtf8(bytes);
    ASSERT_TRUE(testing::IsUtf8(text)) << round;
    // Repairing a second time changes nothing.
    EXPECT_EQ(ValidUtf8(text), text) << round;
    // A broken sequence is one character before and after its replacement.
    EXPECT_EQ(CharCount(text), CharCount(bytes)) << round;
    // 100 is longer than any string here, so LeftChars must then return everything.
    for (std::size_t n : {0u, 1u, 5u, 100u}) {
      const std::string head = LeftChars(bytes, n);
      // The head is always a byte prefix of the input.
      EXPECT_EQ(bytes.compare(0, head.size(), head), 0) << round;
      EXPECT_EQ(CharCount(head), std::min(n, CharCount(bytes))) << round;
      // Equal only if LeftChars never splits a sequence in a way that changes how it is replaced.
      EXPECT_EQ(ValidUtf8(head), LeftChars(text, n)) << "no sequence is split, " << round;
    }
  }
}

TEST(ToUtf8, ShowsBytesTheCharsetDoesNotAllowInsteadOfDroppingThem) {
  // Dropped, "0\xFF" "4" would read as the number 04.
  EXPECT_EQ(ToUtf8("0\xFF"
                   "4",
                   "GB18030"),
            "0" + kFffd + "4");
  // B5 B1 is a whole character, and 81 is a lead byte with nothing after it, so it becomes one
  // replacement.
  EXPECT_EQ(ToUtf8("\xB5\xB1\x81", "GB18030"), "当" + kFffd) << "a sequence cut at the end";
  EXPECT_EQ(ToUtf8(FromUtf8("当前期：04077", "GB18030"), "GB18030"), "当前期：04077");
  std::mt19937 gen(18030);
  // 33 bytes is not a multiple of 2 or 4, so for UTF-16LE and UCS-4 every string ends inside a
  // code unit.
  for (const char* charset : {"GB18030", "BIG5", "UTF-16LE", "UCS-4", "UTF-8"})
    for (int round = 0; round < 200; ++round)
      ASSERT_TRUE(testing::IsUtf8(ToUtf8(RandomBytes(gen, 33), charset))) << charset << " " << round;
}

// A text that ends inside a multi-byte sequence keeps everything before it and shows the cut
// sequence as one U+FFFD, whatever its length.
TEST(ToUtf8, ATextCutInsideASequenceEndsInOneReplacement) {
  const std::string dang = "\xB5\xB1";  // 当
  // A four-byte UTF-8 character converted to GB18030; the assertion below makes sure the prefixes
  // taken from it really are cuts.
  const std::string four = FromUtf8("\xF0\x9F\x98\x80", "GB18030");
  ASSERT_EQ(four.size(), 4u);
  const std::pair<std::string, std::string> cases[] = {
      {"04077" + dang + "\xB5", "04077当" + kFffd},  // two-byte sequence, lead byte only
      {dang + four.substr(0, 1), "当" + kFffd},      // four-byte sequence cut after one byte
      {dang + four.substr(0, 2), "当" + kFffd},      // after two
      {dang + four.substr(0, 3), "当" + kFffd},      // after three
      {"ab" + four.substr(0, 3), "ab" + kFffd},     {four.substr(0, 2), kFffd},
      {dang + four, "当\xF0\x9F\x98\x80"},  // whole: no replacement
  };
  // The byte count in the message tells which case failed.
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ToUtf8(bytes, "GB18030"), text) << bytes.size();
}

TEST(LeftChars, CutsAnyBytesAtACharacter) {
  // A lone continuation byte counts as one character, so 5000 of them count 5000 and cutting at 20
  // keeps 20 bytes.
  const std::string a0(5000, '\xA0');
  EXPECT_EQ(LeftChars(a0, 20), std::string(20, '\xA0'));
  EXPECT_EQ(CharCount(a0), 5000u);
  EXPECT_EQ(LeftChars("中文\xA0网页", 3), "中文\xA0");
  EXPECT_EQ(LeftChars("中文网页", 2), "中文");
  EXPECT_EQ(LeftChars("ab", 5), "ab");
}

}  // namespace
}  // namespace ssq
