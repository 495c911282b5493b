// Every field that takes a typed number, typed with a Chinese input method in full-width mode and typed
// half-width: the user sees the same outcome (the same messages, rows, captions and stored values).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "../formulas/formula_fixture.h"
#include "../formulas/user_formula_fixture.h"
#include "../learning/banker_fixture.h"
#include "data/banker_settings.h"
#include "data/draw_state.h"
#include "formulas/user_formula_store.h"
#include "learning/kill_settings.h"
#include "support/window_fixtures.h"
#include "ui/cold_hot_window.h"
#include "ui/combination_calculator_window.h"
#include "ui/follow_window.h"
#include "ui/formula_filter_window.h"
#include "ui/formula_stats_window.h"
#include "ui/history_comparator_window.h"
#include "ui/history_window.h"
#include "ui/kill_settings_dialog.h"
#include "ui/learn_settings_window.h"
#include "ui/main_window.h"
#include "ui/user_formula_window.h"

namespace ssq {
namespace {

using namespace testing;

// One typed-number field: what a user types into it full-width, its half-width twin, and the message the
// twin gets ("" for none), so that a field that refuses both alike is told from one that reads both.
struct Twin {
  // The widget's member name; `is()` compares against it to decide which field gets the typed
  // text, while the other fields of the window keep fixed defaults.
  const char* field;
  // Both are typed into the same field in separate runs, and only their outcomes are compared,
  // never the two strings.
  std::string full, half;
  // Expected messages, with newlines between them, that the half-width run raises; "A\nB" matches
  // two recorded messages A and B, because `messagesText` ends each one with a newline.
  std::string message;
};

// Row-major dump led by the size, so grids compare equal only when both size and every cell agree;
// a 1x2 grid holding "a" and "b" gives "1x2:a|b|", while an empty grid gives "0x0:".
std::string gridText(const Grid& g) {
  std::string out = std::to_string(g.rows()) + "x" + std::to_string(g.cols()) + ":";
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) out += g.textMatrix(r, c) + "|";
  return out;
}

// Every item is followed by "|", so an empty list gives "" and a list holding only "a" gives "a|".
std::string listText(const QListWidget* list) {
  std::string out;
  for (int i = 0; i < list->count(); ++i) out += list->item(i)->text().toStdString() + "|";
  return out;
}

// Each message is followed by a newline, so no messages give "", which is exactly what an empty
// `Twin::message` is compared against.
std::string messagesText(const std::vector<std::string>& messages) {
  std::string out;
  for (const auto& m : messages) out += m + "\n";
  return out;
}

// What a window shows after its action with a field holding the given text.
using Outcome = std::function<std::string(const Twin& field, const std::string& text)>;

// Types each twin both ways and compares what the user is shown; the messages come first.
void expectTwinsAgree(RecordingDesktop& d, const std::vector<Twin>& twins, const Outcome& outcome) {
  // The outcome runs twice per twin, half-width first, so every outcome lambda must undo what the
  // previous run left in a window it reuses.
  for (const Twin& t : twins) {
    SCOPED_TRACE(std::string(t.field) + " \"" + t.full + "\" and \"" + t.half + "\"");
    // Clearing before each run keeps one run's messages out of the other run's list.
    d.clear();
    const std::string half = outcome(t, t.half);
    const std::vector<std::string> halfMessages = d.texts();
    d.clear();
    const std::string full = outcome(t, t.full);
    const std::vector<std::string> fullMessages = d.texts();
    // This first check pins the half-width behaviour, so two runs that fail alike for the wrong
    // reason still show up.
    EXPECT_EQ(messagesText(halfMessages), t.message.empty() ? "" : t.message + "\n") << "the twin's outcome";
    EXPECT_EQ(messagesText(fullMessages), messagesText(halfMessages));
    EXPECT_EQ(full, half);
  }
}

// Compares by content, since `t.field` is a `const char*` and `==` on two pointers would compare
// addresses.
bool is(const Twin& t, const char* field) {
  return std::string(t.field) == field;
}

// ---- the formula statistics window and its filter window

class FullWidthFormulaWindows : public ::testing::Test {
 protected:
  // Each test starts from the formula draw set; `TearDown` closes the filter window before the
  // statistics window it was opened from.
  void SetUp() override { InsertDraws(FormulaDraws()); }
  void TearDown() override {
    closeOpen<frmShaHaoYLSX>();
    closeOpen<frmShaHao>();
  }
  // Opens the statistics window, sets end issue, operator and threshold as typed text, runs it,
  // and leaves the window open for the caller.
  frmShaHao& stats(const std::string& end, const std::string& op, const std::string& num) {
    frmShaHao* w = openWindow<frmShaHao>();
    w->cboEdate->setCurrentText(QString::fromStdString(end));
    w->cboWhere->setCurrentText(QString::fromStdString(op));
    w->CboNUM->setCurrentText(QString::fromStdString(num));
    w->Command1->click();
    return *w;
  }
  // `d` records the message boxes shown, read through `d.boxes` and `d.texts()`.
  TempDatabase db;
  RecordingDesktop d;
};

// Fields not under test take the defaults 2003029, "<=" and 1.
TEST_F(FullWidthFormulaWindows, StatisticsReadTheEndIssueAndTheCondition) {
  const std::vector<Twin> twins = {
      {"cboEdate", "２００３０２９", "2003029", ""},
      {"cboEdate", "\u3000２００３０２９\u3000", " 2003029 ", ""},
      {"cboEdate", "＋２００３０２９", "+2003029", ""},
      // A refused run leaves no statistics for the filter window.
      {"cboEdate", "２００３０３１", "2003031", "无数据！\n没有数据！"},
      {"cboEdate", "－２００３０２９", "-2003029", "无数据！\n没有数据！"},
      {"cboWhere", "＜＝", "<=", ""},
      {"cboWhere", "＞＝", ">=", ""},
      {"cboWhere", "＝", "=", ""},
      {"cboWhere", "＞", ">", ""},
      {"cboWhere", "＜", "<", ""},
      {"cboWhere", "\u3000＜＝", " <=", ""},
      {"cboWhere", "＜＞", "<>", "条件错误！\n没有数据！"},
      // Chinese punctuation mode types "《" and "》" on the "<" and ">" keys.
      {"cboWhere", "《＝", "<=", ""},
      {"cboWhere", "》＝", ">=", ""},
      {"cboWhere", "《", "<", ""},
      {"cboWhere", "》", ">", ""},
      {"cboWhere", "《》", "<>", "条件错误！\n没有数据！"},
      {"CboNUM", "１", "1", ""},
      {"CboNUM", "０．５", "0.5", ""},
      {"CboNUM", "２。５", "2.5", ""},
      {"CboNUM", "－１", "-1", ""},
      {"CboNUM", "１ｘ", "1x", "条件错误！\n没有数据！"},
      {"CboNUM", "１ｅ０", "1e0", ""},
      {"CboNUM", "～１", "~1", "条件错误！\n没有数据！"},
      {"CboNUM", "１！", "1!", "条件错误！\n没有数据！"},
  };
  // A fresh statistics window per run keeps the half-width and full-width runs from sharing state.
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    frmShaHao& w = stats(is(t, "cboEdate") ? text : "2003029",
                         is(t, "cboWhere") ? text : "<=", is(t, "CboNUM") ? text : "1");
    // The label and the grid come first; the filter window's two frame titles are appended after
    // its `Command7` runs with `txtGL` set to 0.
    std::string seen = w.LBLXQ->text().toStdString() + "\n" + gridText(w.grid);
    // The filter window names the condition of the statistics shown.
    w.ShowFormulaFilter();
    frmShaHaoYLSX* f = findWindow<frmShaHaoYLSX>();
    f->txtGL->setText("0");
    f->Command7->click();
    seen += "\n" + f->Frame1->title().toStdString() + "\n" + f->Frame2->title().toStdString();
    // Both windows are closed so the next run opens fresh ones through `stats` and
    // `ShowFormulaFilter`.
    closeOpen<frmShaHaoYLSX>();
    closeOpen<frmShaHao>();
    return seen;
  });
}

