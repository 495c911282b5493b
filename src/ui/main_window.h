#pragma once
#include <QMainWindow>
#include <functional>
#include <map>

#include "platform/grid/grid.h"
#include "platform/grid/list_model.h"
#include "ui/run_guard.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace ssq {

class GridView;
class PopupMenus;

// The main window: the issue range, the recommendation grid, the menus and the status bar.
class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);

  // The single main window, or nullptr once it has closed.
  static frmMain* instance();

  void SetStatusText(int panel, const QString& text);
  QString statusText(int panel) const;
  // The learning-mode text of panel 2 from the current settings.
  void ShowLearnMode();

  // The menu item with the given control name (for tests and for the windows that add items).
  QAction* menuItem(const QString& name) const;
  // Runs a menu item's action by its control name.
  void trigger(const QString& name);

  // The banker recommendation for the chosen range ("胆码推荐").
  void Command1_Click();
  // "开始学习": learning, its record, the lists refilled and the recommendation.
  void m_xuexi_Click();
  // The three web updates ("更新开奖数据", "更新奖池信息", "更新出球顺序").
  void m_u_Click();
  void up_jc_Click();
  void up_cq_Click();

  Grid grid;
  ListModel cboSdateModel;
  ListModel cboEdateModel;
  QComboBox* cboSdate = nullptr;
  QComboBox* cboEdate = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QFrame* frmMsg = nullptr;
  QLabel* LBLmsg = nullptr;
  GridView* vs1 = nullptr;
  // The popup menus other windows' grids pop up.
  PopupMenus* popups = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  QWidget* buildConditions();
  void buildProgressFrame(QVBoxLayout* layout);

  // The controls that must not start a second run while learning.
  void setLearningBusy(bool busy);
  // Runs one web update with its progress window, the update items disabled.
  void runUpdate(const QString& title,
                 const std::function<void(const std::function<void(const std::string&)>&)>& update);

  // Web updates and learning let events run, so the user may close the window meanwhile.
  RunGuard run_{this};

  QLabel* panel1_;
  QLabel* panel2_;
  std::map<QString, QAction*> items_;
};

}  // namespace ssq
