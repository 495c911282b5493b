/*
 * Runs the main window: the issue-range row, a hidden progress frame, the result grid, the status
 * bar and menus built from MainMenuTable. Learning and the three web updates disable the controls
 * that could start a second run and re-enable them through RunRestore. They share run_, so a close
 * during a run is seen once it returns. A static QPointer holds the main window, so instance()
 * turns null after the window is deleted on close.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

#include "common/issue_lists.h"
#include "data/banker_settings.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "data/startup.h"
#include "learning/banker_grid.h"
#include "learning/banker_learning.h"
#include "learning/banker_recommendation.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "ui/action_guard.h"
#include "ui/combo_binding.h"
#include "ui/grid_view.h"
#include "ui/main_menu.h"
#include "ui/popup_menus.h"
#include "ui/progress_frame.h"
#include "ui/update_progress_window.h"
#include "update/ball_order_update.h"
#include "update/draw_update.h"
#include "update/prize_update.h"

namespace ssq {

namespace {
// The QPointer clears itself when the window is destroyed, which WA_DeleteOnClose does once a
// close is accepted.
QPointer<frmMain>& mainSlot() {
  static QPointer<frmMain> p;
  return p;
}
}  // namespace

frmMain* frmMain::instance() {
  return mainSlot().data();
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  // Each new frmMain replaces the previous one in the slot.
  mainSlot() = this;
  setWindowTitle(QStringLiteral("Kavmora ") + KAVMORA_VERSION);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(buildConditions());
  buildProgressFrame(layout);
  Frame1 = new QGroupBox(QStringLiteral("分析结果"), central);
  auto* frameLayout = new QVBoxLayout(Frame1);
  grid.setFontName("宋体");
  vs1 = new GridView(grid, Frame1);
  frameLayout->addWidget(vs1);
  layout->addWidget(Frame1, 1);
  popups = new PopupMenus(this);
  setCentralWidget(central);

  panel1_ = new QLabel(this);
  panel2_ = new QLabel(this);
  statusBar()->addWidget(panel1_);
  statusBar()->addWidget(panel2_, 1);
  buildMenus();

  FillIssueCombos(cboSdateModel, cboEdateModel, false);
  SetStatusText(1, QStringLiteral("最新:") + QString::fromStdString(MaxKjqh));
  // The grid starts empty until 胆码推荐 fills it.
  grid.setRows(0);
  ShowLearnMode();
  resize(1000, 700);
}

QWidget* frmMain::buildConditions() {
  auto* frame2 = new QFrame(this);
  auto* row = new QHBoxLayout(frame2);
  Command1 = new QPushButton(QStringLiteral("胆码推荐"), frame2);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
  Command3 = new QPushButton(QStringLiteral("购买彩票"), frame2);
  ConnectAction(Command3, &QPushButton::clicked, this, [] { OpenBuyTicketPage(); });
  cboSdate = AddBoundCombo(row, frame2, QStringLiteral("开始期号:"), cboSdateModel, true);
  cboEdate = AddBoundCombo(row, frame2, QStringLiteral("结束期号:"), cboEdateModel, true);
  row->addWidget(Command1);
  row->addStretch(1);
  row->addWidget(Command3);
  return frame2;
}

void frmMain::buildProgressFrame(QVBoxLayout* layout) {
  const ProgressFrame progress = BuildProgressFrame(this, QStringLiteral("正在学习中......."));
  frmMsg = progress.frame;
  LBLmsg = progress.value;
  layout->addWidget(frmMsg);
}

void frmMain::buildMenus() {
  for (const auto& menu : MainMenuTable()) {
    // A top-level entry with an action gets a bare menu-bar action; any items it lists are not
    // built.
    if (menu.action) {
      // A top-level item without a drop-down: acts when chosen.
      QAction* a = menuBar()->addAction(menu.caption);
      a->setObjectName(menu.name);
      // The action is copied into the lambda because the table returned by MainMenuTable is
      // destroyed when the loop ends.
      auto run = menu.action;
      ConnectAction(a, &QAction::triggered, this, [this, run] { run(*this); });
      items_[menu.name] = a;
      continue;
    }
    QMenu* m = menuBar()->addMenu(menu.caption);
    m->setObjectName(menu.name);
    for (const auto& item : menu.items) {
      if (!item.action) continue;  // built with its window
      QAction* a = m->addAction(item.caption);
      a->setObjectName(item.name);
      a->setVisible(!item.hidden);
      auto run = item.action;
      ConnectAction(a, &QAction::triggered, this, [this, run] { run(*this); });
      // items_ is keyed by control name, so a repeated name would replace the earlier entry.
      items_[item.name] = a;
    }
  }
}

QAction* frmMain::menuItem(const QString& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

// Searches a freshly built table rather than items_, so hidden items can be run too. The first
// match wins, a top-level entry before its own items. A name with no action, or no match, does
// nothing.
void frmMain::trigger(const QString& name) {
  for (const auto& menu : MainMenuTable()) {
    if (menu.name == name && menu.action) return menu.action(*this);
    for (const auto& item : menu.items)
      if (item.name == name && item.action) return item.action(*this);
  }
}

// Panel 1 is the left label; any other number writes to panel 2. The text is trimmed before it is
// shown.
void frmMain::SetStatusText(int panel, const QString& text) {
  (panel == 1 ? panel1_ : panel2_)->setText(text.trimmed());
}

QString frmMain::statusText(int panel) const {
  return (panel == 1 ? panel1_ : panel2_)->text();
}

void frmMain::ShowLearnMode() {
  SetStatusText(2, QString::fromStdString(LearningModeText()));
}

// The status text is set even when the recommendation fails, so its message reaches panel 2. The
// grid and frame caption change only when rec.ok is true.
void frmMain::Command1_Click() {
  BankerRecommendation rec = RecommendBankers(cboSdateModel.text(), cboEdateModel.text());
  SetStatusText(2, QString::fromStdString(rec.statusText));
  if (!rec.ok) return;
  FillBankerGrid(rec, grid);
  Frame1->setTitle(QString::fromStdString(rec.caption));
}

// The three learning items and 胆码推荐 are switched together. m_xuexi_Click uses Command1's enabled
// state as its own busy flag.
void frmMain::setLearningBusy(bool busy) {
  for (const char* name : {"m_xuexi", "m_rs", "m_sr"})
    if (QAction* a = menuItem(name)) a->setEnabled(!busy);
  Command1->setEnabled(!busy);
  frmMsg->setVisible(busy);
}

void frmMain::m_xuexi_Click() {
  if (!Command1->isEnabled()) return;  // a run is going on
  // The scope ties this run to run_, whose closed() is checked once learning returns.
  RunGuard::Scope scope(run_);
  LBLmsg->clear();
  setLearningBusy(true);
  // idle holds the re-enabling; now() runs it as soon as learning returns, before the lists are
  // refilled.
  RunRestore idle(this, [this] { setLearningBusy(false); });
  // Learning runs up to the chosen end issue. Each progress string replaces the label text.
  bool ok = RunBankerLearning(cboEdateModel.text(), [this](const std::string& done) {
    LBLmsg->setText(QString::fromStdString(done));
  });
  idle.now();
  // After a failed run, or a close during the run, nothing more touches the window.
  if (!ok || run_.closed()) return;
  FillIssueCombos(cboSdateModel, cboEdateModel, false);
  Command1_Click();
}

void frmMain::runUpdate(const QString& title,
                        const std::function<void(const std::function<void(const std::string&)>&)>& update) {
  // The three update items act as one busy flag: any update disables all of them.
  const char* names[] = {"m_u", "up_jc", "up_cq"};
  for (const char* name : names)
    if (QAction* a = menuItem(name)) {
      if (!a->isEnabled()) return;  // an update is running
    }
  RunGuard::Scope scope(run_);
  for (const char* name : names)
    if (QAction* a = menuItem(name)) a->setEnabled(false);
  // The lambda captures names by copy, which copies the array, so the restore step keeps its own
  // list.
  RunRestore idle(this, [this, names] {
    for (const char* name : names)
      if (QAction* a = menuItem(name)) a->setEnabled(true);
  });
  // The title is used both as the progress window's title and as its caption.
  RunWithUpdateProgress(this, title, title, update);
  idle.now();
}

void frmMain::m_u_Click() {
  // Another copy may have stored draws meanwhile: the lists follow what is stored, up to date included.
  const std::string before = MaxKjqh;
  runUpdate(QStringLiteral("更新开奖数据"), [](const auto& progress) { UpdateKjData(progress); });
  if (MaxKjqh == before) return;
  SetStatusText(1, QStringLiteral("最新:") + QString::fromStdString(MaxKjqh));
  FillIssueCombos(cboSdateModel, cboEdateModel, false);
}

void frmMain::up_jc_Click() {
  runUpdate(QStringLiteral("更新奖池信息"), [](const auto& progress) { UpdateJcData(progress); });
}

void frmMain::up_cq_Click() {
  runUpdate(QStringLiteral("更新出球顺序"), [](const auto& progress) { UpdateCqsx(progress); });
}

void frmMain::closeEvent(QCloseEvent* event) {
  // The window stays open unless the user confirmed and the connection closed.
  event->ignore();
  // The confirmation runs inside RunAction. Cancelling returns with the event still ignored.
  RunAction(this, QString(), [&] {
    if (desktop().messageBox(" 您确定要退出软件吗？", " 退出软件", MsgIcon::None, MsgButtons::OkCancel) !=
        MsgResult::Ok)
      return;
    // The connection closes and run_ learns of the close before the event is accepted. Only then
    // does WA_DeleteOnClose delete the window.
    Conn().close();
    run_.windowClosing();
    event->accept();
  });
}

}  // namespace ssq
