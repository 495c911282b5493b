#include "platform/text/vb.h"

#include <gtest/gtest.h>

#include "platform/text/percent.h"

namespace ssq {
namespace {

TEST(Percent, RoundsHalfToEvenFromExactIntegers) {
  struct Case {
    long long part, whole;
    const char* text;
    double value;
  };
  const Case cases[] = {{1, 32, "3.12", 3.12},    {3, 32, "9.38", 9.38}, {1, 800, "0.12", 0.12},
                        {17, 30, "56.67", 56.67}, {7, 10, "70", 70},     {0, 5, "0", 0},
                        {1, 3, "33.33", 33.33},   {1, 8, "12.5", 12.5},  {5, 5, "100", 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(PercentText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
    EXPECT_DOUBLE_EQ(PercentValue(c.part, c.whole), c.value) << c.part << "/" << c.whole;
  }
}

TEST(Vb, Conversions) {
  EXPECT_EQ(Format00("1"), "01");
  EXPECT_EQ(Format00(" 7"), "07");
  EXPECT_EQ(Format00("12"), "12");
  EXPECT_EQ(Format00(""), "");
  EXPECT_EQ(Format00("ab"), "ab");
  EXPECT_EQ(Format00(5), "05");
  EXPECT_EQ(Format00(123), "123");

  EXPECT_DOUBLE_EQ(Val(" 1 2abc"), 12);
  EXPECT_DOUBLE_EQ(Val("5.9"), 5.9);
  EXPECT_DOUBLE_EQ(Val("-3x"), -3);
  EXPECT_DOUBLE_EQ(Val("abc"), 0);
  EXPECT_DOUBLE_EQ(Val("1e3"), 1000);

  EXPECT_TRUE(IsNumeric(" 5 "));
  EXPECT_TRUE(IsNumeric("5.9"));
  EXPECT_TRUE(IsNumeric("-1e2"));
  EXPECT_FALSE(IsNumeric(""));
  EXPECT_FALSE(IsNumeric("1a"));
  EXPECT_FALSE(IsNumeric("."));

  EXPECT_DOUBLE_EQ(Int(-1.5), -2);
  EXPECT_DOUBLE_EQ(Int(5.9), 5);
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(3.5), 4);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_THROW(CInt(40000), std::out_of_range);
  EXPECT_DOUBLE_EQ(Round(2.5), 2);
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);

  EXPECT_EQ(NumText(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumText(2003001), "2003001");
  EXPECT_EQ(NumText(56.67), "56.67");
  EXPECT_EQ(NumText(-0.5), "-0.5");
  EXPECT_EQ(NumText(1e16), "1E+16");
}

}  // namespace
}  // namespace ssq

#include "platform/desktop/desktop.h"

namespace ssq {
namespace {

TEST(BoxDisplayText, CutsLongTextsByCharacter) {
  std::string page;
  for (int i = 0; i < 1500; ++i) page += "页";
  EXPECT_EQ(BoxDisplayText(page), page.substr(0, 3000));
  EXPECT_EQ(BoxDisplayText("短"), "短");
  // Bytes that are no UTF-8 are cut too, each one a character.
  EXPECT_EQ(BoxDisplayText(std::string(5000, '\xA0')).size(), 1000u);
}

}  // namespace
}  // namespace ssq
