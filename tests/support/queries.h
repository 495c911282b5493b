#pragma once
// One-value queries on the shared connection.
#include <string>

#include "platform/db/connection.h"

namespace ssq::testing {

// The first value of the first row; an empty Value when the query fails or returns no row.
Value QueryValue(const std::string& sql);

// The first value as a number, -1 for no row or Null; a failing query fails the test.
long long QueryScalar(const std::string& sql);

}  // namespace ssq::testing
