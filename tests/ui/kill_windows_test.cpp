/*
 * Tests the kill-number windows: the recommendation window frmSHAMA, its learning-settings dialog
 * frmSHAMAxuexi and the records window frmSHAMAxxjl. Most tests use the KillWindows fixture, which
 * loads the kill draws and stored settings into a temporary database. Back-test grids are compared
 * with what RunKillBacktest and FillKillGrid build directly. The learning run is swapped out
 * through the window's learnRun hook so each outcome can be chosen, and the settings dialog is
 * answered in advance through answerKillSettings. The last test lets the real search run and
 * checks what it stores.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "../learning/kill_recommendation_fixture.h"
#include "learning/kill_settings.h"
#include "support/dialog_answers.h"
#include "support/grid_compare.h"
#include "support/guard_checks.h"
#include "support/window_fixtures.h"
#include "ui/grid_view.h"
#include "ui/kill_recommendation_window.h"
#include "ui/kill_records_window.h"
#include "ui/kill_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

// Members are constructed before SetUp runs, so the draws and settings go into this test's
// temporary database; the stored settings cover three periods, which the window later uses as its
// range.
class KillWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(KillDraws());
    SetKillSettings(db, 3, 0, 1, 90);
    SetKillSet(db, "0");
  }
  // Tests open these windows through the menu or the records window, so both are closed here;
  // otherwise the next test's findWindow could return a window left over from this one.
  void TearDown() override {
    closeOpen<frmSHAMA>();
    closeOpen<frmSHAMAxxjl>();
  }
  TempDatabase db;
  RecordingDesktop d;
};

// ShamaXuexiOK is set first so that its clearing proves the window reset it. The range counts both
// ends: 2003011, 2003012 and 2003013 make the three periods.
TEST_F(KillWindows, MenuOpensTheWindowOnTheLearningWindowRange) {
  frmMain main;
  ASSERT_NE(main.menuItem("m_shamatujian"), nullptr);
  EXPECT_EQ(main.menuItem("m_shamatujian")->text(), "杀码推荐");
  ShamaXuexiOK = true;
  main.menuItem("m_shamatujian")->trigger();
  frmSHAMA* w = findWindow<frmSHAMA>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(ShamaXuexiOK);
  EXPECT_EQ(w->windowTitle(), " 杀码推荐");
  EXPECT_EQ(w->cboEdate->currentText(), "2003013");
  EXPECT_EQ(w->cboSdate->currentText(), "2003011") << "three periods";
  EXPECT_EQ(w->grid.rows(), 0);
  EXPECT_TRUE(d.boxes.empty());
}

// With the itype=1 settings row deleted, reading the settings fails and one error box appears. The
// sixty-draw fallback then reaches past the thirteen kill draws, so the start is the oldest draw.
TEST_F(KillWindows, MissingSettingsKeepSixtyDrawRange) {
  db.exec("delete from vqs where itype=1");
  frmSHAMA w;
  EXPECT_EQ(d.texts(), std::vector<std::string>{"读取参数出错！"});
  EXPECT_EQ(w.cboSdate->currentText(), "2003001") << "the oldest of thirteen";
}

TEST_F(KillWindows, BackTestFillsTheGridWithTheCoreResult) {
  frmSHAMA w;
  w.cboSdate->setCurrentText("2003011");
  w.Command1->click();
  KillBacktest t = RunKillBacktest("2003011", "2003013");
  ASSERT_TRUE(t.ok) << ::testing::PrintToString(d.texts());
  ASSERT_EQ(t.rows.size(), 3u) << "one row per draw of the range";
  Grid expected;
  FillKillGrid(t, expected);
  EXPECT_EQ(w.Frame2->title().toStdString(), t.caption);
  expectSameGrid(w.grid, expected);
  // expectSameGrid alone would pass if both grids were empty; requiring more than five rows shows
  // the window really filled one.
  ASSERT_GT(w.grid.rows(), 5) << "the window filled no grid";
  EXPECT_EQ(cell(w.vs1, 2, 9), "×");
  EXPECT_EQ(cell(w.vs1, 5, 9), "66.67");
}

TEST_F(KillWindows, RightButtonPopsUpTheKillCopyMenu) {
  frmMain main;
  frmSHAMA w;
  w.Command1->click();
  QString shown;
  // This is armed before the signal so that the popup opened by the emitted right-button mouseDown
  // is recorded by name in shown.
  closeNextPopup(shown);
  emit w.vs1->mouseDown(2, 1, 1);
  EXPECT_EQ(shown, "shama_bgfz");
  main.popups->shama_bgfz->actions()[1]->trigger();
  EXPECT_EQ(d.clipboard, "01,02,03,04,05,06/0~1\r\n") << "the kill numbers of the current row";
}

TEST_F(KillWindows, LearningRunsOnlyAfterTheSettingsWereSaved) {
  frmSHAMA w;
  std::vector<std::string> ends;
  bool panelShown = false, buttonEnabled = true;
  // The stub records what the window shows while a run is going: the message panel visible,
  // Command2 disabled and the starting message. Its progress call must update the label and return
  // true to continue. It also stores the set "0,13" itself, the way a real run saves its result.
  w.learnRun = [&](const std::string& end, const KillLearnProgress& progress) {
    ends.push_back(end);
    panelShown = w.frmMsg->isVisibleTo(&w);
    buttonEnabled = w.Command2->isEnabled();
    EXPECT_EQ(w.LBLmsg->text(), "准备数据中，首次运行较慢");
    EXPECT_TRUE(progress("50"));
    EXPECT_EQ(w.LBLmsg->text(), "50");
    SetKillSet(db, "0,13");
    return KillLearnResult{KillLearnEnd::Stored, 2};
  };
  // When the dialog is declined, learnRun is never called and the grid stays empty.
  answerKillSettings(false);
  w.Command2->click();
  EXPECT_TRUE(ends.empty()) << "退出 starts nothing";
  EXPECT_EQ(w.grid.rows(), 0);

  answerKillSettings(true);
  w.Command2->click();
  ASSERT_EQ(ends, std::vector<std::string>{"2003013"});
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(buttonEnabled);
  EXPECT_FALSE(w.frmMsg->isVisibleTo(&w));
  EXPECT_TRUE(w.Command2->isEnabled());
  EXPECT_EQ(w.cboSdate->currentText(), "2003012") << "the range is the learning window";
  // A stored result covering two periods moves the start to 2003012, so the grid has 2 + 3 rows,
  // against 3 + 3 for the three-period range used when nothing is found.
  EXPECT_EQ(w.grid.rows(), 2 + 3);
  EXPECT_EQ(w.grid.cols(), 12 + 4) << "the back-test shows the learned set";
}

// NothingFound leaves the start combo unchanged and still back-tests the stored set over three
// periods; a default KillLearnResult counts as a stopped run, so the grid emptied beforehand stays
// at 0 rows.
TEST_F(KillWindows, NothingFoundStillBackTestsTheStoredSet) {
  frmSHAMA w;
  const QString start = w.cboSdate->currentText();
  w.learnRun = [](const std::string&, const KillLearnProgress&) {
    return KillLearnResult{KillLearnEnd::NothingFound, 0};
  };
  answerKillSettings(true);
  w.Command2->click();
  EXPECT_EQ(w.cboSdate->currentText(), start);
  EXPECT_EQ(w.grid.rows(), 3 + 3);

  w.grid.setRows(0);
  w.learnRun = [](const std::string&, const KillLearnProgress&) { return KillLearnResult{}; };
  answerKillSettings(true);
  w.Command2->click();
  EXPECT_EQ(w.grid.rows(), 0) << "a stopped run shows nothing";
}

// The window closes from inside the run. Its progress callback must then return false; the window
// must drop out of the registry at once but still exist until the run returns. Its deletion is
// posted, so the QPointer only becomes null after the deferred deletes are sent.
TEST_F(KillWindows, ClosedDuringLearningStopsTheRunAndGoesAfterIt) {
  QPointer<frmSHAMA> w = openWindow<frmSHAMA>();
  bool goOn = true;
  w->learnRun = [&](const std::string&, const KillLearnProgress& progress) {
    w->close();
    goOn = progress("10");
    return KillLearnResult{KillLearnEnd::Stored, 2};
  };
  answerKillSettings(true);
  w->Command2->click();
  EXPECT_FALSE(goOn) << "the run is told to end";
  ASSERT_FALSE(w.isNull()) << "alive until the run has returned";
  EXPECT_EQ(w->grid.rows(), 0) << "no back-test after closing";
  EXPECT_EQ(findWindow<frmSHAMA>(), nullptr) << "the menu would open a new window";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The supplied row holds what the dialog shows without one; without it "确定" adds the row.
TEST(frmSHAMAxuexi, OpensOnKillSixDefaultsWithTheSuppliedRowAndWithoutARow) {
  // The same defaults are expected whether or not the itype=1 row exists; after confirming,
  // exactly one such row remains, so an existing row is updated rather than duplicated.
  for (bool supplied : {true, false}) {
    SCOPED_TRACE(supplied ? "supplied row" : "no row");
    TempDatabase db;
    RecordingDesktop d;
    if (!supplied) db.exec("delete from vqs where itype=1");
    frmSHAMAxuexi w;
    EXPECT_EQ(w.windowTitle(), " 杀号学习设置(学习期数最好在10期内)");
    EXPECT_EQ(w.cboSmGs->count(), 4);
    EXPECT_EQ(w.cboSmGs->currentText(), "杀6码");
    EXPECT_EQ(w.txtQS->text(), "10");
    EXPECT_EQ(w.txtGL->text(), "90");
    EXPECT_FALSE(w.cheYC->isChecked());
    EXPECT_FALSE(w.cboycGs->isEnabled());
    EXPECT_EQ(w.cboycGs->count(), 2);
    EXPECT_EQ(w.cboycGs->currentText(), "0");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(d.boxes.empty());
    ShamaXuexiOK = false;
    w.Command1->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(ShamaXuexiOK);
    KillLearnSettings s;
    ASSERT_TRUE(ReadKillLearnSettings(s));
    EXPECT_EQ(s.periods, 10);
    EXPECT_EQ(s.killIndex, 0);
    EXPECT_EQ(s.allowedErrors, 0);
    EXPECT_EQ(s.rate, 90);
    EXPECT_EQ(QueryValue("select count(*) from vqs where itype=1").toInt(), 1);
  }
}

// A new database, before and after its first draws arrive: the window reads the supplied settings and
// ranges over their ten periods.
TEST(frmSHAMA, OpensOnAFreshDatabaseWithoutABox) {
  // Both an empty database and one with 80 draws must open without any box. With 80 draws the
  // range covers ten periods: draws[70] through draws[79].
  for (int stored : {0, 80}) {
    SCOPED_TRACE(stored);
    TempDatabase db;
    RecordingDesktop d;
    const auto draws = GenerateDraws(stored);
    InsertDraws(draws);
    frmSHAMA w;
    EXPECT_EQ(d.texts(), std::vector<std::string>{});
    if (stored) {
      EXPECT_EQ(w.cboEdate->currentText(), QString::number(draws.back().kjqh));
      EXPECT_EQ(w.cboSdate->currentText(), QString::number(draws[draws.size() - 10].kjqh));
    }
  }
}

TEST(frmSHAMAxuexi, SwitchingKillCountsRestoresTheStoredState) {
  TempDatabase db;
  RecordingDesktop d;
  SetKillSettings(db, 7, 1, 1, 93.33);
  frmSHAMAxuexi w;
  EXPECT_EQ(w.cboSmGs->currentText(), "杀12码");
  EXPECT_EQ(w.txtQS->text(), "7");
  EXPECT_EQ(w.txtGL->text(), "93.33");
  EXPECT_TRUE(w.cheYC->isChecked());
  EXPECT_TRUE(w.cboycGs->isEnabled());
  EXPECT_EQ(w.cboycGs->currentText(), "1");
  w.cboSmGs->setCurrentIndex(0);
  EXPECT_EQ(w.txtGL->text(), "40");
  EXPECT_EQ(w.cboycGs->count(), 2);
  EXPECT_FALSE(w.cheYC->isChecked());
  EXPECT_FALSE(w.cboycGs->isEnabled());
  w.cboSmGs->setCurrentIndex(3);
  EXPECT_EQ(w.cboycGs->count(), 5);
  EXPECT_EQ(w.cboycGs->currentText(), "4");
  EXPECT_EQ(w.txtGL->text(), "90");
  w.cboSmGs->setCurrentIndex(1);
  EXPECT_EQ(w.txtGL->text(), "93.33");
  EXPECT_EQ(w.cboycGs->currentText(), "1");
  EXPECT_TRUE(w.cheYC->isChecked());

  w.Command3->click();
  EXPECT_EQ(w.txtQS->text(), "5");
  w.txtGL->setText("9");
  // A rate of 9 is below the 10% floor, so the dialog refuses and stays open; pressing Command3
  // again replaces the 9 before saving, which stores 5 periods, index 1, 2 allowed errors and rate
  // 90.
  w.Command1->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"杀对概率不能大于100%或小于10%！"});
  EXPECT_EQ(w.result(), 0) << "the dialog stays open";
  w.Command3->click();
  w.Command1->click();
  KillLearnSettings s;
  ASSERT_TRUE(ReadKillLearnSettings(s));
  EXPECT_EQ(std::vector<double>({double(s.periods), double(s.killIndex), double(s.allowedErrors), s.rate}),
            std::vector<double>({5, 1, 2, 90}));
}

// Although txtQS was changed to 50, Command2 rejects the dialog, clears the flag and leaves the
// stored xxqs at 7.
TEST(frmSHAMAxuexi, LeavingSavesNothing) {
  TempDatabase db;
  RecordingDesktop d;
  SetKillSettings(db, 7, 1, 1, 93.33);
  frmSHAMAxuexi w;
  w.txtQS->setText("50");
  ShamaXuexiOK = true;
  w.Command2->click();
  EXPECT_FALSE(ShamaXuexiOK);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(QueryValue("select xxqs from vqs where itype=1").toInt(), 7);
}

// The grid holds one header row plus the two inserted records. The record chosen at row 2 ends at
// 2003012 with set "0,13" and rate 50, as the values stored after Command1 show. It reopens
// frmSHAMA over 2003011 to 2003012 and back-tests two periods.
TEST_F(KillWindows, RecordsWindowRestoresAndReplaysARecord) {
  db.exec(
      "insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values"
      "(2003012,2,1,0,50,'0,13',1),(2003013,3,0,1,66.67,'1',1)");
  frmSHAMAxxjl w;
  EXPECT_EQ(w.windowTitle(), " 杀号学习记录");
  ASSERT_EQ(w.grid.rows(), 3);
  EXPECT_EQ(w.grid.textMatrix(1, 0), "2");
  EXPECT_EQ(w.grid.textMatrix(2, 3), "12");

  w.grid.Select(0, 0, 0, 0);
  EXPECT_EQ(w.grid.RowSel(), 1) << "the header is never selected: the nearest record is";
  EXPECT_EQ(w.grid.ColSel(), 2);

  w.grid.Select(2, 0, 2, 0);
  w.Command1->click();
  frmSHAMA* kill = findWindow<frmSHAMA>();
  ASSERT_NE(kill, nullptr);
  EXPECT_EQ(QueryValue("select dsgs from tDs where dstype=1").toString(), "0,13");
  EXPECT_EQ(QueryValue("select setRate from vqs where itype=1").toDouble(), 50);
  EXPECT_EQ(kill->cboEdate->currentText(), "2003012");
  EXPECT_EQ(kill->cboSdate->currentText(), "2003011");
  EXPECT_EQ(kill->grid.rows(), 2 + 3);
  EXPECT_EQ(kill->grid.cols(), 12 + 4);
  EXPECT_NE(kill->Frame2->title().indexOf("2期内杀12码,最多允许错0码"), -1)
      << kill->Frame2->title().toStdString();
}

}  // namespace
}  // namespace ssq

namespace ssq {
namespace {

using namespace testing;

// Twenty periods at rate 10 let the real search run to completion. It stores a set in tDs, adds
// one tSrecord row and fills BMHZ, and the grid then covers the learning window.
TEST(frmSHAMA, LearningButtonRunsTheRealSearchAndBackTestsItsSet) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(GenerateDraws(60));
  SetKillSettings(db, 20, 0, 0, 10);
  frmSHAMA w;
  answerKillSettings(true);
  w.Command2->click();
  Value set = QueryValue("select dsgs from tDs where dstype=1");
  ASSERT_FALSE(set.isNull()) << "the run stored a set";
  EXPECT_EQ(QueryValue("select count(*) from tSrecord").toInt(), 1);
  EXPECT_GT(QueryValue("select count(*) from BMHZ").toInt(), 0);
  EXPECT_GT(w.grid.rows(), 20) << "the back-test shows the learning window";
  EXPECT_TRUE(w.Command2->isEnabled());
}

}  // namespace
}  // namespace ssq
