#include "platform/settings/settings.h"

// Debian's header keeps the reader's definitions behind SI_IMPLEMENTATION; compiling them here keeps it
// header-only, without the ICU its packaged library links. No conversion: values stay bytes as written.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/file/links.h"
#include "platform/file/whole_file.h"
#include "platform/settings/program_folder.h"
#include "platform/text/encoding.h"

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

// The template is a few KB; a file far beyond it is no settings file.
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

std::string unreadableText(const std::string& path, const std::string& cause, const std::string& remedy) {
  return "设置文件无法读取：" + path + "\n" + cause + "。" + remedy +
         "，然后重新启动软件。在此之前软件使用默认设置。";
}

// The system's cause in words, and what the user can do about it.
std::string unreadableText(const std::string& path, int err) {
  std::string remedy = "请检查该文件和它所在的文件夹、磁盘";
  if (err == EACCES || err == EPERM) remedy = "请让当前用户可以读取该文件";
  if (err == EISDIR) remedy = "请移走该文件夹，在该位置放入设置文件";
  return unreadableText(path, ErrorCause(err), remedy);
}

// Something other than a file in the settings file's place, named as what it is; a symbolic link is
// named with what it leads to.
std::string notAFileText(const std::string& path, FileType type) {
  if (type == FileType::Folder) return unreadableText(path, EISDIR);
  // Linked when any part of the path is a link, the data folder too; a link to a link is followed on.
  const PathReach reach = ReachOf(path);
  const std::string target = reach.linked ? reach.target : std::string();
  const std::string place =
      !target.empty() ? "该位置是指向 " + target + " 的链接，那里是一个" : std::string("该位置是一个");
  return unreadableText(path, place + FileTypeWords(type) + "，不是文件", "请移走它，在该位置放入设置文件");
}

std::string readProblem(const std::string& path, const FileRead& read) {
  switch (read.outcome) {
    case FileRead::Read:
      break;
    case FileRead::Failed: {
      // A way through links is named with where it leads, as the build and the database name it.
      const PathReach reach = ReachOf(path);
      if (read.err != ENOENT && reach.kind == PathReach::Unreachable && reach.linked)
        return unreadableText(reach.shown(), UnreachableCause(reach), UnreachableRemedy(reach));
      if (read.err != ENOENT) return unreadableText(reach.shown(), read.err);
      // A missing file means the defaults; a link to a disk that is not mounted is told.
      if (reach.kind == PathReach::LeadsNowhere)
        return unreadableText(reach.shown(), kLinkLeadsNowhere,
                              std::string(kBringBackTarget) + "，或者删除这个链接");
      return {};
    }
    case FileRead::NotRegular:
      return notAFileText(path, read.type);
    case FileRead::TooLarge:
      return unreadableText(
          path, "它超过了设置文件的大小上限 1 MB（" + std::to_string(kMaxSettingsBytes) + " 字节）",
          "请换用正常的设置文件");
  }
  return {};
}

// Keys whose values were left unused, named as "[section] key".
std::string unusedValuesText(const std::string& path, const std::vector<std::string>& keys) {
  std::string names;
  for (const std::string& k : keys) names += (names.empty() ? "" : "、") + k;
  return "设置文件中有的值无法使用：" + path + "\n" + names +
         " 的值不是 UTF-8 编码的文本（例如按 GBK 编码保存的中文）。请把该文件另存为 UTF-8 "
         "编码，然后重新启动软件。在此之前" +
         (keys.size() == 1 ? "该设置" : "这些设置") + "使用默认值。";
}

}  // namespace

Settings LoadSettings(const std::string& iniPath, std::string* problem,
                      std::vector<const SettingKey*>* unused, bool* unread,
                      std::vector<const SettingKey*>* absent) {
  Settings s;
  std::string bytes, why;
  CSimpleIniA ini;  // one value per key: a key written again replaces the earlier value
  const FileRead read = ReadWholeFile(iniPath, kMaxSettingsBytes, bytes);
  if (!read.ok()) {
    why = readProblem(iniPath, read);
  } else if (bytes.find('\0') != std::string::npos) {
    // The reader stops at a zero byte; such a file is no UTF-8 text (Notepad's "Unicode" is UTF-16).
    why = unreadableText(iniPath, "它含有零字节，不是 UTF-8 编码的文本", "请把它另存为 UTF-8 编码");
  } else if (ini.LoadData(bytes) < 0) {
    why = unreadableText(iniPath, ENOMEM);
  }
  // A file not read leaves the reader empty, so every key keeps its default.
  const bool fileUnread = !why.empty();
  if (unread) *unread = fileUnread;
  if (unused) unused->clear();
  if (absent) absent->clear();
  std::vector<std::string> notUtf8;
  for (const SettingKey& k : SettingKeys()) {
    if (unused && fileUnread) unused->push_back(&k);
    // A key left empty ("password =") keeps its default, as a missing one does.
    const std::string_view value = ini.GetValue(k.section, k.key, "");
    if (value.empty()) {
      if (absent && !fileUnread) absent->push_back(&k);
      continue;
    }
    // Bytes in another encoding (GBK) would reach paths, addresses and messages garbled.
    if (ValidUtf8(value) != value) {  // valid text comes back unchanged
      notUtf8.push_back("[" + std::string(k.section) + "] " + k.key);
      if (unused) unused->push_back(&k);
      continue;
    }
    s.*k.value = value;
  }
  if (!notUtf8.empty()) why = unusedValuesText(iniPath, notUtf8);
  if (problem) *problem = why;
  return s;
}

std::string SettingsPath() {
  return ProgramFolder() + "/data/settings.ini";
}

namespace {
struct Loaded {
  Settings values;
  std::string problem;
  std::vector<const SettingKey*> unused;
  bool unread = false;
  std::vector<const SettingKey*> absent;
};
std::unique_ptr<Loaded>& current() {
  static std::unique_ptr<Loaded> s;
  return s;
}
const Loaded& loaded() {
  auto& s = current();
  if (!s) {
    s = std::make_unique<Loaded>();
    s->values = LoadSettings(SettingsPath(), &s->problem, &s->unused, &s->unread, &s->absent);
  }
  return *s;
}
}  // namespace

SettingUse SettingUseOf(const std::string& section, const std::string& key) {
  const Loaded& l = loaded();
  const auto named = [&](const SettingKey* k) { return k->section == section && k->key == key; };
  for (const SettingKey* k : l.unused)
    if (named(k)) return l.unread ? SettingUse::FileUnread : SettingUse::ValueUnusable;
  for (const SettingKey* k : l.absent)
    if (named(k)) return SettingUse::Absent;
  return SettingUse::Read;
}

std::string EmptySettingText(const std::string& what, const std::string& section, const std::string& key) {
  // A key that was never read cannot be filled in: the file itself, or its value, is what to mend.
  switch (SettingUseOf(section, key)) {
    case SettingUse::FileUnread:
      return what + "未知！设置文件没有读取。\n" + loaded().problem;
    case SettingUse::ValueUnusable:
      return what + "未知！它在设置文件中的值无法使用。\n" + loaded().problem;
    case SettingUse::Read:
    case SettingUse::Absent:
      break;
  }
  return what + "未设置！\n请在设置文件 " + SettingsPath() + " 的 [" + section + "] 中填写 " + key +
         "，然后重新启动软件。";
}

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
