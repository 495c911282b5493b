/*
 * Tests that the main window's update items refresh the status bar and the issue list, and that
 * each item reports a missing host name. The fixture's members are built in declaration order, so
 * the database and the recording desktop exist before the window is made. Every host points at the
 * fake site, which serves 30 generated draws.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <string>
#include <vector>

#include "data/draw_state.h"
#include "support/lottery_site.h"
#include "support/second_copy.h"
#include "support/temp_database.h"
#include "ui/main_window.h"

namespace ssq {
namespace {

// The main window over an empty database, every site serving the results of 30 draws.
class MainWindowWithSite : public ::testing::Test {
 protected:
  MainWindowWithSite() {
    site.useForAllHosts();
    site.serveResults(draws);
  }
  testing::TempDatabase db;
  RecordingDesktop d;
  testing::LotterySite site;
  std::vector<testing::Draw> draws = testing::GenerateDraws(30);
  frmMain w;
};

TEST_F(MainWindowWithSite, DrawUpdateRefreshesStatusAndLists) {
  EXPECT_EQ(w.statusText(1), "最新:");
  w.trigger("m_u");
  ASSERT_FALSE(d.boxes.empty());
  // The draw box ends in an ASCII "!", while the prize box below ends in a full-width "！"; each
  // test expects its box's own mark.
  EXPECT_EQ(d.boxes.back().text, "共更新30期!");
  EXPECT_EQ(w.statusText(1), "最新:" + QString::number(draws.back().kjqh));
  EXPECT_EQ(w.cboEdate->count(), 30);
  EXPECT_EQ(w.cboEdate->currentText(), QString::number(draws.back().kjqh));
  EXPECT_TRUE(w.menuItem("m_u")->isEnabled()) << "enabled again after the run";

  // Prizes are served only now, after the draw update has stored the 30 draws.
  site.servePrizes(draws);
  w.trigger("up_jc");
  EXPECT_EQ(d.boxes.back().text, "共更新30期！");
}

// The other copy stores all 30 draws after the window opened; the update finds nothing new but
// still reloads the status and the list from the store.
TEST_F(MainWindowWithSite, DrawsAnotherCopyStoredShowAfterAnUpToDateUpdate) {
  {
    testing::SecondCopy other(db.path());
    other.lockAndWriteDraws(draws, 0, draws.size());
    other.commit();
  }
  EXPECT_EQ(w.statusText(1), "最新:") << "opened before the other copy stored";
  w.trigger("m_u");
  ASSERT_FALSE(d.boxes.empty());
  EXPECT_EQ(d.boxes.back().text, "数据为最新，无需更新！");
  EXPECT_EQ(w.statusText(1), "最新:" + QString::number(draws.back().kjqh));
  EXPECT_EQ(w.cboEdate->count(), 30);
  EXPECT_EQ(w.cboEdate->currentText(), QString::number(draws.back().kjqh));
}

TEST(frmMain, UpdateItemsWithoutAHostNameTheirSetting) {
  testing::TempDatabase db;  // fresh settings: every host empty
  RecordingDesktop d;
  frmMain w;
  struct Item {
    const char* menu;
    std::string text;
    std::string key;
  };
  const Item items[] = {{"m_u", "更新开奖数据", "draw_host"},
                        {"up_jc", "更新奖池信息", "prize_host"},
                        {"up_cq", "更新出球顺序", "ball_order_host"}};
  for (const Item& item : items) {
    SCOPED_TRACE(item.menu);
    // The desktop is cleared so that each item's message is checked on its own.
    d.clear();
    ASSERT_EQ(w.menuItem(item.menu)->text().toStdString(), item.text);
    w.trigger(item.menu);
    // The message is built from the item's text, the settings file under the database folder, and
    // the item's key.
    EXPECT_EQ(d.texts(), std::vector<std::string>{item.text + "失败：网站地址未设置！\n请在设置文件 " +
                                                  db.folder() + "/data/settings.ini 的 [web] 中填写 " +
                                                  item.key + "，然后重新启动软件。"});
    EXPECT_TRUE(w.menuItem(item.menu)->isEnabled());
  }
  // No update succeeded, so the status still shows no newest issue.
  EXPECT_EQ(w.statusText(1), "最新:");
}

}  // namespace
}  // namespace ssq
