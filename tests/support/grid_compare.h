#pragma once
// Compares two grids cell by cell: texts and formats; prints a block of cells as its corners.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/grid/grid.h"

namespace ssq {

inline void PrintTo(const CellRange& r, std::ostream* os) {
  *os << "(" << r.row1 << "," << r.col1 << ")-(" << r.row2 << "," << r.col2 << ")";
}

}  // namespace ssq

namespace ssq::testing {

inline void expectSameGrid(const Grid& actual, const Grid& expected) {
  ASSERT_EQ(actual.rows(), expected.rows());
  ASSERT_EQ(actual.cols(), expected.cols());
  for (int r = 0; r < expected.rows(); ++r)
    for (int c = 0; c < expected.cols(); ++c) {
      EXPECT_EQ(actual.textMatrix(r, c), expected.textMatrix(r, c)) << r << "," << c;
      EXPECT_EQ(actual.cellFormat(r, c), expected.cellFormat(r, c)) << r << "," << c;
    }
}

}  // namespace ssq::testing
