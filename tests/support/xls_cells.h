#pragma once
// Reads back a workbook the program wrote: every cell of the first worksheet as text. The writer
// writes text cells only, so any other kind of cell is a failure.
#include <freexl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ssq::testing {

using XlsRows = std::vector<std::vector<std::string>>;

inline XlsRows ReadXlsCells(const std::string& file) {
  const void* handle = nullptr;
  const int rc = freexl_open(file.c_str(), &handle);
  EXPECT_EQ(rc, FREEXL_OK) << "freexl_open " << file;
  if (rc != FREEXL_OK) return {};
  unsigned int sheets = 0;
  EXPECT_EQ(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets), FREEXL_OK);
  EXPECT_EQ(sheets, 1u);
  EXPECT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
  unsigned int rows = 0;
  unsigned short cols = 0;
  EXPECT_EQ(freexl_worksheet_dimensions(handle, &rows, &cols), FREEXL_OK);
  XlsRows out(rows, std::vector<std::string>(cols));
  for (unsigned r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < cols; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
        ADD_FAILURE() << "cell " << r << "," << c;
        continue;
      }
      if (v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT)
        out[r][c] = v.value.text_value;
      else
        EXPECT_EQ(v.type, FREEXL_CELL_NULL) << "cell " << r << "," << c;
    }
  freexl_close(handle);
  return out;
}

}  // namespace ssq::testing