// All twins share one statistics window on its filter tab, and each field has its own button.
TEST_F(FullWidthFormulaWindows, FilterPaneReadsItsThresholds) {
  const std::vector<Twin> twins = {
      {"cboYLCS", "３．５", "3.5", ""},
      {"cboYLCS", "－３", "-3", ""},
      {"cboYLCS", "\u3000５", " 5", ""},
      {"cboYLCS", "３x", "3x", ""},
      {"cboYCCS", "２．５", "2.5", ""},
      {"cboYCCS", "－２", "-2", ""},
      {"cboYCCS", "＋１", "+1", ""},
      {"txtGL", "５７．９", "57.9", ""},
      {"txtGL", "５７。９", "57.9", ""},
      {"txtGL", "＋５０", "+50", ""},
      {"txtGL", "－１", "-1", ""},
      // Letters and the block's ends read as their twins: an exponent is a number's part.
      {"cboYCCS", "１ｅ１", "1e1", ""},
      {"cboYCCS", "１Ｅ１", "1E1", ""},
      {"cboYLCS", "２ｅ１", "2e1", ""},
      {"cboYLCS", "５！", "5!", ""},
      {"txtGL", "９ｅ１", "9e1", ""},
      {"txtGL", "～５", "~5", ""},
  };
  // The statistics run with defaults supplies the data the filter pane thresholds work on.
  frmShaHao& w = stats("2003029", "<=", "1");
  // Index 1 of `tab1` is the filter pane that `cboYLCS`, `cboYCCS` and `txtGL` belong to.
  w.tab1->setCurrentIndex(1);
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    const QString typed = QString::fromStdString(text);
    // `cboYLCS` goes with `Command2`, `cboYCCS` with `Command3`, and `txtGL` with `Command4`; the
    // outcome is the pane's caption plus `grid2`.
    if (is(t, "cboYLCS")) {
      w.cboYLCS->setCurrentText(typed);
      w.Command2->click();
    } else if (is(t, "cboYCCS")) {
      w.cboYCCS->setCurrentText(typed);
      w.Command3->click();
    } else {
      w.txtGL->setText(typed);
      w.Command4->click();
    }
    return w.Frame2->title().toStdString() + "\n" + gridText(w.grid2);
  });
}

