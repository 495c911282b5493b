#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/file/whole_file.h"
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

// Long enough for any read of a small file on a busy machine; a read that waits instead (a FIFO opened
// without O_NONBLOCK waits for a writer that never comes) ends the child, and so fails its case.
constexpr unsigned kReadDeadlineSeconds = 30;

// Reads the file as an unprivileged user would, so that file modes bind under root too. Nothing, with a
// failure, when the read did not finish.
std::optional<Read> readAsUser(const std::string& path) {
  std::vector<std::string> fields;
  try {
    fields = testing::UnpackFields(testing::RunUnprivileged([&] {
      ::alarm(kReadDeadlineSeconds);
      std::string message;
      const Settings s = LoadSettings(path, &message);
      std::vector<std::string> out{message};
      for (const Key& k : kKeys) out.push_back(s.*k.value);
      return testing::PackFields(out);
    }));
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the read did not finish within " << kReadDeadlineSeconds << " s: " << e.what();
    return std::nullopt;
  }
  if (fields.size() != 1 + std::size(kKeys)) {
    ADD_FAILURE() << "the child sent " << fields.size() << " fields";
    return std::nullopt;
  }
  Read r;
  r.message = fields[0];
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    r.values[kKeys[i].section + "." + kKeys[i].key] = fields[i + 1];
  return r;
}

std::string unreadable(const std::string& path, const std::string& cause, const std::string& remedy) {
  return "设置文件无法读取：" + path + "\n" + cause + "。" + remedy +
         "，然后重新启动软件。在此之前软件使用默认设置。";
}

// The message for values left unused; keys names them as "[section] key", in the order of the keys.
std::string notUtf8(const std::string& path, const std::string& keys, bool several) {
  return "设置文件中有的值无法使用：" + path + "\n" + keys +
         " 的值不是 UTF-8 编码的文本（例如按 GBK 编码保存的中文）。请把该文件另存为 UTF-8 "
         "编码，然后重新启动软件。在此之前" +
         (several ? "这些设置" : "该设置") + "使用默认值。";
}

// A settings file of exactly size bytes: text, then one comment line that fills it up.
std::string fileOfSize(const std::string& text, std::size_t size) {
  return text + ";" + std::string(size - text.size() - 2, 'x') + "\n";
}

// The largest settings file read, as the README gives it.
constexpr std::size_t kMaxBytes = 1 << 20;

// GBK bytes of 中文, 首页, 更新 and 说明.
const std::string kGbkChinese = "\xD6\xD0\xCE\xC4", kGbkHome = "\xCA\xD7\xD2\xB3",
                  kGbkUpdate = "\xB8\xFC\xD0\xC2", kGbkNote = "\xCB\xB5\xC3\xF7";

