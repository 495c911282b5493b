#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "data/draw_state.h"
#include "support/lottery_site.h"
#include "support/temp_database.h"
#include "ui/main_window.h"

namespace ssq {
namespace {

TEST(frmMain, DrawUpdateRefreshesStatusAndLists) {
  testing::TempDatabase db;
  RecordingDesktop d;
  testing::LotterySite site;
  site.useForAllHosts();
  auto draws = testing::GenerateDraws(30);
  site.serveResults(draws);
  frmMain w;
  EXPECT_EQ(w.statusText(1), "最新:");
  w.trigger("m_u");
  ASSERT_FALSE(d.boxes.empty());
  EXPECT_EQ(d.boxes.back().text, "共更新30期!");
  EXPECT_EQ(w.statusText(1), "最新:" + QString::number(draws.back().kjqh));
  EXPECT_EQ(w.cboEdate->count(), 30);
  EXPECT_EQ(w.cboEdate->currentText(), QString::number(draws.back().kjqh));
  EXPECT_TRUE(w.menuItem("m_u")->isEnabled()) << "enabled again after the run";

  site.servePrizes(draws);
  w.trigger("up_jc");
  EXPECT_EQ(d.boxes.back().text, "共更新30期！");
}

}  // namespace
}  // namespace ssq
