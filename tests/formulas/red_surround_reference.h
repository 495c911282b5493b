/*
 * Builds the expected red-surround result by brute force over the 528 pairs of 01..33. For each
 * starting pair it counts how many leading window draws miss both numbers of the pair, moving one
 * pair forward or backward per draw. Runs of 5 to 16 go into a bucket by their length. The buckets
 * are then read from longest to shortest into at most 18 distinct numbers.
 */
#pragma once
// The red surround of one window done the plain way, on draw texts: pair texts from Combine2, a regular
// expression per absence test, buckets as comma texts.
#include <string>
#include <vector>

#include "common/combinations.h"
#include "common/text_procs.h"
#include "platform/text/vb.h"

namespace ssq::testing {

inline std::vector<std::string> PlainRedSurround(const std::vector<std::string>& window) {
  const auto pairs = Combine2(
      "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33");
  // 527 is the index of the last pair. Both loops stop 17 short of an end, so p ± 16 stays within
  // the list.
  const int last = 527;
  std::vector<std::string> buckets(17);
  auto runLength = [&](int p, int step) {
    int length = 0;
    for (int k = 1; k <= 16; ++k) {
      if (RegexCount(ReplaceAll(pairs[p + step * k], ",", "|"), window[k - 1]) != 0) break;
      length = k;
    }
    return length;
  };
  for (int p = 0; p <= last - 17; ++p) {
    const int length = runLength(p, 1);
    if (length >= 5) buckets[length] = pairs[p];
  }
  for (int p = last; p >= 17; --p) {
    const int length = runLength(p, -1);
    // Appending to an empty bucket leaves a leading comma, and the empty item it makes is skipped
    // when the bucket is split.
    if (length >= 5) buckets[length] = ReplaceAll(buckets[length] + "," + pairs[p] + ",", ",,", ",");
  }
  std::string candidates;
  for (int c = 16; c >= 5; --c) {
    if (buckets[c].empty()) continue;
    for (const auto& item : Split(buckets[c], ",")) {
      // A number already taken from a longer run is not added again.
      if (item.empty() || candidates.find(item) != std::string::npos) continue;
      candidates += item + ",";
    }
  }
  std::vector<std::string> numbers;
  for (const auto& item : Split(candidates, ","))
    if (!item.empty() && numbers.size() < 18) numbers.push_back(item);
  return numbers;
}

}  // namespace ssq::testing
