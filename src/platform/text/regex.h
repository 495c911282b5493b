#pragma once
// Case-insensitive, global regular expressions (PCRE2). An invalid pattern throws std::invalid_argument;
// a valid one that cannot finish on a text (PCRE2's match, depth or heap limit) throws RegexRunError.
#include <stdexcept>
#include <string>
#include <vector>

namespace ssq {

// A pattern that gave up on a text: the text is too long or too repetitive for it.
class RegexRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RegexMatch {
  std::string value;
  std::vector<std::string> groups;  // submatches 1..n; empty when a group did not take part
};

std::vector<RegexMatch> RegexMatches(const std::string& pattern, const std::string& text);
bool RegexTest(const std::string& pattern, const std::string& text);
// Every match replaced; $1 and ${1} refer to groups.
std::string RegexReplaceAll(const std::string& pattern, const std::string& text,
                            const std::string& replacement);

}  // namespace ssq
