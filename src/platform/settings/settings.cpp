#include "platform/settings/settings.h"

#include <INIReader.h>

#include <memory>

#include "platform/settings/program_folder.h"

namespace ssq {

Settings LoadSettings(const std::string& iniPath) {
  Settings s;
  INIReader ini(iniPath);
  if (ini.ParseError() < 0) return s;  // no file; a bad line costs only that line
  s.dbPassword = ini.Get(kDatabaseSection, kPasswordKey, s.dbPassword);
  s.drawHost = ini.Get(kWebSection, kDrawHostKey, s.drawHost);
  s.prizeHost = ini.Get(kWebSection, kPrizeHostKey, s.prizeHost);
  s.ballOrderHost = ini.Get(kWebSection, kBallOrderHostKey, s.ballOrderHost);
  s.salesHost = ini.Get(kWebSection, kSalesHostKey, s.salesHost);
  s.buyUrl = ini.Get(kLinksSection, kBuyUrlKey, s.buyUrl);
  s.homeUrl = ini.Get(kLinksSection, kHomeUrlKey, s.homeUrl);
  s.contactUrl = ini.Get(kLinksSection, kContactUrlKey, s.contactUrl);
  s.updaterFile = ini.Get("updater", "file", s.updaterFile);
  return s;
}

std::string SettingsPath() {
  return ProgramFolder() + "/data/settings.ini";
}

std::string EmptySettingText(const std::string& what, const std::string& section, const std::string& key) {
  return what + "未设置！\n请在设置文件 " + SettingsPath() + " 的 [" + section + "] 中填写 " + key +
         "，然后重新启动软件。";
}

namespace {
std::unique_ptr<Settings>& current() {
  static std::unique_ptr<Settings> s;
  return s;
}
}  // namespace

const Settings& AppSettings() {
  auto& s = current();
  if (!s) s = std::make_unique<Settings>(LoadSettings(SettingsPath()));
  return *s;
}

void SetAppSettings(const Settings& s) {
  current() = std::make_unique<Settings>(s);
}

}  // namespace ssq
