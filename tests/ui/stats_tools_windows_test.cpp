/*
 * Drives the edge-code, number-follow, history-comparator and two calculator windows through their
 * menu items, buttons and grid mouse events. Each grid is checked cell by cell against the core
 * function that builds it (ShowEdgeChart, AnalyseFollow), and each refusal against the text the
 * recording desktop caught. Every test starts from 60 generated draws in a temporary database.
 * Message boxes go to the RecordingDesktop instead of the screen, so d.texts() lists what would
 * have been shown and d.boxes stays empty when nothing was. Windows opened from a menu are found
 * with findWindow, and the default range of the edge-code and follow windows is draws[31] to
 * draws[59].
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "stats/edge_code_chart.h"
#include "stats/follow_statistics.h"
#include "support/draw_generator.h"
#include "support/guard_checks.h"
#include "support/temp_database.h"
#include "support/window_fixtures.h"
#include "ui/bet_cost_calculator_window.h"
#include "ui/combination_calculator_window.h"
#include "ui/edge_code_window.h"
#include "ui/follow_window.h"
#include "ui/grid_view.h"
#include "ui/history_comparator_window.h"
#include "ui/main_window.h"
#include "ui/popup_menus.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

class StatsTools : public ::testing::Test {
 protected:
  // SetUp runs after the members are built, so db is in place before the draws go in; draws keeps
  // the values the tests later read issues and numbers from.
  void SetUp() override {
    draws = testing::GenerateDraws(60);
    testing::InsertDraws(draws);
  }
  testing::TempDatabase db;
  RecordingDesktop d;
  std::vector<testing::Draw> draws;
};

TEST_F(StatsTools, EdgeCodeWindowChartsAndOffersCopyOnlyForCharts) {
  frmMain main;
  main.trigger("m_redBm");
  frmBianMa* w = findWindow<frmBianMa>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), " 红球边码统计分析");
  // draws[60 - 29] is draws[31], so the default range covers the 29 draws draws[31] to draws[59].
  EXPECT_EQ(w->cboSdate->currentText(), QString::number(draws[60 - 29].kjqh));
  EXPECT_EQ(w->cboZtype->count(), 11);
  EXPECT_EQ(w->CBOBN->itemText(13), "间隔汇总");
  // Nothing is charted until the button is pressed.
  EXPECT_EQ(w->grid.rows(), 0);

  w->Command1->click();
  EXPECT_EQ(w->Frame2->title(), "上1期边码--1--左右");
  Grid expected;
  // The expected grid comes from the chart core run over the default range, and the window's grid
  // must match it cell for cell, 32 rows of 18 columns.
  ShowEdgeChart(expected, 1, 1, draws[31].kjqh, draws[59].kjqh, 0, 11, "kjhm");
  ASSERT_EQ(w->vs1->model()->rowCount(), 32);
  ASSERT_EQ(w->vs1->model()->columnCount(), 18);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 18; ++c) EXPECT_EQ(w->grid.textMatrix(r, c), expected.textMatrix(r, c));

  QString shown;
  // closeNextPopup stores the object name of the next popup menu and closes it, so the synchronous
  // mouseDown below can return.
  testing::closeNextPopup(shown);
  emit w->vs1->mouseDown(2, 1, 1);
  EXPECT_EQ(shown, "m_fzhm1");

  // Index 10 is a summary type: its grid has 14 columns, and the window offers no copy menu for
  // it.
  w->cboZtype->setCurrentIndex(10);
  w->Command1->click();
  EXPECT_EQ(w->Frame2->title(), "期数汇总--1--左右");
  EXPECT_EQ(w->grid.cols(), 14);
  shown.clear();
  bool popped = false;
  // This check must tell whether any popup appeared at all, so it sets its own flag instead of
  // relying on an empty name.
  QTimer::singleShot(0, [&] {
    popped = QApplication::activePopupWidget() != nullptr;
    if (popped) QApplication::activePopupWidget()->close();
  });
  emit w->vs1->mouseDown(2, 1, 1);
  // If no menu ran its own event loop, the timer fires only here; processing events now also keeps
  // the lambda, which holds locals by reference, from running after the test has returned.
  QApplication::processEvents();
  EXPECT_FALSE(popped) << "no copy menu under a summary";
  EXPECT_TRUE(d.boxes.empty());
  w->close();
}

TEST_F(StatsTools, EdgeCodeWindowTakesAnIssueBeyondTheIntegerRangeAsBeyondEveryStoredOne) {
  // Closing any leftover edge-code window first makes findWindow return the one the menu opens
  // here.
  testing::closeOpen<frmBianMa>();
  frmMain main;
  main.trigger("m_redBm");
  frmBianMa* w = findWindow<frmBianMa>();
  ASSERT_NE(w, nullptr);
  const std::string newest = std::to_string(draws[59].kjqh), earlier = std::to_string(draws[31].kjqh);
  // A start past the newest issue, whether it fits an integer or not, leaves no draw in the range; an end
  // past the newest, however large, takes every draw up to the newest.
  for (const char* start : {"2999999", "99999999999", "1e30"}) {
    // Clearing the recorder for each case makes each expectation see only that case's message.
    d.clear();
    w->cboSdateModel.setText(start);
    w->cboEdateModel.setText(newest);
    w->Command1->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{"数据不足！"}) << start;
    EXPECT_EQ(w->grid.rows(), 0) << start;
  }
  // All three oversized ends must give exactly the default-range chart, so it is built once.
  Grid expected;
  ShowEdgeChart(expected, 1, 1, draws[31].kjqh, draws[59].kjqh, 0, 11, "kjhm");
  for (const char* end : {"2999999", "99999999999", "1e30"}) {
    SCOPED_TRACE(end);
    d.clear();
    w->cboSdateModel.setText(earlier);
    w->cboEdateModel.setText(end);
    w->Command1->click();
    EXPECT_TRUE(d.boxes.empty());
    ASSERT_EQ(w->grid.rows(), 32);
    ASSERT_EQ(w->grid.cols(), 18);
    testing::expectSameGrid(w->grid, expected);
  }
  testing::closeOpen<frmBianMa>();
}

TEST_F(StatsTools, FollowWindowShowsTheStatistics) {
  frmMain main;
  main.trigger("hong_haomagenshui");
  frmHongHaomaGens* w = findWindow<frmHongHaomaGens>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "号码跟随统计");
  EXPECT_EQ(w->cboN->currentText(), "1码");
  w->txtHM->setText("1 2");
  w->Command1->click();
  // Space-separated numbers are refused with a message and leave the grid empty; only commas are
  // taken as separators here.
  EXPECT_EQ(d.texts(), std::vector<std::string>{"“1 2”不是数字：号码只能是数字，用逗号分开！"});
  EXPECT_EQ(w->grid.rows(), 0);

  // Surrounding spaces are trimmed, so the core sees "3,7,21"; the combo is set to index 1, and
  // the core is called with that same 1.
  w->txtHM->setText(" 3,7,21 ");
  w->cboN->setCurrentIndex(1);
  w->Command1->click();
  Grid expected;
  AnalyseFollow(expected, draws[31].kjqh, draws[59].kjqh, "3,7,21", 1);
  ASSERT_EQ(w->vs1->model()->rowCount(), 32);
  ASSERT_EQ(w->grid.cols(), 6);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(w->grid.textMatrix(r, c), expected.textMatrix(r, c));
  // Row 30 holds the total, which counts each of the 29 draws in the range.
  EXPECT_EQ(w->grid.textMatrix(30, 0), "共29期");

  // The same numbers typed with a Chinese input method give the same statistics.
  d.clear();
  // Shrinking the grid to one row first proves that the next click rebuilt it rather than leaving
  // the earlier result.
  w->grid.setRows(1);
  // Ideographic spaces, full-width digits, a full-width comma and an enumeration comma must all
  // read as the plain list.
  w->txtHM->setText(QStringLiteral("\u3000３，７、21\u3000"));
  w->Command1->click();
  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  ASSERT_EQ(w->vs1->model()->rowCount(), 32);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(w->grid.textMatrix(r, c), expected.textMatrix(r, c));

  // A typed list of more groups than a run may build is refused; the grid stays.
  d.clear();
  const std::uint64_t revision = w->grid.revision();
  // 200 zeros split on the empty string give an empty item at each end. Joined with commas this is
  // 401 characters, and dropping the first and last comma leaves 200 comma-separated zeros, 399
  // characters.
  w->txtHM->setText(QString("0").repeated(200).split("").join(",").mid(1).chopped(1));
  ASSERT_EQ(w->txtHM->text().size(), 399);
  w->cboN->setCurrentIndex(2);
  // At index 2, the 200 items give 200·199·198/6 = 1313400 groups of three, above the limit of
  // 10000; only this count refusal is reported, nothing about the values themselves.
  w->Command1->click();
  EXPECT_EQ(d.texts(),
            std::vector<std::string>{"输入的号码可分成1313400组，超过了每次最多10000组的限制，请减少号码！"});
  // An unchanged revision shows that the refused run did not touch the grid at all.
  EXPECT_EQ(w->grid.revision(), revision);
  EXPECT_EQ(w->grid.textMatrix(30, 0), "共29期");
  w->close();
}

// An issue beyond the 32-bit range is refused, not wrapped onto another issue: 2^32 above the start
// once read as the start itself.
TEST_F(StatsTools, FollowWindowRefusesIssuesBeyondTheLongRange) {
  // Built directly rather than from the menu; each case sets both ends and clicks once.
  frmHongHaomaGens w;
  w.txtHM->setText("3,7,21");
  struct Case {
    std::string start, end;
    int rows;  // the grid's rows afterwards; -1: refused
  };
  // first and last are the oldest and newest stored issues, so an accepted range spans all 60
  // draws: 60 + 3 = 63 rows.
  const std::string first = std::to_string(draws[0].kjqh), last = std::to_string(draws[59].kjqh);
  // The 32-bit bounds themselves are accepted; anything past them, by however much, is refused
  // with a message.
  const Case cases[] = {
      {"-2147483648", last, 63},
      {first, "2147483647", 63},
      {std::to_string(4294967296LL + draws[31].kjqh), last, -1},
      {"2147483648", last, -1},
      {first, "-2147483649", -1},
      {first, "99999999999999", -1},
      // Leading zeros and a sign within the eighteen characters an issue text may have.
      {"+" + first, "00000000000" + last, 63},
      // 2^64 above the end, and texts of nineteen and twenty digits: refused, never wrapped.
      {first, "1844674407" + std::to_string(3709551616LL + draws[59].kjqh), -1},
      {first, "18446744073709551616", -1},
      {"9223372036854775807", last, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " " + c.end);
    d.clear();
    // Each case starts from a one-row grid, so a refusal shows as the grid keeping exactly that
    // row.
    w.grid.setRows(1);
    w.cboSdateModel.setText(c.start);
    w.cboEdateModel.setText(c.end);
    w.Command1->click();
    if (c.rows < 0) {
      EXPECT_EQ(d.texts(), std::vector<std::string>{"请输入正确的期号！"});
      EXPECT_EQ(w.grid.rows(), 1) << "the grid is left alone";
    } else {
      EXPECT_TRUE(d.boxes.empty());
      EXPECT_EQ(w.grid.rows(), c.rows);
    }
  }
}

TEST_F(StatsTools, HistoryComparatorListsAndCounts) {
  frmMain main;
  main.trigger("m_lsbj");
  frmLSBJ* w = findWindow<frmLSBJ>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), " 历史号码比较器--比较一下你选择的号码是否已经中过奖");
  // The reds of draws[5] are typed with a double space, a comma and single spaces between them, so
  // the separators are mixed.
  const auto& r = draws[5].reds;
  w->TxtHM->setText(
      QString("%1  %2,%3 %4 %5 %6").arg(r[0]).arg(r[1]).arg(r[2]).arg(r[3]).arg(r[4]).arg(r[5]));
  const int pumps = d.eventPumps;
  w->Command1->click();
  // The recorder counts event pumps, and the comparison yields to events once for each of the 60
  // draws.
  EXPECT_EQ(d.eventPumps - pumps, 60) << "events run once per draw";
  ASSERT_GE(w->L6Hong->count(), 1);
  // The first six-number match is draws[5] itself, listed as its issue, two spaces and its
  // numbers.
  EXPECT_EQ(w->L6Hong->item(0)->text().toStdString(), std::to_string(draws[5].kjqh) + "  " + draws[5].kjhm());
  // Each count label mirrors the length of its list.
  EXPECT_EQ(w->LabHong6->text(), QString::number(w->L6Hong->count()));
  EXPECT_EQ(w->LabHong4->text(), QString::number(w->L4Hong->count()));
  EXPECT_TRUE(w->Command1->isEnabled());

  w->TxtHM->setText("1,34");
  w->Command1->click();
  ASSERT_FALSE(d.texts().empty());
  // 34 is outside 1 to 33, so the input is refused, and the list holds no matches afterwards.
  EXPECT_EQ(d.texts().back(), "输入的号码不能大于33或者小于1！");
  EXPECT_EQ(w->L6Hong->count(), 0);
  w->close();
}

// Typed digits past 2^53 count exactly; the ends of the accepted range, 0 and 10^18, and just outside.
TEST_F(StatsTools, CombinationCalculatorReadsTypedDigitsExactly) {
  struct Case {
    const char *m, *n, *shown, *message;  // shown: the result box afterwards; message: nullptr for none
  };
  // Worked values: m choose 1 is m, 33 choose 6 is 1107568, and 0 choose 0 is 1; 20000000000000001
  // choose 20000000000000000 is 20000000000000001, one way per number left out. Leading zeros, a
  // plus sign and the exponent form 10^19 × 10^-1 all read as plain integers.
  const Case cases[] = {
      {"9007199254740993", "1", "9007199254740993", nullptr},
      {"999999999999999999", "1", "999999999999999999", nullptr},
      {"20000000000000001", "20000000000000000", "20000000000000001", nullptr},
      {"33", "6", "1107568", nullptr},
      {"0000000000000000000000033", "+6", "1107568", nullptr},
      {"0", "0", "1", nullptr},
      {"1000000000000000000", "1", "1000000000000000000", nullptr},
      {"10000000000000000000e-1", "1", "1000000000000000000", nullptr},
      // 2^64 + 1, which a 64-bit accumulator would read as 1.
      {"18446744073709551617", "1", "1000000000000000000", "请输入不大于1000000000000000000的整数！"},
      {"1000000000000000001", "1", "1000000000000000000", "请输入不大于1000000000000000000的整数！"},
      {"33", "-1", "1000000000000000000", "请输入不小于0的整数！"},
      {"20000000000000000", "20000000000000001", "1000000000000000000", "起始值不能大于结束值！"},
  };
  // One window serves all cases, so their order matters: after a refused case, the result box
  // still shows 1000000000000000000, the value left by the accepted cases just before the
  // refusals.
  frmMtoN w;
  for (const auto& c : cases) {
    d.clear();
    w.txtM->setText(c.m);
    w.txtN->setText(c.n);
    w.Command1->click();
    EXPECT_EQ(w.LBLJG->text().toStdString(), c.shown) << c.m << " choose " << c.n;
    EXPECT_EQ(d.texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.m << " choose " << c.n;
  }
}

TEST_F(StatsTools, CalculatorsOpenFromTheMenuAndCompute) {
  frmMain main;
  main.trigger("m_plzh");
  frmMtoN* m = findWindow<frmMtoN>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->windowTitle(), " 排列组合计算器");
  m->Command1->click();
  // The default inputs give 1107568, the same count as 33 choose 6 in the test above.
  EXPECT_EQ(m->LBLJG->text(), "1107568");
  m->txtN->setText("40");
  m->Command1->click();
  // An n of 40 is refused as larger than the start, and the earlier result stays in the box.
  EXPECT_EQ(m->LBLJG->text(), "1107568");
  EXPECT_EQ(d.texts(), std::vector<std::string>{"起始值不能大于结束值！"});
  m->Command2->click();
  EXPECT_FALSE(m->isVisible()) << "退出 closes the window";

  main.trigger("m_danfujs");
  frmDFjishuan* c = findWindow<frmDFjishuan>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->windowTitle(), " 胆拖|复式金额计算器");
  c->CBOtuo->setCurrentIndex(5);  // 6 drags
  c->Command1->click();
  EXPECT_EQ(c->LBLdtJG->text(), "12");
  c->cboHong->setCurrentIndex(6);   // 7 reds
  c->cboFblue->setCurrentIndex(1);  // 2 blues
  // Seven reds give 7 choose 6 = 7 red sets, each with two blues, for 14 combinations; the amount
  // shown is 28, which is 2 for each.
  c->Command2->click();
  EXPECT_EQ(c->txtFjg->text(), "28");
  c->cboHong->setCurrentIndex(4);
  c->Command2->click();
  // Index 4 picks too few reds, and the refusal leaves the last amount in place.
  EXPECT_EQ(c->txtFjg->text(), "28");
  ASSERT_FALSE(d.texts().empty());
  EXPECT_EQ(d.texts().back(), "红球不能小于6个");
  c->close();
}

}  // namespace
}  // namespace ssq
