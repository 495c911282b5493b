#pragma once
// A lower match limit for the regular expressions for the time of a test.
#include <cstdint>

#include "platform/text/regex.h"

namespace ssq::testing {

class ScopedRegexMatchLimit {
 public:
  explicit ScopedRegexMatchLimit(std::uint32_t limit) { SetRegexMatchLimit(limit); }
  ~ScopedRegexMatchLimit() { SetRegexMatchLimit(0); }
  ScopedRegexMatchLimit(const ScopedRegexMatchLimit&) = delete;
  ScopedRegexMatchLimit& operator=(const ScopedRegexMatchLimit&) = delete;
};

}  // namespace ssq::testing
