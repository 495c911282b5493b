#pragma once
// Ranges typed as two texts, checked before a window uses them.
#include <string>

namespace ssq {

// A valid numeric range from two typed texts; otherwise one message naming the labels and false.
bool CheckRangeWithLabels(const std::string& fromText, const std::string& toText,
                          const std::string& fromLabel, const std::string& toLabel);
// Both texts numeric and start <= end (exactly for whole numbers); otherwise one message and false.
bool CheckNumRange(const std::string& startText, const std::string& endText);

}  // namespace ssq
