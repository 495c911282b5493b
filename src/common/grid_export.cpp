/*
 * Completes the export file name and saves a grid through the file dialog, the replace prompt and
 * the xls writer.
 */
#include "common/grid_export.h"

#include "common/text_procs.h"
#include "platform/desktop/desktop.h"
#include "platform/grid/xls_writer.h"
#include "platform/text/ascii.h"

namespace ssq {

std::string XlsExportPath(const std::string& name) {
  const std::string ext = ".xls";
  // SameNoCase lets "a.XLS" keep its name, while "a" becomes "a.xls".
  const bool hasExt = name.size() >= ext.size() && SameNoCase(name.substr(name.size() - ext.size()), ext);
  return hasExt ? name : name + ext;
}

bool ExportGridAsXls(const Grid& grid) {
  const std::string name = ShowFileDialog(true, "", "*.xls|*.xls", "");
  if (name.empty()) return false;
  const std::string path = XlsExportPath(name);
  // A refused replace returns false and shows no message.
  if (!ConfirmReplace(path)) return false;
  std::string err;
  if (!SaveGrid(grid, path, err)) {
    ShowTip("保存失败！" + err);
    return false;
  }
  ShowTip("保存成功！");
  return true;
}

}  // namespace ssq
