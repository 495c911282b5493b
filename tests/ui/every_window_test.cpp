/*
 * Opens every window the program can show, through each entry of the main menu table and directly
 * for the windows only other windows open. For each window class it records, through
 * unguardedConnections, the user-signal connections that bypass the guard. Modal windows are
 * caught by a zero timer queued before each trigger, inspected while they block, and closed so
 * that the trigger returns. The test then requires each listed class to have been seen once and to
 * have no unguarded connection, and it deletes the windows it left open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/guard_checks.h"
#include "support/temp_database.h"
#include "ui/edge_rowcol_window.h"
#include "ui/formula_filter_window.h"
#include "ui/formula_stats_window.h"
#include "ui/kill_records_window.h"
#include "ui/kill_settings_dialog.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/rank_chart_window.h"
#include "ui/segment_chart_window.h"

namespace ssq {
namespace {

using namespace testing;

// Every window the program opens connects the user's signals only through the guard: the main window,
// every item of its menus, and the windows other windows open.
TEST(EveryWindow, ConnectsTheUsersSignalsOnlyThroughTheGuard) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(GenerateDraws(65));
  LoadMaxKjqh();
  // Keyed by class name, so a window seen again overwrites its earlier entry instead of adding
  // one.
  std::map<std::string, std::vector<std::string>> unguarded;  // by window class
  auto look = [&](QWidget* w) { unguarded[w->metaObject()->className()] = unguardedConnections(w); };
  auto lookAtOpenWindows = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && QByteArray(w->metaObject()->className()).startsWith("ssq::")) look(w);
  };

  frmMain main;
  main.show();
  for (const MenuSpec& menu : MainMenuTable()) {
    std::vector<QString> names;
    // A menu that has its own action is triggered as well as its items.
    if (menu.action) names.push_back(menu.name);
    for (const MenuItemSpec& item : menu.items) names.push_back(item.name);
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString());
      QAction* a = main.menuItem(name);
      if (!a) continue;  // built with its window
      // A modal window is looked at while it shows, then closed.
      QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          look(modal);
          modal->close();
        }
      });
      a->trigger();
      // Lets windows opened without blocking show before the scan.
      QApplication::processEvents();
      lookAtOpenWindows();
    }
  }
  // The windows that other windows open.
  openWindow<frmShaHaoYLSX>();
  openWindow<frmSHAMAxxjl>();
  openWindow<frmLrHMfx>();
  openWindow<frmBMHanglie>();
  lookAtOpenWindows();
  // These two dialogs are built on the stack and inspected without being shown.
  frmSHAMAxuexi killSettings;
  look(&killSettings);
  frmQDDZ segmentChoice;
  look(&segmentChoice);

  // Every class must be in the map, so a window that never opened fails here rather than passing
  // unchecked.
  for (const char* w :
       {"ssq::frmMain",       "ssq::frmHistory",       "ssq::frmXUEXI",         "ssq::frmxxjl",
        "ssq::frmZST",        "ssq::frmWeizhi1107568", "ssq::frmWeiShu",        "ssq::frmLHzst",
        "ssq::frmWeiHangLie", "ssq::frmSale",          "ssq::frmLSBJ",          "ssq::ZDY_XDM",
        "ssq::frmMtoN",       "ssq::frmDFjishuan",     "ssq::frmJianGe",        "ssq::frmHeZhi",
        "ssq::frmLengRe",     "ssq::frmBianMa",        "ssq::frmHongHaomaGens", "ssq::frm18MaWeiHong",
        "ssq::frmWeiLan",     "ssq::frmSHAMA",         "ssq::frmShaHao",        "ssq::frmShaHaoYLSX",
        "ssq::frmSHAMAxxjl",  "ssq::frmLrHMfx",        "ssq::frmBMHanglie",     "ssq::frmSHAMAxuexi",
        "ssq::frmQDDZ"})
    EXPECT_EQ(unguarded.count(w), 1u) << w << " was not opened";
  for (const auto& [window, found] : unguarded) EXPECT_EQ(found, std::vector<std::string>{}) << window;

  // QPointer guards each pointer, so a window already deleted along with another becomes null and
  // its delete does nothing; the stack-built main window is left out.
  std::vector<QPointer<QWidget>> opened;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->isVisible() && QByteArray(w->metaObject()->className()).startsWith("ssq::"))
      opened.emplace_back(w);
  for (const QPointer<QWidget>& w : opened) delete w.data();
}

}  // namespace
}  // namespace ssq
