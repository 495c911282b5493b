#pragma once
// Values the program needs that are not kept in the database: read from data/settings.ini in the
// program folder; a missing file, a missing key and a key left empty all mean the default. Names of
// sections and keys match in any ASCII case; a key written twice takes its last value.
#include <string>
#include <vector>

namespace ssq {

struct Settings {
  std::string dbPassword = "qv8072493#murent";
  // Hosts of the websites the updates fetch from, such as "http://example.org"; empty means none.
  std::string drawHost;
  std::string prizeHost;
  std::string ballOrderHost;
  std::string salesHost;
  // Addresses the main window's menus open.
  std::string buyUrl;
  std::string homeUrl;
  std::string contactUrl;
  std::string updaterFile = "Update.exe";
};

// Sections and keys of the settings file that messages name.
inline constexpr const char* kDatabaseSection = "database";
inline constexpr const char* kPasswordKey = "password";
inline constexpr const char* kWebSection = "web";
inline constexpr const char* kDrawHostKey = "draw_host";
inline constexpr const char* kPrizeHostKey = "prize_host";
inline constexpr const char* kBallOrderHostKey = "ball_order_host";
inline constexpr const char* kSalesHostKey = "sales_host";
inline constexpr const char* kLinksSection = "links";
inline constexpr const char* kBuyUrlKey = "buy_url";
inline constexpr const char* kHomeUrlKey = "home_url";
inline constexpr const char* kContactUrlKey = "contact_url";
inline constexpr const char* kUpdaterSection = "updater";
inline constexpr const char* kUpdaterFileKey = "file";

// One key of the settings file and the value it sets.
struct SettingKey {
  const char* section;
  const char* key;
  std::string Settings::*value;
};
// Every key of the settings file.
const std::vector<SettingKey>& SettingKeys();

// Reads the settings file at iniPath; a missing file means the defaults. A file that is there but
// cannot be read (no permission, not a regular file, over 1 MB, holding zero bytes), or a symbolic link
// that leads to nothing, yields the defaults and, in problem when given, a message for the user that
// names the file, the cause and the remedy. A value that is not UTF-8 text keeps its key at the default
// and is named in problem with its section and key; the other keys are read. unused, when given,
// receives the keys whose values could not be used: every key when the file was not read; unread, when
// given, whether the file was there but not read; absent, when given, the keys a file read (or no file)
// gives no value: missing, misspelt or left empty.
Settings LoadSettings(const std::string& iniPath, std::string* problem = nullptr,
                      std::vector<const SettingKey*>* unused = nullptr, bool* unread = nullptr,
                      std::vector<const SettingKey*>* absent = nullptr);

// data/settings.ini below the program folder.
std::string SettingsPath();

// Whether a key of the settings file was read: the file may not have been read at all, or the key's value
// could not be used, or the file (or no file) gives no value for it; in these cases the key holds its
// default.
enum class SettingUse { Read, FileUnread, ValueUnusable, Absent };
SettingUse SettingUseOf(const std::string& section, const std::string& key);

// The tip for a setting left empty: what lacks it, then the key and the file to fill it in. When the
// settings file was not read, or the key's value could not be used, it says so and why instead.
std::string EmptySettingText(const std::string& what, const std::string& section, const std::string& key);

// The settings of the program folder, read once.
const Settings& AppSettings();
// Why that read found the settings file unreadable, as a message for the user; empty otherwise.
const std::string& AppSettingsProblem();
// Replaces them (tests and start-up).
void SetAppSettings(const Settings& s);
// Drops them, so that the next use reads the settings file again (tests).
void ForgetAppSettings();

}  // namespace ssq
