#pragma once
#include <string>

namespace ssq {

// An issue as the statistics grids show it: without its first two digits (the century).
inline std::string ShortIssue(const std::string& issue) {
  return issue.size() > 2 ? issue.substr(2) : std::string();
}

}  // namespace ssq
