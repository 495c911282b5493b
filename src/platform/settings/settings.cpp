#include "platform/settings/settings.h"

#include <INIReader.h>

#include <memory>

#include "platform/settings/program_folder.h"

namespace ssq {

const std::vector<SettingKey>& SettingKeys() {
  static const std::vector<SettingKey> keys = {
      {kDatabaseSection, kPasswordKey, &Settings::dbPassword},
      {kWebSection, kDrawHostKey, &Settings::drawHost},
      {kWebSection, kPrizeHostKey, &Settings::prizeHost},
      {kWebSection, kBallOrderHostKey, &Settings::ballOrderHost},
      {kWebSection, kSalesHostKey, &Settings::salesHost},
      {kLinksSection, kBuyUrlKey, &Settings::buyUrl},
      {kLinksSection, kHomeUrlKey, &Settings::homeUrl},
      {kLinksSection, kContactUrlKey, &Settings::contactUrl},
      {kUpdaterSection, kUpdaterFileKey, &Settings::updaterFile},
  };
  return keys;
}

Settings LoadSettings(const std::string& iniPath) {
  Settings s;
  INIReader ini(iniPath);
  if (ini.ParseError() < 0) return s;  // no file; a bad line costs only that line
  for (const SettingKey& k : SettingKeys()) {
    // A key left empty ("password =") keeps its default, as a missing one does.
    const std::string value = ini.Get(k.section, k.key, "");
    if (!value.empty()) s.*k.value = value;
  }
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
