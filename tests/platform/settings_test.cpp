#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "support/temp_folder.h"
#include "support/unprivileged_child.h"

namespace ssq {
namespace {

using namespace std::string_literals;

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

// What a read of the settings file gave: every value, then the message.
struct Read {
  std::map<std::string, std::string> values;  // "section.key" -> value
  std::string message;
};

// Reads the file as an unprivileged user would, so that file modes bind under root too.
Read readAsUser(const std::string& path) {
  const std::vector<std::string> fields = testing::UnpackFields(testing::RunUnprivileged([&] {
    std::string message;
    const Settings s = LoadSettings(path, &message);
    std::vector<std::string> out{message};
    for (const Key& k : kKeys) out.push_back(s.*k.value);
    return testing::PackFields(out);
  }));
  Read r;
  if (fields.size() != 1 + std::size(kKeys)) {
    ADD_FAILURE() << "the child sent " << fields.size() << " fields";
    return r;
  }
  r.message = fields[0];
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    r.values[kKeys[i].section + "." + kKeys[i].key] = fields[i + 1];
  return r;
}

std::string unreadable(const std::string& path, const std::string& cause, const std::string& remedy) {
  return "设置文件无法读取：" + path + "\n" + cause + "。" + remedy +
         "，然后重新启动软件。在此之前软件使用默认设置。";
}

TEST(Settings, FilesAreReadAsWrittenOrNamedInAMessage) {
  testing::TempFolder tmp{"settings"};
  // The unprivileged reader may enter the folder; only a file's own mode keeps it out.
  std::filesystem::permissions(tmp.path(), std::filesystem::perms(0755));
  const std::string longUrl = "http://shop.example/buy?" + std::string(4500, 'q') + "&end=1";
  const std::string longPassword(300, 'p');
  struct Case {
    const char* name;
    std::string text;                           // the file's bytes
    std::map<std::string, std::string> values;  // the keys set; every other keeps its default
    std::string cause, remedy;                  // the message; none when empty
    enum { kFile, kNoRead, kFolder, kNothing } kind = kFile;
  };
  const Case cases[] = {
      {"indented keys and sections",
       "[web]\n  draw_host = http://a.example\n  prize_host = http://b.example\n\t[links]\n\tbuy_url = "
       "http://c.example\n",
       {{"web.draw_host", "http://a.example"},
        {"web.prize_host", "http://b.example"},
        {"links.buy_url", "http://c.example"}}},
      {"values of 4 KB and more kept whole",
       "[database]\npassword = " + longPassword + "\n[links]\nbuy_url = " + longUrl +
           "\nhome_url = http://h.example\n",
       {{"database.password", longPassword},
        {"links.buy_url", longUrl},
        {"links.home_url", "http://h.example"}}},
      {"a key written twice takes the last value, a section written twice keeps both parts",
       "[database]\npassword = wrong one\npassword = right one\n[web]\ndraw_host = http://a.example\n"
       "[links]\nbuy_url = http://c.example\n[web]\nprize_host = http://b.example\ndraw_host = "
       "http://d.example\n",
       {{"database.password", "right one"},
        {"web.draw_host", "http://d.example"},
        {"web.prize_host", "http://b.example"},
        {"links.buy_url", "http://c.example"}}},
      {"';' and '#' inside values are kept, whole lines starting with them are comments",
       "; password = from a comment\n[database]\n# password = from another\npassword = a ;b #c;d#e\n"
       "  ; home_url = indented comment\n[links]\nhome_url = http://h.example/#top ;x\n",
       {{"database.password", "a ;b #c;d#e"}, {"links.home_url", "http://h.example/#top ;x"}}},
      {"a byte order mark and CRLF line ends",
       "\xEF\xBB\xBF[database]\r\npassword = crlf\r\n[web]\r\ndraw_host = http://a.example\r\n",
       {{"database.password", "crlf"}, {"web.draw_host", "http://a.example"}}},
      {"blanks around '=' and values, names in any case, an empty value",
       "[DataBase]\n\tPassWord\t=\t  two  words \t\n[WEB]\nDraw_Host=http://a.example\nprize_host =\n",
       {{"database.password", "two  words"}, {"web.draw_host", "http://a.example"}}},
      {"binary bytes other than zero are kept as written",
       "[database]\npassword = \x01\x7f\xff\xfe\xe5\xaf\x86\n[web]\ndraw_host = http://a.example\n",
       {{"database.password", "\x01\x7f\xff\xfe\xe5\xaf\x86"}, {"web.draw_host", "http://a.example"}}},
      {"a zero byte: not UTF-8 text, such as a file saved as UTF-16",
       "\xff\xfe[\0d\0]\0\n\0[database]\npassword = mine\n"s,
       {},
       "它含有零字节，不是 UTF-8 编码的文本",
       "请把它另存为 UTF-8 编码"},
      {"mode 000",
       "[database]\npassword = mine\n",
       {},
       "当前用户没有读取它的权限（Permission denied）",
       "请让当前用户可以读取该文件",
       Case::kNoRead},
      {"a folder in the file's place",
       "",
       {},
       "该位置是一个文件夹，不是文件（Is a directory）",
       "请移走该文件夹，在该位置放入设置文件",
       Case::kFolder},
      {"no file: the defaults, silently", "", {}, "", "", Case::kNothing},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (tmp.path() / ("settings" + std::to_string(n++) + ".ini")).string();
    if (c.kind == Case::kFolder) std::filesystem::create_directory(path);
    if (c.kind == Case::kFile || c.kind == Case::kNoRead) std::ofstream(path, std::ios::binary) << c.text;
    if (c.kind == Case::kNoRead) {
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    }
    const Read read = readAsUser(path);
    EXPECT_EQ(read.message, c.cause.empty() ? std::string() : unreadable(path, c.cause, c.remedy));
    for (const Key& k : kKeys) {
      const std::string name = k.section + "." + k.key;
      const auto set = c.values.find(name);
      EXPECT_EQ(read.values.at(name), set == c.values.end() ? k.fallback : set->second) << name;
    }
    // The file is left as it was.
    if (c.kind == Case::kFile) {
      std::ifstream in(path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
  }
}

}  // namespace
}  // namespace ssq
