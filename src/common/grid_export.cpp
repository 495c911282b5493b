#include "common/grid_export.h"

#include <algorithm>
#include <cctype>

#include "common/text_procs.h"
#include "platform/desktop/desktop.h"
#include "platform/grid/xls_writer.h"

namespace ssq {

std::string XlsExportPath(const std::string& name) {
  const std::string ext = ".xls";
  const bool hasExt = name.size() >= ext.size() &&
                      std::equal(ext.begin(), ext.end(), name.end() - ext.size(), [](char e, char c) {
                        return e == std::tolower(static_cast<unsigned char>(c));
                      });
  return hasExt ? name : name + ext;
}

bool ExportGridAsXls(const Grid& grid) {
  const std::string name = ShowFileDialog(true, "", "*.xls|*.xls", "");
  if (name.empty()) return false;
  std::string err;
  if (!SaveGrid(grid, XlsExportPath(name), err)) {
    ShowTip("保存失败！" + err);
    return false;
  }
  ShowTip("保存成功！");
  return true;
}

}  // namespace ssq