// The current-streak box takes "１ｅ１" as 1e1, that is 10: it lists the formulas whose current streak is 10
// or more, as the statistics grid shows them, and its caption names 1e1.
TEST_F(FullWidthFormulaWindows, StreakBoxReadsAnExponent) {
  // Builds the expected list from the statistics grid itself, skipping the header row and rows
  // with an empty first cell.
  frmShaHao& w = stats("2003029", "<=", "1");
  std::vector<std::string> expected;
  int formulas = 0;
  for (int r = 1; r < w.grid.rows(); ++r) {
    if (w.grid.textMatrix(r, 0).empty()) continue;
    ++formulas;
    // Column 5 is parsed as an integer and compared against 10, the value 1e1 should read as.
    if (std::stoi(w.grid.textMatrix(r, 5)) >= 10) expected.push_back(w.grid.textMatrix(r, 0));
  }
  // Pinning 130 formulas and 5 hits keeps the comparison from passing on an empty or unchanged
  // data set.
  ASSERT_EQ(formulas, 130);
  EXPECT_EQ(expected.size(), 5u);
  w.tab1->setCurrentIndex(1);
  const std::pair<const char*, const char*> typedAndRead[] = {
      {"1e1", "1e1"}, {"１ｅ１", "1e1"}, {"\u3000１Ｅ１", " 1E1"}};
  for (auto [typed, read] : typedAndRead) {
    SCOPED_TRACE(typed);
    d.clear();
    w.cboYCCS->setCurrentText(QString::fromUtf8(typed));
    w.Command3->click();
    // A refused or misread exponent would show a message box instead of filtering.
    EXPECT_TRUE(d.boxes.empty());
    std::vector<std::string> listed;
    for (int r = 1; r < w.grid2.rows(); ++r) listed.push_back(w.grid2.textMatrix(r, 0));
    EXPECT_EQ(listed, expected);
    // The caption carries the read text followed by the count of listed formulas, 5 here.
    EXPECT_EQ(w.Frame2->title().toStdString(), std::string("筛选当前连出次数大于等于") + read + " 的公式,共" +
                                                   std::to_string(expected.size()) + "条数据");
  }
}

