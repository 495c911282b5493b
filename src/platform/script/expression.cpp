/*
 * Evaluates an arithmetic expression to a double. `tokenize` turns the text into numbers, names
 * and operators, ending with an End token. `Parser` then descends one method per precedence level,
 * each calling the next tighter level for its operands. Every error is thrown as a `ScriptError`
 * carrying its message and caught in `EvalExpression`, which returns it in the result instead. The
 * logical and integer operators work on Long values, and comparisons give -1 for true.
 */
#include "platform/script/expression.h"

#include <cmath>
#include <vector>

#include "platform/text/ascii.h"
#include "platform/text/number_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Thrown by `fail` from any depth; `EvalExpression` is where it is caught, so one failure ends the
// whole evaluation.
struct ScriptError {
  std::string text;
};

[[noreturn]] void fail(std::string text) {
  throw ScriptError{std::move(text)};
}

enum class Tok { Number, Name, Op, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // operator or name as written
  double number = 0;
};

// One character of the text as written, whole even when it is a multibyte UTF-8 sequence.
std::string charAt(const std::string& s, std::size_t i) {
  // Counts the continuation bytes (10xxxxxx) after i, so an error message never cuts a character
  // in half; a three-byte character gives n = 3.
  std::size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return s.substr(i, n);
}

std::vector<Token> tokenize(const std::string& s) {
  std::vector<Token> out;
  std::size_t i = 0;
  auto isDigit = [&](std::size_t k) { return k < s.size() && AsciiDigit(s[k]); };
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (isDigit(i) || (c == '.' && isDigit(i + 1))) {
      // Digits, an optional fraction, then an exponent only when a digit follows the e: in 2e the
      // e is left as a name, which the parser then rejects as unexpected.
      std::size_t b = i;
      while (isDigit(i)) ++i;
      if (i < s.size() && s[i] == '.') {
        ++i;
        while (isDigit(i)) ++i;
      }
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (isDigit(k)) {
          i = k;
          while (isDigit(i)) ++i;
        }
      }
      Token t{Tok::Number, s.substr(b, i - b), ReadDecimal(std::string_view(s).substr(b, i - b))};
      // A literal whose value is not finite fails as an overflow here, so no infinity enters the
      // evaluation.
      if (!std::isfinite(t.number)) fail("溢出");
      out.push_back(t);
    } else if (AsciiLetter(c)) {
      std::size_t b = i;
      while (i < s.size() && (AsciiAlnum(s[i]) || s[i] == '_')) ++i;
      out.push_back({Tok::Name, s.substr(b, i - b)});
    } else if ((c == '<' || c == '>') && i + 1 < s.size() &&
               (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) {
      // Two-character operators are taken before the single characters below, which would
      // otherwise split <= into < and =.
      out.push_back({Tok::Op, s.substr(i, 2)});
      i += 2;
    } else if (std::string("+-*/\\^(),=<>").find(c) != std::string::npos) {
      out.push_back({Tok::Op, std::string(1, c)});
      ++i;
    } else if (c == '&') {
      fail("不支持的运算符 '&'");
    } else if (c == '"') {
      fail("不支持字符串");
    } else {
      fail("无效字符 '" + charAt(s, i) + "'");
    }
  }
  // The End token keeps `peek` in range at the end of the text; no method steps past it, since
  // `primary` fails on it.
  out.push_back({Tok::End, ""});
  return out;
}

double checked(double v) {
  if (!std::isfinite(v)) fail("溢出");
  return v;
}

// The operand of \, Mod and the logical operators: rounded half to even into the Long range.
long long toLong(double v) {
  long long r = 0;
  if (!FitsCLng(v, r)) fail("溢出");
  return r;
}

double inLong(long long v) {
  if (v < -2147483648LL || v > 2147483647LL) fail("溢出");
  return static_cast<double>(v);
}

