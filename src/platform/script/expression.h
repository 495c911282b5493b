#pragma once
// A closed evaluator of arithmetic expressions in VBScript syntax: numbers, + - * / \ Mod ^, parentheses,
// comparisons, Not/And/Or/Xor, True/False and a few numeric functions. No names besides those, no
// objects, no statements, no side effects. Input length and nesting depth are bounded.
#include <cstddef>
#include <string>

namespace ssq {

inline constexpr std::size_t kMaxExpressionChars = 4000;
inline constexpr int kMaxExpressionDepth = 100;

struct EvalResult {
  bool ok = false;
  double value = 0;   // a comparison gives True as -1 and False as 0, as VBScript does
  std::string error;  // the description shown to the user when ok is false
};

// Evaluates the whole text as one expression.
EvalResult EvalExpression(const std::string& text);

}  // namespace ssq