// The filter window is opened once from a default statistics run and shared by every twin.
TEST_F(FullWidthFormulaWindows, FilterWindowReadsItsThresholds) {
  const std::vector<Twin> twins = {
      {"txtYLCS", "３．５", "3.5", ""}, {"txtYLCS", "－３", "-3", ""},     {"txtLC", "１．５", "1.5", ""},
      {"txtLC", "\u3000２", " 2", ""},  {"txtGL", "５７．９", "57.9", ""}, {"txtGL", "５７。９", "57.9", ""},
      {"txtLC", "１ｅ１", "1e1", ""},   {"txtYLCS", "２ｅ１", "2e1", ""},  {"txtGL", "９ｅ１", "9e1", ""},
  };
  stats("2003029", "<=", "1").ShowFormulaFilter();
  frmShaHaoYLSX* f = findWindow<frmShaHaoYLSX>();
  ASSERT_NE(f, nullptr);
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    const QString typed = QString::fromStdString(text);
    // `txtYLCS` goes with `Command3`, `txtLC` with `Command6`, and `txtGL` with `Command7`; the
    // outcome is both frame titles plus the grid.
    if (is(t, "txtYLCS")) {
      f->txtYLCS->setText(typed);
      f->Command3->click();
    } else if (is(t, "txtLC")) {
      f->txtLC->setText(typed);
      f->Command6->click();
    } else {
      f->txtGL->setText(typed);
      f->Command7->click();
    }
    return f->Frame1->title().toStdString() + "\n" + f->Frame2->title().toStdString() + "\n" +
           gridText(f->grid);
  });
}

// Each run re-reads the end issue before drawing the trend for the formula on grid row 2.
TEST_F(FullWidthFormulaWindows, TrendChartReadsTheEndIssue) {
  const std::vector<Twin> twins = {
      {"cboEdate", "２００３０２９", "2003029", ""},
      {"cboEdate", "２００３０４０", "2003040", "无数据！"},
  };
  frmShaHao& w = stats("2003029", "<=", "1");
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    // Resetting `trend` makes a refused run, such as 2003040, yield an empty title and values
    // rather than those of the previous run.
    w.trend = {};
    w.cboEdate->setCurrentText(QString::fromStdString(text));
    // Selects the single cell at row 2, column 0, so the trend action has a formula row chosen.
    w.grid.Select(2, 0, 2, 0);
    w.gszst_Click();
    std::string values;
    // Values are joined with a comma after each, so {3,5} gives "3,5,".
    for (int v : w.trend.values) values += std::to_string(v) + ",";
    return w.trend.title + "\n" + values;
  });
}

// ---- the main window's issue range and learning

class FullWidthMainWindow : public ::testing::Test {
 protected:
  // Loads the hand-made draws, sets the banker settings to (5, 2), and seeds three rows in
  // `trate`.
  void SetUp() override {
    LoadDraws(db, HandDraws());
    SetBankerSettings(5, 2);
    db.exec("insert into trate(gs,rate) values('0,23',100),('0,6',80),('6,23',40)");
  }
  TempDatabase db;
  RecordingDesktop d;
};

TEST_F(FullWidthMainWindow, RecommendationReadsTheIssueRange) {
  const std::vector<Twin> twins = {
      {"cboSdate", "２００３００６", "2003006", ""},
      {"cboSdate", "\u3000２００３００６", " 2003006", ""},
      {"cboSdate", "＋２００３００６", "+2003006", ""},
      {"cboSdate", "２００３００６．", "2003006.", "数据不足"},
      {"cboEdate", "２００３００９", "2003009", ""},
      {"cboEdate", "２００３００５", "2003005", "结束期号不能小于起始期号！"},
      {"cboEdate", "－１", "-1", "结束期号不能小于起始期号！"},
  };
  // A new main window per run, with the issue range defaulting to 2003006..2003010 for the field
  // not under test.
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    frmMain w;
    w.cboSdate->setCurrentText(is(t, "cboSdate") ? QString::fromStdString(text) : "2003006");
    w.cboEdate->setCurrentText(is(t, "cboEdate") ? QString::fromStdString(text) : "2003010");
    w.Command1->click();
    // The outcome is the frame caption, status section 2 and the grid.
    return w.Frame1->title().toStdString() + "\n" + w.statusText(2).toStdString() + "\n" + gridText(w.grid);
  });
}

