/*
 * Checks that CheckRangeWithLabels and CheckNumRange return whether a from/to pair of texts forms
 * an allowed range. On a refusal, each must show exactly one message box, recorded by a
 * RecordingDesktop, with the expected text. The labelled form builds its messages from the two
 * labels passed in, while the plain form uses fixed messages under the title "提示". The cases cover
 * blanks, empty or non-numeric ends, equal ends, and the order of whole numbers beyond 2^53 and
 * beyond 64 bits.
 */
#include "platform/text/number_range.h"

#include <gtest/gtest.h>

#include "platform/desktop/recording_desktop.h"

namespace ssq {
namespace {

TEST(RangeChecks, Messages) {
  RecordingDesktop d;
  struct Case {
    const char *from, *to;
    bool ok;
    const char* message;
  };
  // The first case expects " 5 " to be accepted, so blanks around a number do not make it
  // non-numeric.
  const Case labelled[] = {{" 5 ", "5.9", true, ""},
                           {"6", "5.9", false, "起始奖池额不能大于结束奖池额！"},
                           {"", "5", false, "起始奖池额或结束奖池额不能为空！"},
                           {"a", "5", false, "起始奖池额或结束奖池额必须为数字！"}};
  for (const auto& c : labelled) {
    // Cleared before each case so that the box count reflects only this call.
    d.clear();
    EXPECT_EQ(CheckRangeWithLabels(c.from, c.to, "起始奖池额", "结束奖池额"), c.ok) << c.from;
    if (!c.ok) {
      // Stops the test when no box was shown, so that boxes[0] is never read from an empty list.
      ASSERT_EQ(d.boxes.size(), 1u);
      EXPECT_EQ(d.boxes[0].text, c.message);
    }
  }
  // "9" against "9.0" is accepted, so equal ends pass even when written differently; "1e19" and
  // 18446744073709551617 lie past any 64-bit whole number.
  const Case plain[] = {{"", "3", false, "请输入数字！"},
                        {"10", "9", false, "起始值不能大于结束值！"},
                        {"9", "10", true, ""},
                        {"9", "9.0", true, ""},
                        {"1.5", "2", true, ""},
                        {"2.5", "2", false, "起始值不能大于结束值！"},
                        // Whole numbers compare exactly past 2^53, where doubles fall together.
                        {"20000000000000001", "20000000000000000", false, "起始值不能大于结束值！"},
                        {"20000000000000000", "20000000000000001", true, ""},
                        {"9007199254740993", "9007199254740992", false, "起始值不能大于结束值！"},
                        {"-9007199254740992", "-9007199254740993", false, "起始值不能大于结束值！"},
                        {"9223372036854775807", "9223372036854775807", true, ""},
                        // A whole number beside one no 64-bit number holds: compared as numbers.
                        {"5", "1e19", true, ""},
                        {"1e19", "5", false, "起始值不能大于结束值！"},
                        {"18446744073709551617", "1", false, "起始值不能大于结束值！"},
                        {"1", "18446744073709551617", true, ""},
                        {"-18446744073709551617", "-1", true, ""}};
  for (const auto& c : plain) {
    d.clear();
    EXPECT_EQ(CheckNumRange(c.from, c.to), c.ok) << c.from;
    if (!c.ok) {
      ASSERT_EQ(d.boxes.size(), 1u);
      EXPECT_EQ(d.boxes[0].text, c.message);
      EXPECT_EQ(d.boxes[0].title, "提示");
    }
  }
}

}  // namespace
}  // namespace ssq
