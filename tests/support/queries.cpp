/*
 * Runs one-value queries through OpenRecordset, which reports success as 1. QueryValue fails
 * quietly to an empty Value, while QueryScalar turns the same failure into a test failure.
 */
#include "support/queries.h"

#include <gtest/gtest.h>

#include "data/database.h"

namespace ssq::testing {

Value QueryValue(const std::string& sql) {
  Recordset rs;
  std::string err;
  if (OpenRecordset(sql, err, rs) != 1 || rs.eof()) return {};
  return rs[0];
}

long long QueryScalar(const std::string& sql) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
  return rs.eof() || rs[0].isNull() ? -1 : rs[0].toInt();
}

}  // namespace ssq::testing
