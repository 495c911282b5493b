#include "common/open_links.h"

#include <filesystem>

#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"

namespace ssq {

namespace {

void openOrTell(const std::string& target, const std::string& what) {
  if (!desktop().openDocument(target))
    ShowTip("无法打开" + what + "：" + target + "\n系统中没有能打开它的程序。");
}

}  // namespace

void OpenSettingsLink(const std::string& address, const std::string& item, const std::string& key) {
  const std::string what = "“" + item + "”的网址";
  if (address.empty())
    ShowTip(EmptySettingText(what, kLinksSection, key));
  else
    openOrTell(address, what);
}

void OpenHelpFile() {
  // The help file does not come with every installation; its absence is told, not left to the shell.
  const std::string path = ProgramFolder() + "/ssqhelp.chm";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    ShowTip("找不到帮助文件：" + path);
  else
    openOrTell(path, "帮助文件");
}

}  // namespace ssq
