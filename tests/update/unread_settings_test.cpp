// A setting that could not be read is not asked to be filled in: the message says why it is unknown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/open_links.h"
#include "platform/settings/settings.h"
#include "support/temp_database.h"
#include "update/draw_update.h"
#include "update/prize_update.h"

namespace ssq {
namespace {

namespace fs = std::filesystem;

// Each case makes the settings file differently, then runs the draw update, the prize update and
// the buy link, and checks the three texts they show and the settings problem that is kept.
TEST(UnreadSettings, KeysOfAFileNotReadAreNamedWithWhyNotAskedFor) {
  testing::TempDatabase db;
  const std::string file = db.folder() + "/data/settings.ini";
  const std::string fill = "，然后重新启动软件。";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string problem;  // the settings' own message; empty: the file was read
    // drawHostUnused is true when draw_host's value could not be used, and otherKeysUnused when
    // the whole file went unread; the file without keys sets neither, so every key there is asked
    // to be filled in.
    bool drawHostUnused, otherKeysUnused;
  };
  const std::string linkNowhere =
      "设置文件无法读取：" + file + "（它指向 " + db.folder() +
      "/usb/"
      "settings.ini）\n这个链接指向的文件不在那里。请接上那个文件所在的磁盘，或把它放回那里，或者删除这个"
      "链接，然后重新启动软件。在此之前软件使用默认设置。";
  const std::string gbk =
      "设置文件中有的值无法使用：" + file +
      "\n[web] draw_host 的值不是 UTF-8 编码的文本（例如按 GBK 编码保存的中文）。请把该文件"
      "另存为 UTF-8 编码，然后重新启动软件。在此之前该设置使用默认值。";
  // The link is relative to data/, so it leads to db.folder()/usb/settings.ini, which is never
  // made; that path is the one quoted in linkNowhere.
  const Case cases[] = {
      {"a link to a disk that is not mounted", [&] { fs::create_symlink("../usb/settings.ini", file); },
       linkNowhere, true, true},
      // 首页 in GBK.
      {"the draw host in GBK", [&] { std::ofstream(file) << "[web]\ndraw_host = http://\xCA\xD7\xD2\xB3\n"; },
       gbk, true, false},
      {"a file without the keys", [&] { std::ofstream(file) << "[web]\n"; }, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's file or link must go first: create_symlink throws when the path already
    // exists.
    fs::remove(file);
    c.make();
    // The settings are expected to be read again from the file just made, so AppSettingsProblem
    // matches this case.
    ForgetAppSettings();
    RecordingDesktop d;
    UpdateKjData();
    UpdateJcData();
    OpenSettingsLink(AppSettings().buyUrl, "购买彩票", "buy_url");
    // A key that was read but missing asks to be filled in; an unused key says why it is unknown,
    // with the reason chosen by whether the whole file went unread, followed by the settings' own
    // message.
    const auto told = [&](const std::string& what, const std::string& section, const std::string& key,
                          bool unused) {
      if (!unused)
        return what + "未设置！\n请在设置文件 " + file + " 的 [" + section + "] 中填写 " + key + fill;
      return what + "未知！" + (c.otherKeysUnused ? "设置文件没有读取。" : "它在设置文件中的值无法使用。") +
             "\n" + c.problem;
    };
    EXPECT_EQ(d.texts(), (std::vector<std::string>{
                             "更新开奖数据失败：" + told("网站地址", "web", "draw_host", c.drawHostUnused),
                             "更新奖池信息失败：" + told("网站地址", "web", "prize_host", c.otherKeysUnused),
                             told("“购买彩票”的网址", "links", "buy_url", c.otherKeysUnused)}));
    EXPECT_EQ(AppSettingsProblem(), c.problem);
  }
  // Forgets the last case's settings so later tests do not start from the linked or GBK file.
  ForgetAppSettings();
}

}  // namespace
}  // namespace ssq
