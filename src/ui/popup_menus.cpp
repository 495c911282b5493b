/*
 * Builds four popup menus, owned by the main window, whose items act on whichever grid is set as
 * the target. popup sets that grid and the window it is over, then runs the menu. Each item calls
 * a plain function on the grid and does nothing while no target is set. A failure is reported over
 * that window, or over the owner once the window is gone.
 */
#include "ui/popup_menus.h"

#include <QAction>
#include <QMenu>

#include "common/grid_copies.h"
#include "ui/action_guard.h"
#include "ui/rank_chart_window.h"

namespace ssq {

namespace {
void setNumberColumnsHidden(Grid& grid, bool hidden) {
  // Columns 3 to 35 are 33 columns, and a narrower grid stops at its last column: with 20 columns,
  // only columns 3 to 19 change.
  Grid::UpdateBatch batch(grid);
  for (int c = 3; c <= 35 && c < grid.cols(); ++c) grid.setColHidden(c, hidden);
}
}  // namespace

void PopupMenus::m_hide_zst_Click(Grid& grid) {
  setNumberColumnsHidden(grid, true);
}
void PopupMenus::m_disp_zst_Click(Grid& grid) {
  setNumberColumnsHidden(grid, false);
}

PopupMenus::PopupMenus(QWidget* owner) : QObject(owner), owner_(owner) {
  Menu_hide_vs_zst = menu(owner, "Menu_hide_vs_zst", "表格");
  item(Menu_hide_vs_zst, "m_hide_zst", "隐藏走势图", &m_hide_zst_Click);
  item(Menu_hide_vs_zst, "m_disp_zst", "显示走势图", &m_disp_zst_Click);
  shama_bgfz = menu(owner, "shama_bgfz", "杀码表格复制");
  item(shama_bgfz, "m_smfuzi", "复制选中的号码", &CopyGridSelection);
  // The mode comes from the grid's column count at click time: 40 columns give (40-4)/6-1 = 5.
  item(shama_bgfz, "shama_tiaojiangeshi", "复制成条件格式",
       [](Grid& g) { CopyGridRowsAsConditions(g, killCopyMode(g.cols())); });
  m_fzhm1 = menu(owner, "m_fzhm1", "复制号码1");
  item(m_fzhm1, "m_fzhm", "复制选中的号码", &CopyGridSelection);
  m_frmLengrePaiming = menu(owner, "m_frmLengrePaiming", "排名分析");
  item(m_frmLengrePaiming, "m_frmLengren_fuzhi", "复制选中的号码", &CopyGridSelection);
  item(m_frmLengrePaiming, "m_frmlengre_hmpm", "该号排名分析", &OpenRankChart);
}

QMenu* PopupMenus::menu(QWidget* owner, const QString& name, const QString& caption) {
  auto* m = new QMenu(caption, owner);
  m->setObjectName(name);
  return m;
}

void PopupMenus::item(QMenu* menu, const QString& name, const QString& caption, void (*act)(Grid&)) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  ConnectAction(
      a, &QAction::triggered, this,
      [this, act] {
        if (target_) act(*target_);
      },
      [this]() -> QWidget* { return over_ ? over_.data() : owner_; });
}

void PopupMenus::popup(QMenu* menu, Grid& grid, QWidget* over, const QPoint& globalPos) {
  setTarget(&grid, over);
  // exec blocks until the menu closes. The target stays set afterwards.
  menu->exec(globalPos);
}

}  // namespace ssq