TEST_F(FullWidthMainWindow, LearningReadsTheEndIssue) {
  const std::vector<Twin> twins = {
      {"cboEdate", "２００３０１０", "2003010", ""},
      {"cboEdate", "２００３００９", "2003009", ""},
      {"cboEdate", "２００３０１１", "2003011", "数据不足"},
  };
  // `trate` and `xxjl` are emptied before each run, so the rows read back are only those this
  // learning run wrote.
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    db.exec("delete from trate");
    db.exec("delete from xxjl");
    frmMain w;
    w.cboEdate->setCurrentText(QString::fromStdString(text));
    w.trigger("m_xuexi");
    std::string sets;
    // Each stored row becomes "gs=rate;", so a row ('0,23', 100) reads "0,23=100;".
    for (const auto& row : TrateRows()) sets += row.gs + "=" + std::to_string(row.rate) + ";";
    return sets + "\n" + w.Frame1->title().toStdString() + "\n" + gridText(w.grid);
  });
}

// ---- the learning settings

TEST(FullWidthLearnSettings, PeriodsAreReadAsTheirTwins) {
  TempDatabase db;
  RecordingDesktop d;
  const std::vector<Twin> twins = {
      {"Text1", "３０", "30", "您改更了学习参数，请立即重新学习！"},
      {"Text1", "\u3000３０\u3000", " 30 ", "您改更了学习参数，请立即重新学习！"},
      {"Text1", "６．９", "6.9", "您改更了学习参数，请立即重新学习！"},
      {"Text1", "＋９", "+9", "您改更了学习参数，请立即重新学习！"},
      {"Text1", "４", "4", "期数不能小于5期！"},
      {"Text1", "－５", "-5", "期数不能小于5期！"},
      {"Text1", "１０１", "101", "期数不能超过100期！"},
      {"Text1", "３ｘ", "3x", "必须为数字！"},
  };
  // Banker settings are reset to (20, 1) before each run, so an accepted value from the previous
  // run does not carry over.
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    SetBankerSettings(20, 1);
    frmXUEXI w;
    w.Text1->setText(QString::fromStdString(text));
    w.Command1->click();
    // The outcome joins the dialog's result with the learn periods and banker count read back from
    // storage.
    return std::to_string(w.result()) + " " + std::to_string(GetLearnPeriods()) + " " +
           std::to_string(GetBankerCount());
  });
}

TEST(FullWidthLearnSettings, KillSettingsAreReadAsTheirTwins) {
  TempDatabase db;
  RecordingDesktop d;
  const std::vector<Twin> twins = {
      {"txtQS", "１２", "12", ""},
      {"txtQS", "１０．５", "10.5", ""},
      {"txtQS", "－１", "-1", "学习期数必须在1到32767之间！"},
      {"txtGL", "９５．５", "95.5", ""},
      {"txtGL", "＋９５", "+95", ""},
      {"txtGL", "９。５", "9.5", "杀对概率不能大于100%或小于10%！"},
  };
  // Deleting the `itype=1` rows of `vqs` makes the stored settings reflect this run only.
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    db.exec("delete from vqs where itype=1");
    frmSHAMAxuexi w;
    (is(t, "txtQS") ? w.txtQS : w.txtGL)->setText(QString::fromStdString(text));
    w.Command1->click();
    KillLearnSettings s;
    // `stored` tells whether any settings were read back at all; on false, `s` keeps whatever its
    // constructor set.
    const bool stored = ReadKillLearnSettings(s);
    return std::to_string(w.result()) + " " + std::to_string(stored) + " " + std::to_string(s.periods) + " " +
           std::to_string(s.rate);
  });
}

// ---- the statistics and history windows

class FullWidthDrawWindows : public ::testing::Test {
 protected:
  // Sixty generated draws, each given jackpot rows that the update below then overwrites with
  // patterned values.
  void SetUp() override {
    draws = GenerateDraws(60);
    InsertDraws(draws);
    InsertJackpots(draws);
    // Jackpots of 0, 1000, ... 6000 in turn, so a range keeps some draws and leaves out others; first-prize
    // bets 0 to 4 in turn, and second-prize bets two steps on, so no range on one gives the other's rows.
    db.exec("update cpjc set xqjc=(kjqh % 7) * 1000, zs1d=kjqh % 5, zs2d=(kjqh + 2) % 5");
  }
  TempDatabase db;
  RecordingDesktop d;
  // Kept so the range test can compute its expected rows from the same draws.
  std::vector<Draw> draws;
};

