/*
 * Converts a Value by its variant index (1 a whole number, 2 a real, 3 a text), and gives 0 or the
 * empty text for Null.
 */
#include "platform/db/value.h"

#include <cmath>

#include "platform/text/vb.h"

namespace ssq {

long long Value::toInt() const {
  switch (v_.index()) {
    case 1:
      return std::get<1>(v_);
    case 2:
      // std::round goes half away from zero: 2.5 gives 3 and -2.5 gives -3.
      return SaturateCast<long long>(std::round(std::get<2>(v_)));
    case 3:
      return SaturateCast<long long>(Val(std::get<3>(v_)));
    default:
      return 0;
  }
}

double Value::toDouble() const {
  switch (v_.index()) {
    case 1:
      return static_cast<double>(std::get<1>(v_));
    case 2:
      return std::get<2>(v_);
    case 3:
      return Val(std::get<3>(v_));
    default:
      return 0;
  }
}

std::string Value::toString() const {
  switch (v_.index()) {
    case 1:
      return std::to_string(std::get<1>(v_));
    case 2:
      return NumText(std::get<2>(v_));
    case 3:
      return std::get<3>(v_);
    default:
      return {};
  }
}

}  // namespace ssq
