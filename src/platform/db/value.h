#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace ssq {

// One database value: Null, a whole number, a real number or a text.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : v_(static_cast<long long>(v)) {}
  Value(long v) : v_(static_cast<long long>(v)) {}
  Value(long long v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}

  bool isNull() const { return v_.index() == 0; }
  bool isInteger() const { return v_.index() == 1; }
  bool isReal() const { return v_.index() == 2; }
  bool isText() const { return v_.index() == 3; }

  // Null gives 0; a real is rounded half away from zero, a text gives its leading number cut to a whole
  // one; a number beyond the long long range gives the range's nearest end.
  long long toInt() const;
  double toDouble() const;
  // Null gives the empty text; numbers their shortest decimal text.
  std::string toString() const;

  const std::variant<std::monostate, long long, double, std::string>& raw() const { return v_; }
  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, long long, double, std::string> v_;
};

}  // namespace ssq
