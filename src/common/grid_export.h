#pragma once
// The export of a result grid to an .xls file, shared by every window that offers one.
#include <string>

#include "platform/grid/grid.h"

namespace ssq {

// The file an export writes for the chosen name: the name as it is when it already ends in ".xls" (any
// case), else the name with ".xls" added.
std::string XlsExportPath(const std::string& name);

// Asks for a file name and saves the whole grid there as an .xls workbook, then shows "保存成功！". A
// cancelled dialog or a blank name saves nothing and shows nothing. A file already at the completed name
// is replaced only when the user agrees (ConfirmReplace). A failed save shows one message naming the file
// and why, and leaves what the file held before. True when the file was written.
bool ExportGridAsXls(const Grid& grid);

}  // namespace ssq