// A Unix socket bound at a path, which leaves a socket file there.
class Socket {
 public:
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool bind(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

 private:
  int fd_ = -1;
};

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
    std::string cause, remedy;                  // the message of a file not read; none when empty
    enum {
      kFile,
      kNoRead,
      kFolder,
      kNothing,
      kFifo,
      kSocket,
      kLinkToZero,
      kLinkNowhere,
      kLinkLoop,
      kUnderAFile
    } kind = kFile;
    std::string unused = {};  // the keys named as not UTF-8, instead of cause and remedy
    bool several = false;     // more than one of them
  };
  const std::string inBudget = "[database]\npassword = mine\n[updater]\nfile = Up.exe\n";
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
      {"control bytes other than zero in UTF-8 text are kept as written",
       "[database]\npassword = \x01\x7f\xe5\xaf\x86\n[web]\ndraw_host = http://a.example\n",
       {{"database.password", "\x01\x7f\xe5\xaf\x86"}, {"web.draw_host", "http://a.example"}}},
      {"values saved in GBK are named and keep their defaults, the other keys are read",
       "[database]\npassword = mine\n[links]\nhome_url = http://h.example\nbuy_url = http://b.example/" +
           kGbkChinese + "\n[updater]\nfile = D:\\" + kGbkUpdate + ".exe\n",
       {{"database.password", "mine"}, {"links.home_url", "http://h.example"}},
       "",
       "",
       Case::kFile,
       "[links] buy_url、[updater] file",
       true},
      {"one value in GBK, its key written in capitals",
       "[WEB]\ndraw_host = http://a.example\n[Links]\nHOME_URL = http://" + kGbkHome + ".example\n",
       {{"web.draw_host", "http://a.example"}},
       "",
       "",
       Case::kFile,
       "[links] home_url"},
      {"bytes of no UTF-8 sequence, and a sequence cut short",
       "[database]\npassword = \xff\xfe\n[web]\nsales_host = http://s.example/\xE5\xAF\n",
       {},
       "",
       "",
       Case::kFile,
       "[database] password、[web] sales_host",
       true},
      {"GBK in comments, in keys and sections the program does not read: no harm",
       "; " + kGbkNote + "\n[database]\n# " + kGbkNote + " \xff\npassword = mine\n  ; " + kGbkUpdate +
           "\n[links]\nold_url = " + kGbkHome + "\n[" + kGbkHome + "]\nhome_url = " + kGbkHome + "\n",
       {{"database.password", "mine"}}},
      {"a file of exactly 1 MB is read",
       fileOfSize(inBudget, kMaxBytes),
       {{"database.password", "mine"}, {"updater.file", "Up.exe"}}},
      {"a file one byte over 1 MB is refused",
       fileOfSize(inBudget, kMaxBytes + 1),
       {},
       "它超过了设置文件的大小上限 1 MB（1048576 字节）",
       "请换用正常的设置文件"},
      {"a FIFO without a writer",
       "",
       {},
       "该位置是一个命名管道（FIFO），不是文件",
       "请移走它，在该位置放入设置文件",
       Case::kFifo},
      {"a socket",
       "",
       {},
       "该位置是一个套接字（socket），不是文件",
       "请移走它，在该位置放入设置文件",
       Case::kSocket},
      {"a symbolic link to /dev/zero",
       "",
       {},
       "该位置是指向 /dev/zero 的链接，那里是一个字符设备，不是文件",
       "请移走它，在该位置放入设置文件",
       Case::kLinkToZero},
      {"a zero byte: not UTF-8 text, such as a file saved as UTF-16",
       "\xff\xfe[\0d\0]\0\n\0[database]\npassword = mine\n"s,
       {},
       "它含有零字节，不是 UTF-8 编码的文本",
       "请把它另存为 UTF-8 编码"},
      {"mode 000",
       "[database]\npassword = mine\n",
       {},
       "当前用户没有权限",
       "请让当前用户可以读取该文件",
       Case::kNoRead},
      {"a folder in the file's place",
       "",
       {},
       "该位置是一个文件夹，不是文件",
       "请移走该文件夹，在该位置放入设置文件",
       Case::kFolder},
      {"no file: the defaults, silently", "", {}, "", "", Case::kNothing},
      {"a link to a disk that is not mounted",
       "",
       {},
       "这个链接指向的文件不在那里",
       "请接上那个文件所在的磁盘，或把它放回那里，或者删除这个链接",
       Case::kLinkNowhere},
      {"a link to itself: named as the database's links are",
       "",
       {},
       "经过的符号链接太多，或者链接绕成了圈",
       "请检查通往它的文件夹和链接",
       Case::kLinkLoop},
      {"a file in place of its folder",
       "",
       {},
       "路径中有一项不是文件夹",
       "请检查该文件和它所在的文件夹、磁盘",
       Case::kUnderAFile},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string place = (tmp.path() / ("settings" + std::to_string(n++) + ".ini")).string();
    if (c.kind == Case::kUnderAFile) std::ofstream(place) << "a file, not a folder";
    const std::string path = c.kind == Case::kUnderAFile ? place + "/settings.ini" : place;
    if (c.kind == Case::kFolder) std::filesystem::create_directory(path);
    if (c.kind == Case::kFile || c.kind == Case::kNoRead) std::ofstream(path, std::ios::binary) << c.text;
    if (c.kind == Case::kNoRead) {
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    }
    if (c.kind == Case::kFifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == Case::kLinkToZero) std::filesystem::create_symlink("/dev/zero", path);
    const std::string away = (tmp.path() / "usb" / "settings.ini").string();
    if (c.kind == Case::kLinkNowhere) std::filesystem::create_symlink("usb/settings.ini", path);
    if (c.kind == Case::kLinkLoop) std::filesystem::create_symlink(path, path);
    Socket socket;
    if (c.kind == Case::kSocket) {
      ASSERT_TRUE(socket.bind(path));
    }
    const std::optional<Read> read = readAsUser(path);
    if (!read) continue;
    const std::string message =
        !c.unused.empty() ? notUtf8(path, c.unused, c.several)
        : c.cause.empty() ? std::string()
                          : unreadable(c.kind == Case::kLinkNowhere ? path + "（它指向 " + away + "）" : path,
                                       c.cause, c.remedy);
    EXPECT_EQ(read->message, message);
    for (const Key& k : kKeys) {
      const std::string name = k.section + "." + k.key;
      const auto set = c.values.find(name);
      EXPECT_EQ(read->values.at(name), set == c.values.end() ? k.fallback : set->second) << name;
    }
    // The file is left as it was.
    if (c.kind == Case::kFile) {
      std::ifstream in(path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
  }
}

// The size a file gives may be less than it holds (a file of /proc gives 0, a file may grow while it is
// read): the limit holds for what is read.
TEST(Settings, TheSizeLimitHoldsForWhatIsRead) {
  const std::string path = "/proc/self/status";  // some 1.4 KB that give their size as 0
  std::string bytes;
  FileRead read = ReadWholeFile(path, 100, bytes);
  EXPECT_EQ(read.outcome, FileRead::TooLarge);
  EXPECT_EQ(bytes, "");
  read = ReadWholeFile(path, 1 << 20, bytes);
  EXPECT_EQ(read.outcome, FileRead::Read);
  EXPECT_EQ(bytes.substr(0, 5), "Name:");
  EXPECT_GT(bytes.size(), 100u);
}

}  // namespace
}  // namespace ssq