// True is -1, all bits set, so `Not True` is 0 and And, Or and Xor act on truth values bit by bit.
double boolValue(bool b) {
  return b ? -1.0 : 0.0;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

  // After a whole expression only End may remain: "1 2" parses 1 and then fails on 2.
  double parseAll() {
    double v = expression();
    if (peek().kind != Tok::End) unexpected();
    return v;
  }

 private:
  // Counts nesting while in scope; parentheses (through expression), Not and signs each take one,
  // so nesting past kMaxExpressionDepth fails with a message instead of recursing further.
  struct Depth {
    explicit Depth(int& d) : d_(d) {
      if (++d_ > kMaxExpressionDepth) fail("表达式嵌套过深");
    }
    ~Depth() { --d_; }
    int& d_;
  };

  const Token& peek() const { return t_[pos_]; }
  bool isOp(const char* op) const { return peek().kind == Tok::Op && peek().text == op; }
  bool isWord(const char* w) const { return peek().kind == Tok::Name && SameNoCase(peek().text, w); }
  [[noreturn]] void unexpected() const {
    if (peek().kind == Tok::End) fail("语法错误：表达式不完整");
    fail("语法错误：无法识别 '" + peek().text + "'");
  }

  // Loosest first: Xor, Or, And, Not, comparisons, + -, Mod, \, * /, unary signs, ^.
  double expression() {
    Depth g(depth_);
    double v = orLevel();
    while (isWord("Xor")) {
      ++pos_;
      // Each operand is rounded to Long only as it is used, so `1.5 Xor 2` rounds 1.5 to 2 and
      // gives 0.
      v = inLong(toLong(v) ^ toLong(orLevel()));
    }
    return v;
  }
  double orLevel() {
    double v = andLevel();
    while (isWord("Or")) {
      ++pos_;
      v = inLong(toLong(v) | toLong(andLevel()));
    }
    return v;
  }
  double andLevel() {
    double v = notLevel();
    while (isWord("And")) {
      ++pos_;
      v = inLong(toLong(v) & toLong(notLevel()));
    }
    return v;
  }
  double notLevel() {
    // Not sits above the comparisons, so `Not 1 = 2` negates the comparison and gives -1.
    if (isWord("Not")) {
      Depth g(depth_);
      ++pos_;
      return inLong(~toLong(notLevel()));
    }
    return comparison();
  }
  double comparison() {
    double v = additive();
    for (;;) {
      std::string op = peek().kind == Tok::Op ? peek().text : "";
      // Comparisons chain from the left on the previous result: `3 > 2 > 1` compares -1 > 1 and
      // gives 0.
      if (op != "=" && op != "<>" && op != "<" && op != ">" && op != "<=" && op != ">=") return v;
      ++pos_;
      double r = additive();
      bool b = op == "="    ? v == r
               : op == "<>" ? v != r
               : op == "<"  ? v < r
               : op == ">"  ? v > r
               : op == "<=" ? v <= r
                            : v >= r;
      v = boolValue(b);
    }
  }
  double additive() {
    double v = modulo();
    for (;;) {
      if (isOp("+")) {
        ++pos_;
        v = checked(v + modulo());
      } else if (isOp("-")) {
        ++pos_;
        v = checked(v - modulo());
      } else {
        return v;
      }
    }
  }
  double modulo() {
    double v = intDivision();
    while (isWord("Mod")) {
      ++pos_;
      // Both operands are rounded to Long first, and % keeps the dividend's sign: 7.5 Mod 2 is 8
      // Mod 2 = 0, and -7 Mod 2 is -1.
      long long a = toLong(v), b = toLong(intDivision());
      if (b == 0) fail("被零除");
      v = inLong(a % b);
    }
    return v;
  }
  double intDivision() {
    double v = multiplicative();
    while (isOp("\\")) {
      ++pos_;
      long long a = toLong(v), b = toLong(multiplicative());
      if (b == 0) fail("被零除");
      v = inLong(a / b);
    }
    return v;
  }
  double multiplicative() {
    double v = unary();
    for (;;) {
      if (isOp("*")) {
        ++pos_;
        v = checked(v * unary());
      } else if (isOp("/")) {
        ++pos_;
        double d = unary();
        // Any zero divisor is an error, 0 / 0 included, rather than producing infinity or NaN.
        if (d == 0) fail("被零除");
        v = checked(v / d);
      } else {
        return v;
      }
    }
  }
  double unary() {
    if (isOp("-") || isOp("+")) {
      Depth g(depth_);
      bool neg = isOp("-");
      ++pos_;
      double v = unary();
      return neg ? -v : v;
    }
    return power();
  }
  // ^ binds tighter than a sign before it (-2^2 is -4) and groups from the left; its right operand
  // may carry signs of its own (2^-1).
  double power() {
    double v = primary();
    while (isOp("^")) {
      ++pos_;
      double e = exponent();
      // A negative base needs a whole exponent: (-8)^(1/3) fails, while (-8)^2 is 64.
      if (v < 0 && e != std::floor(e)) fail("无效的过程调用或参数: '^'");
      if (v == 0 && e < 0) fail("被零除");
      v = checked(std::pow(v, e));
    }
    return v;
  }
  double exponent() {
    if (isOp("-") || isOp("+")) {
      Depth g(depth_);
      bool neg = isOp("-");
      ++pos_;
      double v = exponent();
      return neg ? -v : v;
    }
    return primary();
  }
  double primary() {
    // tok stays valid after pos_ moves, since t_ does not change while parsing.
    const Token& tok = peek();
    if (tok.kind == Tok::Number) {
      ++pos_;
      return tok.number;
    }
    if (isOp("(")) {
      ++pos_;
      double v = expression();
      if (!isOp(")")) fail("缺少 ')'");
      ++pos_;
      return v;
    }
    if (tok.kind == Tok::Name) {
      // True and False are matched before any call or variable lookup, in any letter case.
      if (isWord("True") || isWord("False")) {
        ++pos_;
        return boolValue(SameNoCase(tok.text, "True"));
      }
      std::string name = tok.text;
      ++pos_;
      if (isOp("(")) return checked(call(name));  // a function's result must stay finite too
      // A known function written without an argument list gets its own message; any other bare
      // name is reported as an undefined variable.
      if (isFunction(name)) fail("缺少 '(': '" + name + "'");
      fail("变量未定义: '" + name + "'");
    }
    unexpected();
  }

  static bool isFunction(const std::string& n) {
    for (const char* f : {"Int", "Fix", "Abs", "Sgn", "Round", "Sqr", "CInt", "CLng"})
      if (SameNoCase(n, f)) return true;
    return false;
  }

  // Entered with pos_ on the '('; all arguments are parsed before their count is checked, so
  // Abs(1, 2) reads both and then fails.
  double call(const std::string& name) {
    if (!isFunction(name)) fail("不支持的函数: '" + name + "'");
    ++pos_;  // (
    std::vector<double> args;
    if (!isOp(")")) {
      args.push_back(expression());
      while (isOp(",")) {
        ++pos_;
        args.push_back(expression());
      }
    }
    if (!isOp(")")) fail("缺少 ')'");
    ++pos_;
    std::size_t maxArgs = SameNoCase(name, "Round") ? 2 : 1;
    if (args.empty() || args.size() > maxArgs) fail("函数 " + name + " 的参数个数错误");
    double x = args[0];
    auto invalid = [&] { fail("无效的过程调用或参数: '" + name + "'"); };
    // Int floors and Fix truncates: Int(-2.5) is -3, Fix(-2.5) is -2.
    if (SameNoCase(name, "Int")) return std::floor(x);
    if (SameNoCase(name, "Fix")) return std::trunc(x);
    if (SameNoCase(name, "Abs")) return std::fabs(x);
    if (SameNoCase(name, "Sgn")) return x > 0 ? 1 : x < 0 ? -1 : 0;
    if (SameNoCase(name, "Sqr")) {
      if (x < 0) invalid();
      return std::sqrt(x);
    }
    if (SameNoCase(name, "CInt")) {
      int r = 0;
      if (!FitsCInt(x, r)) fail("溢出");
      return r;
    }
    if (SameNoCase(name, "CLng")) return static_cast<double>(toLong(x));
    // Round(x[, decimals]): half to even.
    long long decimals = args.size() > 1 ? toLong(args[1]) : 0;
    // The decimals argument is rounded like any Long operand and must lie in 0 to 15; Round(2.5)
    // is 2 and Round(3.5) is 4.
    if (decimals < 0 || decimals > 15) invalid();
    return Round(x, static_cast<int>(decimals));
  }

  std::vector<Token> t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

EvalResult EvalExpression(const std::string& text) {
  EvalResult r;
  // The length is checked before tokenizing, so an over-long text never reaches the parser.
  if (text.size() > kMaxExpressionChars) {
    r.error = "表达式过长（最多 " + std::to_string(kMaxExpressionChars) + " 个字符）";
    return r;
  }
  try {
    Parser p(tokenize(text));
    r.value = p.parseAll();
    if (r.value == 0) r.value = 0;  // no negative zero
    r.ok = true;
  } catch (const ScriptError& e) {
    r.error = e.text;
  }
  return r;
}

}  // namespace ssq
