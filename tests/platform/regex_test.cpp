#include "platform/text/regex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ssq {
namespace {

// A pattern whose nested repeat tries every split of a run of letters that cannot end it.
const std::string kNested = R"(^(\w+\s?)*$)";
const std::string kLetters = std::string(40, 'a') + "!";

TEST(Regex, APatternThatGivesUpIsARunErrorNotABadPattern) {
  const struct {
    const char* name;
    std::function<void()> call;
  } calls[] = {
      {"matches", [] { RegexMatches(kNested, kLetters); }},
      {"test", [] { RegexTest(kNested, kLetters); }},
      {"replace", [] { RegexReplaceAll(kNested, kLetters, "x"); }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const RegexRunError& e) {
      EXPECT_EQ(std::string(e.what()), "正则表达式错误: match limit exceeded");
    }
  }
  // Bad patterns and bad replacements stay invalid arguments.
  EXPECT_THROW(RegexMatches("(", "x"), std::invalid_argument);
  EXPECT_THROW(RegexReplaceAll("(a)", "a", "$9"), std::invalid_argument);
  // A short run is finished within the limit: no match.
  EXPECT_TRUE(RegexMatches(kNested, "aaaa!").empty());
}

}  // namespace
}  // namespace ssq
