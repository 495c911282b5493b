#include "common/grid_copies.h"

#include <string>

#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// The selected block as "," separated rows; the selection is applied again first, as the grid shows it.
std::string selectedText(Grid& grid) {
  grid.Select(grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel());
  return ReplaceAll(grid.clip(), "\t", ",");
}

}  // namespace

void CopyGridSelection(Grid& grid) {
  desktop().setClipboardText(selectedText(grid));
}

void CopyGridSelectionAsConditions(Grid& grid) {
  std::string s = ReplaceAll(selectedText(grid), "\r", "/0~1\r\n");
  // A grid without rows has no line to end.
  CellRange sel;
  if (grid.selection(sel)) s += "/0~1";
  desktop().setClipboardText(s);
}

void CopyGridRowsAsConditions(Grid& grid, int mode) {
  const int r = grid.RowSel();
  std::string s;
  // Without a selected row there is nothing to copy: the clipboard is emptied.
  if (r >= 0 && r < grid.rows()) {
    const int count = (mode + 1) * 6;
    for (int k = 1; k <= count; ++k) {
      s += grid.textMatrix(r, k + 1);
      s += k % 6 == 0 ? "/0~1\r\n" : ",";
    }
    if (mode == 3) {
      static const int kPairs[][2] = {{2, 8}, {7, 13}, {8, 14}, {13, 19}, {14, 20}, {19, 25}, {2, 25}};
      for (const auto& p : kPairs)
        s += grid.textMatrix(r, p[0]) + "," + grid.textMatrix(r, p[1]) + "/0~1\r\n";
    }
  }
  desktop().setClipboardText(s);
}

}  // namespace ssq