TEST_F(FullWidthDrawWindows, ColdHotReadsThePeriods) {
  const std::vector<Twin> twins = {
      {"cboFxqs", "３０", "30", ""},
      {"cboFxqs", "\u3000７\u3000", " 7 ", ""},
      {"cboFxqs", "＋５", "+5", ""},
      {"cboFxqs", "－１", "-1", "请输入数字！"},
      {"cboFxqs", "３０．５", "30.5", "请输入数字！"},
  };
  // One window is shared by all twins, so the grid and caption are cleared first and a refused run
  // shows them empty.
  frmLengRe w;
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    w.grid.setRows(0);
    w.Frame2->setTitle({});
    w.cboFxqs->setCurrentText(QString::fromStdString(text));
    w.Command1->click();
    return w.Frame2->title().toStdString() + "\n" + gridText(w.grid);
  });
}

TEST_F(FullWidthDrawWindows, HistoryReadsTheJackpotAndFirstPrizeRanges) {
  const std::vector<Twin> twins = {
      {"txtJCs", "０", "0", ""},
      {"txtJCs", "２０００．５", "2000.5", ""},
      {"txtJCe", "３０００", "3000", ""},
      {"txtJCe", "－１", "-1", "起始奖池额不能大于结束奖池额！"},
      {"txtJCe", "３０００ｘ", "3000x", "起始奖池额或结束奖池额必须为数字！"},
      {"txtJCe", "\u3000", " ", "起始奖池额或结束奖池额不能为空！"},
      {"txtYDs", "０", "0", ""},
      {"txtYDe", "－１", "-1", "起始一等注数不能大于结束一等注数！"},
  };
  // Shared window; each run clears the grid and title, then sets all four range fields.
  frmHistory w;
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    w.grid.setRows(0);
    w.setWindowTitle({});
    const bool firstPrize = is(t, "txtYDs") || is(t, "txtYDe");
    // The jackpot range is ticked unless a first-prize field is under test, in which case only the
    // first-prize range is ticked.
    w.CHKjc->setChecked(!firstPrize);
    w.chkYD->setChecked(firstPrize);
    const QString typed = QString::fromStdString(text);
    // Fields not under test take the defaults 1000..4000 for jackpots and 0..100 for bets.
    w.txtJCs->setText(is(t, "txtJCs") ? typed : "1000");
    w.txtJCe->setText(is(t, "txtJCe") ? typed : "4000");
    w.txtYDs->setText(is(t, "txtYDs") ? typed : "0");
    w.txtYDe->setText(is(t, "txtYDe") ? typed : "100");
    w.Command1->click();
    return w.windowTitle().toStdString() + "\n" + gridText(w.grid);
  });
}

