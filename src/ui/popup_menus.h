#pragma once
// The main window's popup menus that other windows' grids pop up; their items act on that grid.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "platform/grid/grid.h"

class QMenu;

namespace ssq {

class PopupMenus : public QObject {
  Q_OBJECT
 public:
  explicit PopupMenus(QWidget* owner);

  QMenu* Menu_hide_vs_zst;    // "表格": the trend chart's number columns
  QMenu* shama_bgfz;          // "杀码表格复制": the kill table
  QMenu* m_fzhm1;             // "复制号码1": the edge-code table
  QMenu* m_frmLengrePaiming;  // "排名分析": the cold/hot table

  // Pops the menu up at the given place over the window the user is in, acting on its grid; a failure
  // of an item names that window.
  void popup(QMenu* menu, Grid& grid, QWidget* over, const QPoint& globalPos);
  // The grid the next chosen item acts on, and the window it is in (tests choose items without popping
  // up).
  void setTarget(Grid* grid, QWidget* over = nullptr) {
    target_ = grid;
    over_ = over;
  }

  // Hide or show columns 3 to 35, the 33 number columns of the trend chart.
  static void m_hide_zst_Click(Grid& grid);
  static void m_disp_zst_Click(Grid& grid);
  // The condition-copy mode of a kill table with the given number of columns.
  static int killCopyMode(int cols) { return (cols - 4) / 6 - 1; }

 private:
  QMenu* menu(QWidget* owner, const QString& name, const QString& caption);
  void item(QMenu* menu, const QString& name, const QString& caption, void (*act)(Grid&));
  QWidget* owner_;
  Grid* target_ = nullptr;
  QPointer<QWidget> over_;
};

}  // namespace ssq
