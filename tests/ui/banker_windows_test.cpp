/*
 * Drives the main window's banker recommendation and learning run, the learning settings dialog
 * frmXUEXI and the learning records window frmxxjl against a temporary database. A recording
 * desktop captures every message box and counts event pumps. Each test writes its draws, banker
 * settings and table rows first and only then builds the window it checks. Results are read from
 * the widgets and from the database through OpenRecordset. The last test lets events really run,
 * to show that a window closed during a learning run is deleted only after the run returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "../learning/banker_fixture.h"
#include "data/banker_settings.h"
#include "ui/grid_view.h"
#include "ui/learn_records_window.h"
#include "ui/learn_settings_window.h"
#include "ui/main_window.h"
#include "ui/qt_desktop.h"

namespace ssq {
namespace {

using namespace testing;

TEST(frmMain, RecommendationFillsTheGrid) {
  TempDatabase db;
  RecordingDesktop d;
  LoadDraws(db, HandDraws());
  // Five learning periods and two bankers: the frmXUEXI test below shows the argument order is
  // periods, then banker count.
  SetBankerSettings(5, 2);
  db.exec("insert into trate(gs,rate) values('0,23',100),('0,6',80),('6,23',40)");
  frmMain w;
  w.cboSdate->setCurrentText("2003006");
  w.cboEdate->setCurrentText("2003010");
  w.Command1->click();
  EXPECT_TRUE(d.boxes.empty());
  // The title counts the 5 issues 2003006 to 2003010.
  EXPECT_EQ(w.Frame1->title(), "分析结果  共5期数据,概率降低请重新学习");
  // The grid has the periods plus 4 rows: 5 + 4 = 9, as 20 + 4 in the next test.
  ASSERT_EQ(w.vs1->model()->rowCount(), 9);
  // Issues show in short form, without the first two digits of the full issue number 2003007.
  EXPECT_EQ(w.vs1->model()->index(3, 0).data().toString(), "03007");
  EXPECT_EQ(w.vs1->model()->index(8, 4).data().toString(), "100");

  // An end issue before the start issue must be refused with exactly one box, and the earlier
  // result must not be cleared.
  w.cboEdate->setCurrentText("2003005");
  w.Command1->click();
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].text, "结束期号不能小于起始期号！");
  EXPECT_EQ(w.vs1->model()->rowCount(), 9) << "the grid stays";
}

TEST(frmMain, LearningSequenceLearnsRecordsAndRecommends) {
  TempDatabase db;
  RecordingDesktop d;
  auto draws = GenerateDraws(60);
  LoadDraws(db, draws);
  // 20 learning periods and one banker on 60 generated draws.
  SetBankerSettings(20, 1);
  frmMain w;
  w.trigger("m_xuexi");
  EXPECT_FALSE(w.frmMsg->isVisible());
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.menuItem("m_xuexi")->isEnabled());
  // 60 - 20 = 40, so the start combo points at draws[40], the oldest of draws[40..59].
  EXPECT_EQ(w.cboSdate->currentText(), QString::number(draws[40].kjqh)) << "the 20 newest draws";
  EXPECT_EQ(w.vs1->model()->rowCount(), 20 + 4);
  Recordset rs;
  std::string err;
  // A finished run stores exactly one learning record in xxjl.
  ASSERT_EQ(OpenRecordset("select count(*) from xxjl", err, rs), 1);
  EXPECT_EQ(rs[0].toInt(), 1);
}

TEST(frmMain, LearningRunBlocksASecondRunAndTheSettings) {
  TempDatabase db;
  RecordingDesktop d;
  LoadDraws(db, GenerateDraws(40));
  SetBankerSettings(20, 1);
  frmMain w;
  // The first time the learning lets events run: how the window looks, and a second start.
  bool busyShown = false;
  std::vector<bool> enabledMidRun;
  // The hook runs on every event pump; only the first pump is inspected, while the run is
  // certainly in progress.
  d.duringEvents = [&] {
    if (d.eventPumps != 1) return;
    busyShown = w.frmMsg->isVisibleTo(&w);
    for (const char* name : {"m_xuexi", "m_rs", "m_sr"})
      enabledMidRun.push_back(w.menuItem(name)->isEnabled());
    enabledMidRun.push_back(w.Command1->isEnabled());
    // A second start from inside the run must be refused, which the single xxjl row at the end
    // confirms.
    w.trigger("m_xuexi");
  };
  w.trigger("m_xuexi");
  d.duringEvents = nullptr;
  EXPECT_TRUE(busyShown) << "frmMsg shows the run";
  // Both learning menus, the settings item and the recommend button are all disabled during the
  // run.
  EXPECT_EQ(enabledMidRun, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(d.eventPumps, 23) << "one run of the 23 one-banker sets";
  EXPECT_FALSE(w.frmMsg->isVisibleTo(&w));
  // The controls come back once the run has returned.
  EXPECT_TRUE(w.menuItem("m_rs")->isEnabled());
  Recordset rs;
  std::string err;
  ASSERT_EQ(OpenRecordset("select count(*) from xxjl", err, rs), 1);
  EXPECT_EQ(rs[0].toInt(), 1);
}

TEST(frmXUEXI, ShowsAndSavesTheSettings) {
  TempDatabase db;
  RecordingDesktop d;
  SetBankerSettings(30, 3);
  frmXUEXI w;
  EXPECT_EQ(w.Text1->text(), "30");
  EXPECT_EQ(w.cboDMGS->currentText(), "3胆");
  // The banker count combo offers 5 choices.
  EXPECT_EQ(w.cboDMGS->count(), 5);
  // 4 is under the minimum of 5 periods: a box is shown and the dialog stays unaccepted, with
  // result 0.
  w.Text1->setText("4");
  w.Command1->click();
  ASSERT_FALSE(d.texts().empty());
  EXPECT_EQ(d.texts().back(), "期数不能小于5期！");
  EXPECT_EQ(w.result(), 0);
  w.Text1->setText("50");
  // Index 1 is saved as a banker count of 2.
  w.cboDMGS->setCurrentIndex(1);
  w.Command1->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(GetLearnPeriods(), 50);
  EXPECT_EQ(GetBankerCount(), 2);
}

TEST(frmxxjl, RestoresTheSelectedRecord) {
  TempDatabase db;
  RecordingDesktop d;
  db.exec(
      "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) values"
      "('2026-01-01 10:00:00',30,'1,2','3,4','5,6',60,50,40),"
      "('2026-02-01 10:00:00',45,'7,8','9,10','11,12',70,65,61.5)");
  frmxxjl w;
  // A header row plus the two inserted records.
  ASSERT_EQ(w.vs1->model()->rowCount(), 3);
  // Row 2 holds the record with 30 periods, so restoring it sets 30 learning periods and puts its
  // first gs "1,2" first in trate.
  w.grid.Select(2, 0, 2, 0);
  w.Command1->click();
  EXPECT_EQ(GetLearnPeriods(), 30);
  EXPECT_EQ(TrateRows().front().gs, "1,2");
  EXPECT_TRUE(d.boxes.empty());
}

// Answers every box with OK and lets events really run, as the program does.
class RunningDesktop : public QtDesktop {
 public:
  // Installing itself in the constructor and removing itself in the destructor bounds the desktop
  // to this object's scope, so it must outlive every window call that can show a box.
  RunningDesktop() { setDesktop(this); }
  ~RunningDesktop() override { setDesktop(nullptr); }
  MsgResult messageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
    return MsgResult::Ok;
  }
};

TEST(frmMain, ClosedDuringLearningGoesOnlyWhenTheRunReturns) {
  testing::TempDatabase db;
  testing::InsertDraws(testing::GenerateDraws(120));
  RunningDesktop d;
  // Left unowned so the window can delete itself after closing; QPointer turns null once that
  // happens, which lets the test watch it.
  QPointer<frmMain> w = new frmMain;
  w->show();
  bool aliveAtReturn = false;
  // The learning lets events run: the close arrives in the middle of it.
  QTimer::singleShot(0, [&] {
    w->m_xuexi_Click();
    // Checked as soon as the learning call returns, after the close has arrived during its event
    // pumps.
    aliveAtReturn = !w.isNull();
  });
  // The window as context drops this timer if the window is already gone.
  QTimer::singleShot(0, w.data(), [&] { w->close(); });
  QTimer::singleShot(0, [] { QCoreApplication::exit(); });
  QCoreApplication::exec();
  EXPECT_TRUE(aliveAtReturn);
  // Closing the main window closes the database connection.
  EXPECT_FALSE(Conn().isOpen());
  // Running the deferred deletes is what finally destroys the window, so it was only scheduled for
  // deletion while the run was active.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull()) << "it goes once the run is over";
}

}  // namespace
}  // namespace ssq