// The rows each range gives, typed half-width and full-width, against the draws the fixture's jackpots
// and bets put in it; the window's issue range holds the 50 newest draws.
TEST_F(FullWidthDrawWindows, HistoryListsTheDrawsItsRangesGive) {
  struct Case {
    // The full-width case leaves `listed` empty, since expected rows come from the half-width
    // case's predicate only.
    std::string jackpotFrom, jackpotTo;  // empty: not ticked
    std::string betsFrom, betsTo;
    std::function<bool(long long kjqh)> listed;
  };
  // Mirrors the fixture's update; for a `kjqh` of 2003010, 2003010 % 7 is 2, giving 2000.
  const auto jackpot = [](long long kjqh) { return kjqh % 7 * 1000; };
  const std::vector<std::pair<Case, Case>> cases = {
      // 2000.5 leaves the jackpots of 2000 out.
      {{"2000.5", "4000", "", "", [&](long long k) { return jackpot(k) >= 3000 && jackpot(k) <= 4000; }},
       {"２０００．５", "４０００", "", "", {}}},
      {{"0", "2999.5", "", "", [&](long long k) { return jackpot(k) <= 2000; }},
       {"０", "２９９９。５", "", "", {}}},
      {{"", "", "1", "2", [](long long k) { return k % 5 == 1 || k % 5 == 2; }}, {"", "", "１", "２", {}}},
      {{"", "", "0.5", "2.5", [](long long k) { return k % 5 == 1 || k % 5 == 2; }},
       {"", "", "０．５", "２．５", {}}},
      {{"2000.5", "4000", "1", "2",
        [&](long long k) { return jackpot(k) >= 3000 && jackpot(k) <= 4000 && (k % 5 == 1 || k % 5 == 2); }},
       {"２０００．５", "４０００", "１", "２", {}}},
  };
  frmHistory w;
  // Ticks each range only when its "from" text is non-empty, runs the query, and returns the first
  // column of every row below the header.
  const auto listedRows = [&](const Case& c) {
    d.clear();
    w.grid.setRows(0);
    w.CHKjc->setChecked(!c.jackpotFrom.empty());
    w.chkYD->setChecked(!c.betsFrom.empty());
    w.txtJCs->setText(QString::fromStdString(c.jackpotFrom));
    w.txtJCe->setText(QString::fromStdString(c.jackpotTo));
    w.txtYDs->setText(QString::fromStdString(c.betsFrom));
    w.txtYDe->setText(QString::fromStdString(c.betsTo));
    w.Command1->click();
    // Any message box would mean a range was refused instead of applied.
    EXPECT_TRUE(d.boxes.empty());
    std::vector<std::string> rows;
    for (int r = 1; r < w.grid.rows(); ++r) rows.push_back(w.grid.textMatrix(r, 0));
    return rows;
  };
  for (const auto& [half, full] : cases) {
    SCOPED_TRACE(half.jackpotFrom + ".." + half.jackpotTo + " " + half.betsFrom + ".." + half.betsTo);
    std::vector<std::string> expected;
    // With 60 draws, `i` runs from 10 to 59, the 50 newest.
    for (std::size_t i = draws.size() - 50; i < draws.size(); ++i)
      if (half.listed(draws[i].kjqh)) expected.push_back(std::to_string(draws[i].kjqh));
    // A range listing none or all of the 50 draws would not show that it filters.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), 50u);
    EXPECT_EQ(listedRows(half), expected);
    EXPECT_EQ(listedRows(full), expected);
    // Checked after the full-width run, so the caption count comes from that run.
    EXPECT_EQ(w.windowTitle().toStdString(),
              " 开奖历史数据__共" + std::to_string(expected.size()) + "期开奖数据");
  }
}

TEST_F(FullWidthDrawWindows, FollowStatisticsReadTheNumbers) {
  const std::vector<Twin> twins = {
      {"txtHM", "３，７，２１", "3,7,21", ""},
      // Numbers outside 1 to 33 are taken, as half-width.
      {"txtHM", "３４，７", "34,7", ""},
      {"txtHM", "－１，３", "-1,3", ""},
      {"txtHM", "１\u3000２", "1 2", "“1 2”不是数字：号码只能是数字，用逗号分开！"},
      {"txtHM", "０３．１２", "03.12", ""},
      {"txtHM", "０３；１２", "03;12", "“03;12”不是数字：号码只能是数字，用逗号分开！"},
      {"txtHM", "１ｅ１ｘ，３", "1e1x,3", "“1e1x”不是数字：号码只能是数字，用逗号分开！"},
  };
  frmHongHaomaGens w;
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    // The grid is emptied first so a refused run yields "0x0:" rather than the previous result.
    w.grid.setRows(0);
    w.txtHM->setText(QString::fromStdString(text));
    w.Command1->click();
    return gridText(w.grid);
  });
}

TEST_F(FullWidthDrawWindows, ComparatorReadsTheNumbers) {
  const std::vector<Twin> twins = {
      {"TxtHM", "０３，１２，１５", "03,12,15", ""},
      {"TxtHM", "３４，１", "34,1", "输入的号码不能大于33或者小于1！"},
      {"TxtHM", "－３", "-3", "输入的号码不能大于33或者小于1！"},
  };
  frmLSBJ w;
  // The outcome is the three lists and the label after the comparison; none of them is reset
  // between the two runs.
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    w.TxtHM->setText(QString::fromStdString(text));
    w.Command1->click();
    return listText(w.L6Hong) + "\n" + listText(w.L5Hong) + "\n" + listText(w.L4Hong) + "\n" +
           w.LabHong4->text().toStdString();
  });
}

