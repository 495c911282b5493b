#pragma once
// Typed text as a Chinese input method types it in full-width mode, read in the ASCII forms the field's
// own check then reads.
#include <string>

namespace ssq {

// For fields of whole numbers (issues, ball-number lists, periods read as whole numbers): every character
// of the full-width ASCII block U+FF01..U+FF5E ("！" to "～": digits, letters, signs, "．") becomes its
// ASCII twin, the ideographic space a blank and the enumeration comma "、" a ",". Every other character
// stays as typed, for the check to refuse it as it refuses any other character.
std::string TypedNumbers(const std::string& typed);
// TypedNumbers for fields that take a decimal point (thresholds, rates, amounts, and the numbers whose
// check reads a point): the ideographic full stop "。" (the "." key) becomes "." as well.
std::string TypedDecimal(const std::string& typed);
// TypedNumbers for a comparison operator: "《" and "》", which the "<" and ">" keys type in Chinese
// punctuation mode, become "<" and ">" as well.
std::string TypedComparison(const std::string& typed);

// The text without blanks and ideographic spaces at either end.
std::string TrimTyped(const std::string& text);

}  // namespace ssq
