#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace ssq {
namespace {

struct Key {
  std::string section, key;
  std::string Settings::*value;
  std::string fallback;  // the default, as the README's table gives it
};

const Key kKeys[] = {
    {"database", "password", &Settings::dbPassword, "qv8072493#murent"},
    {"web", "draw_host", &Settings::drawHost, ""},
    {"web", "prize_host", &Settings::prizeHost, ""},
    {"web", "ball_order_host", &Settings::ballOrderHost, ""},
    {"web", "sales_host", &Settings::salesHost, ""},
    {"links", "buy_url", &Settings::buyUrl, ""},
    {"links", "contact_url", &Settings::contactUrl, ""},
    {"links", "home_url", &Settings::homeUrl, ""},
    {"updater", "file", &Settings::updaterFile, "Update.exe"},
};

TEST(Settings, EveryKeyIsReadAndListed) {
  ASSERT_EQ(SettingKeys().size(), std::size(kKeys));
  for (const SettingKey& read : SettingKeys()) {
    SCOPED_TRACE(std::string(read.section) + "." + read.key);
    const Key* listed = nullptr;
    for (const Key& k : kKeys)
      if (k.section == read.section && k.key == read.key) listed = &k;
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->value == read.value);
  }
}

TEST(Settings, AMissingOrEmptyKeyMeansItsDefault) {
  testing::TempFolder tmp{"settings"};
  const std::string path = (tmp.path() / "settings.ini").string();
  // Every other key is set, so a key's line changes that key only.
  auto write = [&](const Key& key, const std::string& line) {
    std::ofstream out(path, std::ios::trunc);
    for (const char* section : {"database", "web", "links", "updater"}) {
      out << "[" << section << "]\n";
      for (const Key& k : kKeys)
        if (k.section == section) out << (&k == &key ? line : k.key + " = other " + k.key) << "\n";
    }
  };
  struct Line {
    const char* name;
    std::string line;   // after "key"
    const char* value;  // nullptr: the default
  };
  const Line lines[] = {
      {"missing", "", nullptr},    {"empty", " =", nullptr},           {"blanks only", " =   \t", nullptr},
      {"no blanks", "=", nullptr}, {"set", " = mine#1 x", "mine#1 x"},
  };
  for (const Key& key : kKeys) {
    for (const Line& l : lines) {
      SCOPED_TRACE(key.section + "." + key.key + " " + l.name);
      write(key, l.name == std::string("missing") ? std::string() : key.key + l.line);
      const Settings s = LoadSettings(path);
      EXPECT_EQ(s.*key.value, l.value ? std::string(l.value) : key.fallback);
      EXPECT_EQ(Settings{}.*key.value, key.fallback);
      for (const Key& other : kKeys)
        if (&other != &key) {
          EXPECT_EQ(s.*other.value, "other " + other.key);
        }
    }
  }
}

}  // namespace
}  // namespace ssq