// ---- the calculator and the user formulas

TEST(FullWidthCalculator, ReadsBothNumbers) {
  RecordingDesktop d;
  const std::vector<Twin> twins = {
      {"txtM", "３３．０", "33.0", ""},
      {"txtM", "３３。", "33.", ""},
      {"txtM", "\u3000３３\u3000", " 33 ", ""},
      {"txtN", "＋６", "+6", ""},
      {"txtN", "－１", "-1", "请输入不小于0的整数！"},
      {"txtN", "２．５", "2.5", "请输入不小于0的整数！"},
  };
  frmMtoN w;
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    // The result label is cleared so a refused run shows nothing; the untouched field defaults to
    // 33 or 6.
    w.LBLJG->clear();
    w.txtM->setText(is(t, "txtM") ? QString::fromStdString(text) : "33");
    w.txtN->setText(is(t, "txtN") ? QString::fromStdString(text) : "6");
    w.Command1->click();
    return w.LBLJG->text().toStdString();
  });
}

TEST(FullWidthUserFormulas, BackTestReadsTheHitAndIssueRanges) {
  TempDatabase db;
  RecordingDesktop d;
  // Three draws and a stored formula give the back-test something to run on.
  InsertDraws(ThreeDraws());
  LoadMaxKjqh();
  SetStore(db, "a1+2{tembroka}");
  const std::vector<Twin> twins = {
      {"TxtMzs", "１", "1", ""},
      {"TxtMzs", "０．５", "0.5", ""},
      {"TxtMzs", "＋２", "+2", ""},
      {"TxtMze", "６", "6", ""},
      {"TxtMze", "－１", "-1", "起始值不能大于结束值！"},
      {"TxtMze", "６ｘ", "6x", "请输入数字！"},
      {"txtSdate", "２００３００１", "2003001", ""},
      {"txtSdate", "\u3000２００３００２\u3000", " 2003002 ", ""},
      {"txtEdate", "２００３００２", "2003002", ""},
      {"txtEdate", "２００３００３．", "2003003.", "期号填写错误！"},
  };
  ZDY_XDM w;
  expectTwinsAgree(d, twins, [&](const Twin& t, const std::string& text) {
    const QString typed = QString::fromStdString(text);
    // `List2` holds the back-test report and is cleared so each run's text stands alone; the
    // defaults are hits 1..6 and issues 2003001..2003003.
    w.List2->clear();
    w.TxtMzs->setText(is(t, "TxtMzs") ? typed : "1");
    w.TxtMze->setText(is(t, "TxtMze") ? typed : "6");
    w.txtSdate->setText(is(t, "txtSdate") ? typed : "2003001");
    w.txtEdate->setText(is(t, "txtEdate") ? typed : "2003003");
    w.Command4->click();
    return w.List2->toPlainText().toStdString();
  });
}

// A formula ending in an ideographic space is added as one ending in a blank: trimmed, and the back-test
// reads it.
TEST(FullWidthUserFormulas, AFormulaIsTrimmedOfIdeographicSpaces) {
  TempDatabase db;
  RecordingDesktop d;
  InsertDraws(ThreeDraws());
  LoadMaxKjqh();
  const std::vector<Twin> twins = {
      {"Text1", "a1+2\u3000", "a1+2 ", ""},
      {"Text1", "\u3000\u3000a1+2", "  a1+2", ""},
  };
  expectTwinsAgree(d, twins, [&](const Twin&, const std::string& text) {
    // An empty store per run, so the formula list and stored formulas come from this add only.
    SetStore(db, "");
    ZDY_XDM w;
    w.Text1->setPlainText(QString::fromStdString(text));
    // `Command1` adds the formula, then the back-test with fixed ranges shows whether the stored
    // formula is read.
    w.Command1->click();
    w.TxtMzs->setText("1");
    w.TxtMze->setText("6");
    w.txtSdate->setText("2003001");
    w.txtEdate->setText("2003003");
    w.Command4->click();
    std::vector<std::string> stored;
    ReadZDYgsDb(stored);
    // The outcome joins the list, the stored formulas and the back-test report.
    return listText(w.List1) + "\n" + messagesText(stored) + w.List2->toPlainText().toStdString();
  });
}

}  // namespace
}  // namespace ssq
