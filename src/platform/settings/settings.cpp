#include "platform/settings/settings.h"

// Debian's header keeps the reader's definitions behind SI_IMPLEMENTATION; compiling them here keeps it
// header-only, without the ICU its packaged library links. No conversion: values stay bytes as written.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <memory>

#include "platform/file/whole_file.h"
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

namespace {

std::string unreadableText(const std::string& path, const std::string& cause, const std::string& remedy) {
  return "设置文件无法读取：" + path + "\n" + cause + "。" + remedy +
         "，然后重新启动软件。在此之前软件使用默认设置。";
}

// The cause in words, then the system's own text.
std::string unreadableText(const std::string& path, int err) {
  const std::string system = "（" + SystemErrorText(err) + "）";
  if (err == EACCES || err == EPERM)
    return unreadableText(path, "当前用户没有读取它的权限" + system, "请让当前用户可以读取该文件");
  if (err == EISDIR)
    return unreadableText(path, "该位置是一个文件夹，不是文件" + system,
                          "请移走该文件夹，在该位置放入设置文件");
  return unreadableText(path, "读取时出错" + system, "请检查该文件和它所在的磁盘");
}

}  // namespace

Settings LoadSettings(const std::string& iniPath, std::string* problem) {
  Settings s;
  std::string bytes, why;
  int err = 0;
  CSimpleIniA ini;  // one value per key: a key written again replaces the earlier value
  if (!ReadWholeFile(iniPath, bytes, err)) {
    if (err != ENOENT) why = unreadableText(iniPath, err);
  } else if (bytes.find('\0') != std::string::npos) {
    // The reader stops at a zero byte; such a file is no UTF-8 text (Notepad's "Unicode" is UTF-16).
    why = unreadableText(iniPath, "它含有零字节，不是 UTF-8 编码的文本", "请把它另存为 UTF-8 编码");
  } else if (ini.LoadData(bytes) < 0) {
    why = unreadableText(iniPath, ENOMEM);
  }
  if (problem) *problem = why;
  // A file not read leaves the reader empty, so every key keeps its default.
  for (const SettingKey& k : SettingKeys()) {
    // A key left empty ("password =") keeps its default, as a missing one does.
    const char* value = ini.GetValue(k.section, k.key, "");
    if (*value) s.*k.value = value;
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
struct Loaded {
  Settings values;
  std::string problem;
};
std::unique_ptr<Loaded>& current() {
  static std::unique_ptr<Loaded> s;
  return s;
}
const Loaded& loaded() {
  auto& s = current();
  if (!s) {
    s = std::make_unique<Loaded>();
    s->values = LoadSettings(SettingsPath(), &s->problem);
  }
  return *s;
}
}  // namespace

const Settings& AppSettings() {
  return loaded().values;
}

const std::string& AppSettingsProblem() {
  return loaded().problem;
}

void SetAppSettings(const Settings& s) {
  current() = std::make_unique<Loaded>(Loaded{s, {}});
}

void ForgetAppSettings() {
  current().reset();
}

}  // namespace ssq
