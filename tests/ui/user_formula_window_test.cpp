#include "ui/user_formula_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <fstream>
#include <functional>

#include "../formulas/user_formula_fixture.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "formulas/user_formula_backtest.h"
#include "formulas/user_formula_store.h"
#include "platform/settings/settings.h"
#include "support/guard_checks.h"
#include "support/locked_modal_watch.h"
#include "support/second_copy.h"
#include "support/watching_desktop.h"
#include "ui/main_window.h"
#include "ui/safe_application.h"
#include "ui/window_registry.h"

namespace ssq {
namespace {

using namespace testing;

std::string StoredText() {
  std::string err;
  Recordset rs;
  if (!OpenRecordset("select gstext from gsjs where gsname='dm'", err, rs) || rs.eof()) return "<none>";
  return rs[0].toString();
}

class UserFormulaWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertDraws(ThreeDraws());
    LoadMaxKjqh();
    SetStore(db, "a1+2{tembroka}a9 {tembroka}{tembroka}");
  }
  void TearDown() override {
    if (ZDY_XDM* w = findWindow<ZDY_XDM>()) delete w;
  }
  std::string report(ZDY_XDM& w) { return w.List2->toPlainText().toStdString(); }
  TempDatabase db;
  RecordingDesktop d;
};

TEST_F(UserFormulaWindow, MenuOpensTheWindowWithStoreAndIssueRange) {
  frmMain main;
  ASSERT_NE(main.menuItem("m_zdtxd"), nullptr);
  EXPECT_EQ(main.menuItem("m_zdtxd")->text(), "自助式寻找胆码");
  main.menuItem("m_zdtxd")->trigger();
  ZDY_XDM* w = findWindow<ZDY_XDM>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), " 自助式寻找胆码");
  EXPECT_EQ(w->txtSdate->text(), "2003001");
  EXPECT_EQ(w->txtEdate->text(), "2003003");
  EXPECT_EQ(w->formulas(), (std::vector<std::string>{"a1+2", "a9 "}));
  EXPECT_TRUE(w->optRed->isChecked());
  EXPECT_EQ(report(*w).rfind("使用帮助：", 0), 0u);
  main.menuItem("m_zdtxd")->trigger();
  EXPECT_EQ(findWindow<ZDY_XDM>(), w) << "one instance";
}

// The issue range ends at the newest draw stored when the window opens, also one another copy of the
// program stored after this one started; a database that cannot be read is told once.
TEST_F(UserFormulaWindow, TheIssueRangeEndsAtTheNewestStoredDraw) {
  {
    SecondCopy other(db.path());
    other.lockAndWriteDraws({MakeDraw(2004001, {1, 2, 3, 4, 5, 6}, 1)}, 0, 1);
    other.commit();
  }
  {
    ZDY_XDM w;
    EXPECT_EQ(w.txtSdate->text(), "2004001");
    EXPECT_EQ(w.txtEdate->text(), "2004001");
    EXPECT_EQ(MaxKjqh, "2003003") << "loaded again only by the draw update";
  }
  EXPECT_TRUE(d.boxes.empty());
  Conn().close();
  ZDY_XDM w;
  EXPECT_EQ(d.texts(), std::vector<std::string>{"数据库连接未打开"});
  EXPECT_EQ(w.txtEdate->text(), "2003003");
  EXPECT_TRUE(w.formulas().empty());
}

TEST_F(UserFormulaWindow, BackTestShowsTheCoreReport) {
  SetStore(db, "a1+2{tembroka}");
  ZDY_XDM w;
  std::string expected;
  ASSERT_TRUE(RunZdyFormulaTest({"a1+2"}, 1, 6, 2003001, 2003003, kZdyRed, expected));
  w.Command4->click();
  EXPECT_EQ(report(w), QString::fromStdString(expected).replace("\r\n", "\n").toStdString());
  EXPECT_TRUE(w.Command4->isEnabled());
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(UserFormulaWindow, EvaluationErrorLeavesTheProgressText) {
  ZDY_XDM w;  // the store's a9 is no name the evaluator knows
  w.Command4->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"变量未定义: 'a9'"});
  EXPECT_EQ(report(w), "正在计算中,请稍候......");
}

TEST_F(UserFormulaWindow, BadIssueOrHitRangeStopsBeforeTheRun) {
  ZDY_XDM w;
  for (const char* issue : {"200300", "20030011", "2003a01", ""}) {
    d.clear();
    w.txtSdate->setText(issue);
    w.Command4->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{"期号填写错误！"}) << issue;
  }
  w.txtSdate->setText(" 2003001 ");
  w.TxtMzs->setText("7");
  d.clear();
  w.Command4->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"起始值不能大于结束值！"});
  EXPECT_EQ(report(w).rfind("使用帮助：", 0), 0u);
}

// Numeric seven-character issues beyond the 32-bit range and hit counts beyond the 16-bit range are
// refused by the window's own checks, before the progress text, with nothing changed.
TEST_F(UserFormulaWindow, NumbersTheBackTestCannotTakeAreRefusedFirst) {
  SetStore(db, "a1+2{tembroka}");
  struct Case {
    const char *from, *to, *minHits, *maxHits;
    const char* message;  // nullptr: the back-test runs and reports on the numbers below
    long long first = 0, last = 0;
    int low = 0, high = 0;
  };
  const Case cases[] = {
      {"1000e10", "2003003", "1", "6", "期号填写错误！"},
      {"2003001", "9.99e99", "1", "6", "期号填写错误！"},
      {"2003001", "2.148e9", "1", "6", "期号填写错误！"},  // just past 2147483647
      {"-2.15e9", "2003003", "1", "6", "期号填写错误！"},  // just past -2147483648
      // The last seven-character texts inside.
      {"-2.14e9", "2.147e9", "1", "6", nullptr, -2140000000, 2147000000, 1, 6},
      {"2003001", "2003003", "-32768", "32767", nullptr, 2003001, 2003003, -32768, 32767},
      // Half to even stays inside.
      {"2003001", "2003003", "-32768.5", "32767.49", nullptr, 2003001, 2003003, -32768, 32767},
      {"2003001", "2003003", "-32769", "6", "命中数必须在-32768到32767之间！"},
      {"2003001", "2003003", "1", "32768", "命中数必须在-32768到32767之间！"},
      {"2003001", "2003003", "1", "32767.5", "命中数必须在-32768到32767之间！"},
      {"2003001", "2003003", "1", "1e10", "命中数必须在-32768到32767之间！"},
      {"1000e10", "2003003", "1", "1e10", "期号填写错误！"},  // the issues are checked first
  };
  for (const auto& c : cases) {
    ZDY_XDM w;
    SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.minHits + " " + c.maxHits);
    const std::string before = report(w);
    const std::string stored = StoredText();
    w.txtSdate->setText(c.from);
    w.txtEdate->setText(c.to);
    w.TxtMzs->setText(c.minHits);
    w.TxtMze->setText(c.maxHits);
    d.clear();
    w.Command4->click();
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_EQ(StoredText(), stored);
    EXPECT_EQ(w.formulas(), std::vector<std::string>{"a1+2"});
    for (auto [edit, typed] :
         {std::pair{w.txtSdate, c.from}, {w.txtEdate, c.to}, {w.TxtMzs, c.minHits}, {w.TxtMze, c.maxHits}})
      EXPECT_EQ(edit->text().toStdString(), typed) << "what was typed stays";
    if (c.message) {
      EXPECT_EQ(d.texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(report(w), before);
      continue;
    }
    std::string expected;
    ASSERT_TRUE(RunZdyFormulaTest({"a1+2"}, c.low, c.high, c.first, c.last, kZdyRed, expected));
    EXPECT_TRUE(d.boxes.empty());
    EXPECT_EQ(
        report(w).rfind("本期红球胆码：范围>=" + std::to_string(c.low) + "<=" + std::to_string(c.high), 0),
        0u);
    EXPECT_EQ(report(w), QString::fromStdString(expected).replace("\r\n", "\n").toStdString());
  }
}

TEST_F(UserFormulaWindow, EmptyListStillChecksTheHitRange) {
  ZDY_XDM w;
  w.List1->clear();
  w.TxtMzs->setText("x");
  for (QPushButton* button : {w.Command4, w.Command6}) {
    d.clear();
    button->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{"请输入数字！"}) << button->text().toStdString();
  }
  w.TxtMzs->setText("1");
  d.clear();
  w.Command6->click();
  EXPECT_TRUE(d.boxes.empty()) << "an empty list saves no file";
}

// Each key stands for its button: when the press fails (its save's message cannot show), the message
// names that button and the store keeps what it had; pressed again with a sound range, the key does the
// button's work and the store follows.
TEST_F(UserFormulaWindow, EachKeyThatFailsNamesItsButtonAndWorksAfterwards) {
  const std::string before = "a1+2{tembroka}a9 {tembroka}a5{tembroka}{tembroka}";
  struct Case {
    const char* name;
    bool onList;  // the key goes to the list, else to the formula text
    Qt::Key key;
    const char* button;
    std::string stored;  // after the second press
  };
  const Case cases[] = {
      {"F1", false, Qt::Key_F1, "增加公式",
       "a1+2{tembroka}a9 {tembroka}a5{tembroka}a3{tembroka}a3{tembroka}{tembroka}"},
      {"F2", false, Qt::Key_F2, "删除公式", "a5{tembroka}{tembroka}"},
      {"F3", false, Qt::Key_F3, "替换公式", "a3{tembroka}a9 {tembroka}a5{tembroka}{tembroka}"},
      {"Delete", true, Qt::Key_Delete, "删除公式", "a5{tembroka}{tembroka}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStore(db, before);
    ZDY_XDM w;
    w.show();
    ASSERT_EQ(w.List1->count(), 3);
    QWidget* target = c.onList ? static_cast<QWidget*>(w.List1) : w.Text1;
    auto pressKey = [&] {
      w.Text1->setPlainText("a3");
      w.List1->setCurrentRow(0);
      QTest::keyClick(target, c.key);
    };
    d.clear();
    w.TxtMze->setText("x");  // the save says so, and that message cannot show
    d.failNextBox = "对话框无法显示";
    pressKey();
    EXPECT_EQ(d.texts(), std::vector<std::string>{std::string("自助式寻找胆码：“") + c.button +
                                                  "”执行出错！\n原因：对话框无法显示"});
    EXPECT_EQ(StoredText(), before);

    d.clear();
    w.TxtMze->setText("6");
    pressKey();
    EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
    EXPECT_EQ(StoredText(), c.stored);
  }
  EXPECT_EQ(SafeApplication::caught(), 0);
}

TEST_F(UserFormulaWindow, EditingKeepsTheStore) {
  ZDY_XDM w;
  w.Text1->setPlainText("int((a1+\na2)/2)");
  w.Command1->click();
  EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}int((a1+a2)/2){tembroka}{tembroka}");
  w.List1->setCurrentRow(1);
  w.Text1->setPlainText("a2");
  w.Command3->click();
  EXPECT_EQ(StoredText(), "a1+2{tembroka}a2{tembroka}int((a1+a2)/2){tembroka}{tembroka}");
  w.List1->setCurrentRow(0);
  w.Command2->click();
  EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a2", "int((a1+a2)/2)"}));
  EXPECT_EQ(StoredText(), "a2{tembroka}int((a1+a2)/2){tembroka}{tembroka}");
  // An invalid hit range keeps the list, not the store.
  w.TxtMze->setText("x");
  w.Text1->setPlainText("a3");
  w.Command1->click();
  EXPECT_EQ(w.formulas().size(), 3u);
  EXPECT_EQ(StoredText(), "a2{tembroka}int((a1+a2)/2){tembroka}{tembroka}");
  EXPECT_EQ(d.texts(), std::vector<std::string>{"请输入数字！"});
}

const std::string kGone = "”已不在公式库中，它已被另一个运行中的本软件修改或删除，所以";
const std::string kShown = "。列表现在显示公式库中的公式。";

void AddFormula(ZDY_XDM& w, const char* formula) {
  w.Text1->setPlainText(formula);
  w.Command1->click();
}

void ChangeFormula(ZDY_XDM& w, int row, const char* formula) {
  w.List1->setCurrentRow(row);
  w.Text1->setPlainText(formula);
  w.Command3->click();
}

void DeleteFormula(ZDY_XDM& w, int row) {
  w.List1->setCurrentRow(row);
  w.Command2->click();
}

// Both copies of the program have the window open on a1+2, "a9 ". The other copy stores its edit and
// holds the write lock while this window saves: the save waits, applies its own edit to what is then
// stored, and the window shows the stored list. An edit whose formula the other copy changed or deleted
// changes nothing and is told once the lock is free.
TEST_F(UserFormulaWindow, AnotherCopysEditStays) {
  struct Case {
    const char* name;
    std::string otherStores;
    std::function<void(ZDY_XDM&)> edit;
    std::vector<std::string> listed;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"both add",
       "a1+2{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}",
       [](ZDY_XDM& w) { AddFormula(w, "a1+1"); },
       {"a1+2", "a9 ", "a2+2", "a1+1"},
       {}},
      {"delete of a changed formula",
       "a1+3{tembroka}a9 {tembroka}{tembroka}",
       [](ZDY_XDM& w) { DeleteFormula(w, 0); },
       {"a1+3", "a9 "},
       {"公式“a1+2" + kGone + "没有删除" + kShown}},
      {"change of a deleted formula",
       "a1+2{tembroka}{tembroka}",
       [](ZDY_XDM& w) { ChangeFormula(w, 1, "a8"); },
       {"a1+2"},
       {"公式“a9 " + kGone + "没有替换为“a8”" + kShown}},
      {"change of a changed formula",
       "a1+5{tembroka}a9 {tembroka}{tembroka}",
       [](ZDY_XDM& w) { ChangeFormula(w, 0, "a1+4"); },
       {"a1+5", "a9 "},
       {"公式“a1+2" + kGone + "没有替换为“a1+4”" + kShown}},
      {"delete of a moved formula",
       "a3{tembroka}a9 {tembroka}a1+2{tembroka}{tembroka}",
       [](ZDY_XDM& w) { DeleteFormula(w, 0); },
       {"a3", "a9 "},
       {}},
      {"change beside an add",
       "a1+2{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}",
       [](ZDY_XDM& w) { ChangeFormula(w, 1, "a8"); },
       {"a1+2", "a8", "a2+2"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStore(db, "a1+2{tembroka}a9 {tembroka}{tembroka}");
    LockNotingDesktop desk;
    ZDY_XDM w;
    SecondCopy other(db.path());
    other.lockAndWrite("update gsjs set gstext='" + c.otherStores + "' where gsname='dm'");
    other.commitOnceWaitedOn(Conn());
    c.edit(w);
    EXPECT_TRUE(other.waitedOn());
    EXPECT_EQ(w.formulas(), c.listed);
    EXPECT_EQ(StoredText(), JoinFormulaStore(c.listed));
    EXPECT_EQ(desk.texts(), c.messages);
    EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
  }
}

// Two windows, each with the list it read when it opened: B adds, then A adds; B changes a formula, then
// A deletes it. Nothing B stored is lost, and A's list shows what is stored.
TEST_F(UserFormulaWindow, TwoWindowsKeepEachOthersEdits) {
  ZDY_XDM a, b;
  AddFormula(b, "a2+2");
  AddFormula(a, "a1+1");
  EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}a2+2{tembroka}a1+1{tembroka}{tembroka}");
  EXPECT_EQ(a.formulas(), (std::vector<std::string>{"a1+2", "a9 ", "a2+2", "a1+1"}));
  EXPECT_EQ(b.formulas(), (std::vector<std::string>{"a1+2", "a9 ", "a2+2"})) << "as B stored it";

  ChangeFormula(b, 0, "a1+3");
  DeleteFormula(a, 0);
  EXPECT_EQ(d.texts(), std::vector<std::string>{"公式“a1+2" + kGone + "没有删除" + kShown});
  EXPECT_EQ(a.formulas(), (std::vector<std::string>{"a1+3", "a9 ", "a2+2", "a1+1"}));
  EXPECT_EQ(StoredText(), JoinFormulaStore(a.formulas()));
}

// Edits made while the hit range was invalid wait in the window; the next save applies them in order to
// what is stored then, with what another copy stored meanwhile.
TEST_F(UserFormulaWindow, EditsWaitingForAValidHitRangeApplyToWhatIsStoredThen) {
  ZDY_XDM w;
  w.TxtMze->setText("x");
  DeleteFormula(w, 1);
  ChangeFormula(w, 0, "a1+4");
  EXPECT_EQ(w.formulas(), std::vector<std::string>{"a1+4"});
  EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}{tembroka}");
  {
    SecondCopy other(db.path());
    other.lockAndWrite(
        "update gsjs set gstext='a1+3{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}' "
        "where gsname='dm'");
    other.commit();
  }
  d.clear();
  w.TxtMze->setText("6");
  AddFormula(w, "a5");
  EXPECT_EQ(d.texts(), std::vector<std::string>{"公式“a1+2" + kGone + "没有替换为“a1+4”" + kShown});
  EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+3", "a2+2", "a5"}));
  EXPECT_EQ(StoredText(), "a1+3{tembroka}a2+2{tembroka}a5{tembroka}{tembroka}");

  // Stored once: the next save applies nothing again.
  d.clear();
  DeleteFormula(w, 2);
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(StoredText(), "a1+3{tembroka}a2+2{tembroka}{tembroka}");
}

// A save that cannot take the write lock says why and keeps its edit in the list; the next save stores it.
TEST_F(UserFormulaWindow, AnEditThatCouldNotBeStoredIsStoredByTheNextSave) {
  ZDY_XDM w;
  {
    SecondCopy other(db.path());
    other.lockAndWrite(
        "update gsjs set gstext='a1+2{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}' "
        "where gsname='dm'");
    Conn().setBusyTimeout(20);
    AddFormula(w, "a1+1");
    EXPECT_EQ(d.texts(),
              std::vector<std::string>{"数据库写入失败：数据库正被另一个程序锁定。这次的修改没有保存。"});
    EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+2", "a9 ", "a1+1"}));
    other.commit();
    Conn().setBusyTimeout(Connection::kBusyTimeoutMs);
  }
  d.clear();
  AddFormula(w, "a3");
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+2", "a9 ", "a2+2", "a1+1", "a3"}));
  EXPECT_EQ(StoredText(), JoinFormulaStore(w.formulas()));
}

// A load that is cancelled writes nothing back: the list shows the store with the other copy's formula.
// A loaded file replaces the store as a whole, as the user asked.
TEST_F(UserFormulaWindow, LoadingAFileReplacesTheStoreAndACancelKeepsIt) {
  ZDY_XDM w;
  {
    SecondCopy other(db.path());
    other.lockAndWrite(
        "update gsjs set gstext='a1+2{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}' "
        "where gsname='dm'");
    other.commit();
  }
  w.Command5->click();
  EXPECT_TRUE(d.boxes.empty());
  EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}a2+2{tembroka}{tembroka}");
  EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+2", "a9 ", "a2+2"}));

  const std::string path = db.folder() + "/红球胆码.dmgs";
  ASSERT_TRUE(WriteTextFile(path, "a4\r\na5\r\n\r\n"));
  d.dialogAnswers.push_back(path);
  w.Command5->click();
  EXPECT_EQ(StoredText(), "a4{tembroka}a5{tembroka}{tembroka}");
  EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a4", "a5"}));
}

// After a save the list shows the store; the row that was current stays current, and selected when it was.
TEST_F(UserFormulaWindow, TheCurrentRowStaysWhereItWas) {
  SetStore(db, "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}");
  ZDY_XDM w;
  w.show();
  w.List1->setCurrentRow(0);
  QTest::keyClick(w.List1, Qt::Key_Delete);
  w.List1->setCurrentRow(0);
  QTest::keyClick(w.List1, Qt::Key_Delete);
  EXPECT_EQ(w.formulas(), std::vector<std::string>{"a3"});
  w.List1->setCurrentRow(0);
  ChangeFormula(w, 0, "a4");
  EXPECT_EQ(w.List1->currentRow(), 0);
  EXPECT_TRUE(w.List1->currentItem()->isSelected());
  EXPECT_EQ(StoredText(), "a4{tembroka}{tembroka}");
}

// The user clicks a2 of a1, a2, a3 and deletes it, by button or by key; the delete is done, or refused
// because another copy deleted a2 first. Either way no formula is selected afterwards (Qt would make a3
// current and selected), so the next 删除公式, Delete or 替换公式 changes nothing until the user selects a
// formula again.
TEST_F(UserFormulaWindow, OnePressDeletesOneFormula) {
  struct Press {
    const char* name;
    std::function<void(ZDY_XDM&)> press;
  };
  const Press deletes[] = {
      {"删除公式", [](ZDY_XDM& w) { w.Command2->click(); }},
      {"Delete", [](ZDY_XDM& w) { QTest::keyClick(w.List1, Qt::Key_Delete); }},
  };
  const Press again[] = {
      {"删除公式", [](ZDY_XDM& w) { w.Command2->click(); }},
      {"Delete", [](ZDY_XDM& w) { QTest::keyClick(w.List1, Qt::Key_Delete); }},
      {"替换公式", [](ZDY_XDM& w) { w.Command3->click(); }},
  };
  auto click = [](ZDY_XDM& w, int row) {
    QListWidgetItem* item = w.List1->item(row);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
    ASSERT_EQ(w.List1->selectedItems(), QList<QListWidgetItem*>{item});
  };
  const std::vector<std::string> left{"a1", "a3"};
  for (const Press& first : deletes) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(first.name) + (refused ? ", a2 deleted by another copy first" : ", done"));
      SetStore(db, "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}");
      ZDY_XDM w;
      w.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
      click(w, 1);
      if (refused) {
        SecondCopy other(db.path());
        other.lockAndWrite("update gsjs set gstext='a1{tembroka}a3{tembroka}{tembroka}' where gsname='dm'");
        other.commit();
      }
      d.clear();
      first.press(w);
      EXPECT_EQ(w.formulas(), left);
      EXPECT_EQ(StoredText(), JoinFormulaStore(left));
      EXPECT_EQ(d.texts(), refused ? std::vector<std::string>{"公式“a2" + kGone + "没有删除" + kShown}
                                   : std::vector<std::string>{});
      EXPECT_TRUE(w.List1->selectedItems().empty());
      EXPECT_EQ(w.List1->currentItem(), nullptr);
      w.Text1->setPlainText("a7");
      for (const Press& next : again) {
        SCOPED_TRACE(std::string("then ") + next.name);
        d.clear();
        next.press(w);
        EXPECT_EQ(w.formulas(), left);
        EXPECT_EQ(StoredText(), JoinFormulaStore(left));
        EXPECT_TRUE(d.boxes.empty());
      }
      click(w, 1);
      first.press(w);
      EXPECT_EQ(w.formulas(), std::vector<std::string>{"a1"}) << "a formula selected again is deleted";
      EXPECT_EQ(StoredText(), JoinFormulaStore({"a1"}));
    }
  }
}

// The user selects a formula; another copy stores its own list; this window's add shows the stored list
// with the same formula selected, found by its text and its place among equal ones. When it is gone,
// nothing is selected and 删除公式 and 替换公式 change nothing.
TEST_F(UserFormulaWindow, TheSelectedFormulaStaysSelectedAfterAnotherCopysSave) {
  struct Case {
    const char* name;
    std::string start;
    int selected;
    std::string otherStores;
    std::vector<std::string> listed;  // after this window adds a9
    const char* stillSelected;        // nullptr: none
    std::string afterDelete;
  };
  const Case cases[] = {
      {"an earlier formula deleted",
       "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}",
       1,
       "a2{tembroka}a3{tembroka}{tembroka}",
       {"a2", "a3", "a9"},
       "a2",
       "a3{tembroka}a9{tembroka}{tembroka}"},
      {"a formula put before it",
       "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}",
       1,
       "a0{tembroka}a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}",
       {"a0", "a1", "a2", "a3", "a9"},
       "a2",
       "a0{tembroka}a1{tembroka}a3{tembroka}a9{tembroka}{tembroka}"},
      {"the second of two equal, the first deleted",
       "x{tembroka}y{tembroka}x{tembroka}{tembroka}",
       2,
       "y{tembroka}x{tembroka}{tembroka}",
       {"y", "x", "a9"},
       "x",
       "y{tembroka}a9{tembroka}{tembroka}"},
      {"the second of two equal, another added",
       "x{tembroka}y{tembroka}x{tembroka}{tembroka}",
       2,
       "x{tembroka}y{tembroka}x{tembroka}z{tembroka}{tembroka}",
       {"x", "y", "x", "z", "a9"},
       "x",
       "x{tembroka}y{tembroka}z{tembroka}a9{tembroka}{tembroka}"},
      {"the selected formula deleted",
       "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}",
       1,
       "a1{tembroka}a3{tembroka}{tembroka}",
       {"a1", "a3", "a9"},
       nullptr,
       "a1{tembroka}a3{tembroka}a9{tembroka}{tembroka}"},
      {"the selected formula changed",
       "a1{tembroka}a2{tembroka}a3{tembroka}{tembroka}",
       1,
       "a1{tembroka}a2+1{tembroka}a3{tembroka}{tembroka}",
       {"a1", "a2+1", "a3", "a9"},
       nullptr,
       "a1{tembroka}a2+1{tembroka}a3{tembroka}a9{tembroka}{tembroka}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStore(db, c.start);
    ZDY_XDM w;
    w.show();
    w.List1->setCurrentRow(c.selected);
    {
      SecondCopy other(db.path());
      other.lockAndWrite("update gsjs set gstext='" + c.otherStores + "' where gsname='dm'");
      other.commit();
    }
    d.clear();
    AddFormula(w, "a9");
    EXPECT_TRUE(d.boxes.empty());
    ASSERT_EQ(w.formulas(), c.listed);
    const QList<QListWidgetItem*> selected = w.List1->selectedItems();
    if (c.stillSelected) {
      ASSERT_EQ(selected.size(), 1);
      EXPECT_EQ(selected[0]->text().toStdString(), c.stillSelected);
      EXPECT_EQ(w.List1->currentItem(), selected[0]);
    } else {
      EXPECT_TRUE(selected.empty());
      EXPECT_EQ(w.List1->currentItem(), nullptr);
      w.Text1->setPlainText("a7");
      w.Command3->click();
      EXPECT_EQ(w.formulas(), c.listed) << "替换公式 acts on nothing";
      EXPECT_EQ(StoredText(), JoinFormulaStore(c.listed));
    }
    w.Command2->click();
    EXPECT_EQ(StoredText(), c.afterDelete);
    EXPECT_EQ(w.formulas(), SplitFormulaStore(c.afterDelete));
    EXPECT_TRUE(d.boxes.empty());
  }
}

// A formula that is current but not selected (the list made it current on its own, or the user cleared
// the selection) is never deleted or changed, by button or by key.
TEST_F(UserFormulaWindow, ACurrentFormulaThatIsNotSelectedIsNeverEdited) {
  struct Way {
    const char* name;
    std::function<void(ZDY_XDM&)> make;
  };
  const Way ways[] = {
      {"selection cleared",
       [](ZDY_XDM& w) {
         w.List1->setCurrentRow(1);
         w.List1->clearSelection();
       }},
      {"selection cleared, then a formula added",
       [](ZDY_XDM& w) {
         w.List1->setCurrentRow(1);
         w.List1->clearSelection();
         AddFormula(w, "a6");
         ASSERT_EQ(w.List1->currentRow(), 1);
       }},
      {"made current after the selected formula went",
       [this](ZDY_XDM& w) {
         w.List1->setCurrentRow(0);
         SetStore(db, "a9 {tembroka}{tembroka}");
         w.Command5->click();  // a cancelled load shows the stored list
         ASSERT_EQ(w.List1->currentItem(), nullptr);
         // What the list does when it gets the focus without a current item.
         w.List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
       }},
  };
  struct Press {
    const char* name;
    std::function<void(ZDY_XDM&)> press;
  };
  const Press presses[] = {
      {"删除公式", [](ZDY_XDM& w) { w.Command2->click(); }},
      {"Delete", [](ZDY_XDM& w) { QTest::keyClick(w.List1, Qt::Key_Delete); }},
      {"F2", [](ZDY_XDM& w) { QTest::keyClick(w.Text1, Qt::Key_F2); }},
      {"替换公式", [](ZDY_XDM& w) { w.Command3->click(); }},
      {"F3", [](ZDY_XDM& w) { QTest::keyClick(w.Text1, Qt::Key_F3); }},
  };
  for (const Way& way : ways) {
    for (const Press& p : presses) {
      SCOPED_TRACE(std::string(way.name) + ", " + p.name);
      SetStore(db, "a1+2{tembroka}a9 {tembroka}{tembroka}");
      ZDY_XDM w;
      w.show();
      way.make(w);
      ASSERT_NE(w.List1->currentItem(), nullptr);
      ASSERT_TRUE(w.List1->selectedItems().empty());
      const std::vector<std::string> listed = w.formulas();
      const std::string stored = StoredText();
      w.Text1->setPlainText("a7");
      d.clear();
      p.press(w);
      EXPECT_EQ(w.formulas(), listed);
      EXPECT_EQ(StoredText(), stored);
      EXPECT_TRUE(d.boxes.empty());
    }
  }
}

// Two edits made while the hit range was invalid, both refused by the next save: each refusal is shown
// once, in order, when the list already shows the stored formulas; a box that cannot show keeps the other
// from nothing.
TEST_F(UserFormulaWindow, EveryRefusalOfASaveIsShownAfterTheList) {
  for (const bool firstBoxFails : {false, true}) {
    SCOPED_TRACE(firstBoxFails ? "the first box fails" : "both show");
    SetStore(db, "a1+2{tembroka}a9 {tembroka}{tembroka}");
    WatchingDesktop desk;
    ZDY_XDM w;
    std::vector<std::vector<std::string>> listedAtBox;
    desk.beforeBox = [&](const std::string&) { listedAtBox.push_back(w.formulas()); };
    w.TxtMze->setText("x");
    DeleteFormula(w, 0);
    ChangeFormula(w, 0, "a8");
    {
      SecondCopy other(db.path());
      other.lockAndWrite("update gsjs set gstext='b1{tembroka}b2{tembroka}{tembroka}' where gsname='dm'");
      other.commit();
    }
    w.TxtMze->setText("6");
    desk.clear();
    listedAtBox.clear();
    if (firstBoxFails) desk.failNextBox = "对话框无法显示";
    AddFormula(w, "a5");
    const std::vector<std::string> stored{"b1", "b2", "a5"};
    EXPECT_EQ(w.formulas(), stored);
    EXPECT_EQ(StoredText(), JoinFormulaStore(stored));
    std::vector<std::string> expected{"公式“a1+2" + kGone + "没有删除" + kShown,
                                      "公式“a9 " + kGone + "没有替换为“a8”" + kShown};
    if (firstBoxFails) {
      expected.erase(expected.begin());
      expected.push_back("自助式寻找胆码：“增加公式”执行出错！\n原因：对话框无法显示");
    }
    EXPECT_EQ(desk.texts(), expected);
    ASSERT_EQ(listedAtBox.size(), firstBoxFails ? 3u : 2u);
    for (const auto& listed : listedAtBox) EXPECT_EQ(listed, stored) << "the list shows the store first";
  }
}

// Another copy stores formulas this window never listed; a loaded file replaces the store and names
// those it drops, once, after the store holds the file and the list shows it. Formulas the list showed,
// and those the file holds, are not named.
TEST_F(UserFormulaWindow, ALoadNamesTheFormulasItReplacesThatTheListNeverShowed) {
  const std::string neverListed = "可能是另一个运行中的本软件存入的，现在已不在公式库中。";
  struct Case {
    const char* name;
    std::string otherStores;
    std::function<void(ZDY_XDM&)> before;
    std::string file;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"another copy's add",
       "a1+2{tembroka}a9 {tembroka}b-new{tembroka}{tembroka}",
       {},
       "a4\r\na5\r\n\r\n",
       {"调入的公式文件替换了公式库中的公式“b-new”。本窗口的列表没有显示过它，它" + neverListed}},
      {"an add and a change",
       "a1+3{tembroka}a9 {tembroka}b-new{tembroka}{tembroka}",
       {},
       "a4\r\n\r\n",
       {"调入的公式文件替换了公式库中的公式“a1+3”、“b-new”。本窗口的列表没有显示过它们，它们" + neverListed}},
      {"the file holds it",
       "a1+2{tembroka}a9 {tembroka}b-new{tembroka}{tembroka}",
       {},
       "b-new\r\na4\r\n\r\n",
       {}},
      {"shown after this window's save",
       "a1+2{tembroka}a9 {tembroka}b-new{tembroka}{tembroka}",
       [](ZDY_XDM& w) { AddFormula(w, "a6"); },
       "a4\r\n\r\n",
       {}},
      {"shown, then deleted while the hit range was invalid",
       "a1+2{tembroka}a9 {tembroka}{tembroka}",
       [](ZDY_XDM& w) {
         w.TxtMze->setText("x");
         DeleteFormula(w, 0);
         w.TxtMze->setText("6");
       },
       "a4\r\n\r\n",
       {}},
  };
  const std::string path = db.folder() + "/load.dmgs";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStore(db, "a1+2{tembroka}a9 {tembroka}{tembroka}");
    LockNotingDesktop desk;
    ZDY_XDM w;
    {
      SecondCopy other(db.path());
      other.lockAndWrite("update gsjs set gstext='" + c.otherStores + "' where gsname='dm'");
      other.commit();
    }
    if (c.before) c.before(w);
    ASSERT_TRUE(WriteTextFile(path, c.file));
    const std::vector<std::string> loaded = ParseFormulaFile(c.file);
    std::vector<std::vector<std::string>> listedAtBox;
    desk.clear();
    auto noteLock = desk.beforeBox;
    desk.beforeBox = [&](const std::string& text) {
      noteLock(text);
      listedAtBox.push_back(w.formulas());
    };
    desk.dialogAnswers.push_back(path);
    w.Command5->click();
    EXPECT_EQ(desk.texts(), c.messages);
    EXPECT_EQ(desk.shownLocked, std::vector<std::string>{});
    EXPECT_EQ(StoredText(), JoinFormulaStore(loaded));
    EXPECT_EQ(w.formulas(), loaded);
    for (const auto& listed : listedAtBox) EXPECT_EQ(listed, loaded);
  }
}

// The help text's last line names the online document only when its address is set.
TEST_F(UserFormulaWindow, TheHelpTextNamesTheAddressOnlyWhenOneIsSet) {
  const std::string example =
      "实例：公式一：int((a1+a2)/2) 就第一个红球加上第二红球后再除以2，有可能会除不尽，那就取整数！"
      "详细使用说明请参考软件帮助文件！";
  const std::pair<const char*, std::string> cases[] = {
      {"", example},
      {"http://127.0.0.1/home", example + "或者在线文档：网址：http://127.0.0.1/home"},
  };
  for (const auto& [url, lastLine] : cases) {
    Settings s;
    s.homeUrl = url;
    SetAppSettings(s);
    ZDY_XDM w;
    const QStringList lines = w.List2->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3) << url;
    EXPECT_EQ(lines[0].toStdString(), "使用帮助：");
    EXPECT_EQ(lines[2].toStdString(), lastLine) << url;
  }
}

TEST_F(UserFormulaWindow, SavedFileLoadsBackThroughTheDialog) {
  SetStore(db, "a1+2{tembroka}");
  ZDY_XDM w;
  w.Command4->click();
  ASSERT_NE(report(w).find("正确率:50%,---"), std::string::npos);
  w.Command6->click();
  ASSERT_EQ(d.boxes.size(), 1u);
  const std::string prefix = "文件已经保存到";
  ASSERT_EQ(d.boxes[0].text.rfind(prefix, 0), 0u);
  std::string path = d.boxes[0].text.substr(prefix.size());
  EXPECT_NE(path.find("红球胆码{正确率50%,-}公式.dmgs"), std::string::npos) << path;

  w.List1->clear();
  w.TxtMzs->setText("2");
  w.TxtMze->setText("3");
  d.dialogAnswers.push_back(path);
  w.Command5->click();
  EXPECT_EQ(w.formulas(), std::vector<std::string>{"a1+2"});
  EXPECT_EQ(w.windowTitle().toStdString(), "自定义寻胆码--" + path);
  EXPECT_EQ(w.TxtMzs->text(), "1") << "a file named 胆码 resets the hit range";
  EXPECT_EQ(w.TxtMze->text(), "6");
  EXPECT_EQ(StoredText(), "a1+2{tembroka}{tembroka}");
  EXPECT_EQ(d.dialogTitles, std::vector<std::string>{"请选择公式文件"});
}

// An edit made while the hit range is invalid reaches the list but not the store; the back-test still
// runs the listed formulas. 2003003 (02,04,06,08,10,12) predicts for the draw after the range.
TEST_F(UserFormulaWindow, BackTestRunsTheListedFormulas) {
  struct Case {
    const char* name;
    std::function<void(ZDY_XDM&)> edit;
    std::vector<std::string> listed;
    const char* next;
  };
  const Case cases[] = {
      {"add",
       [](ZDY_XDM& w) {
         w.Text1->setPlainText("a2+a3");
         w.Command1->click();
       },
       {"a1", "a6", "a2+a3"},
       "2003004:   02,12,10\n"},
      {"replace",
       [](ZDY_XDM& w) {
         w.List1->setCurrentRow(1);
         w.Text1->setPlainText("a3");
         w.Command3->click();
       },
       {"a1", "a3"},
       "2003004:   02,06\n"},
      {"delete",
       [](ZDY_XDM& w) {
         w.List1->setCurrentRow(0);
         w.Command2->click();
       },
       {"a6"},
       "2003004:   12\n"},
  };
  for (const auto& c : cases) {
    SetStore(db, "a1{tembroka}a6{tembroka}{tembroka}");
    d.clear();
    ZDY_XDM w;
    w.TxtMze->setText("x");
    c.edit(w);
    EXPECT_EQ(StoredText(), "a1{tembroka}a6{tembroka}{tembroka}") << c.name;
    w.TxtMze->setText("6");
    w.Command4->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{"请输入数字！"}) << c.name;
    EXPECT_EQ(w.formulas(), c.listed) << c.name;
    EXPECT_NE(report(w).find(c.next), std::string::npos) << c.name << "\n" << report(w);
  }
}

// A formula holding the store's delimiter is refused on add and on replace; list and store stay.
TEST_F(UserFormulaWindow, FormulaHoldingTheDelimiterIsRefused) {
  const std::pair<const char*, QPushButton * ZDY_XDM::*> cases[] = {
      {"a1{tembroka}a2", &ZDY_XDM::Command1},
      {"a1{tembr\noka}", &ZDY_XDM::Command1},  // typed over two lines
      {"a3{tembroka}", &ZDY_XDM::Command3},
  };
  for (const auto& [typed, button] : cases) {
    d.clear();
    ZDY_XDM w;
    w.List1->setCurrentRow(0);
    w.Text1->setPlainText(typed);
    (w.*button)->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{"公式不能含有分隔符{tembroka}！"}) << typed;
    EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+2", "a9 "})) << typed;
    EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}{tembroka}") << typed;
  }
}

// A refused formula file changes nothing: list, store, caption and hit range stay.
TEST_F(UserFormulaWindow, RefusedFormulaFileChangesNothing) {
  const std::pair<std::string, const char*> cases[] = {
      {std::string("a1\0\x01\x02\xff\xfe", 7), "公式文件不是文本文件，不能调入！"},
      {std::string(100 * 1024, '1'), "公式文件太大（超过64KB），不能调入！"},
      {"a1\r\na2{tembroka}a3\r\n", "公式文件第2行含有分隔符{tembroka}，不能调入！"},
  };
  for (const auto& [bytes, message] : cases) {
    const std::string path = db.folder() + "/红球胆码.dmgs";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    d.clear();
    ZDY_XDM w;
    w.TxtMzs->setText("2");
    d.dialogAnswers.push_back(path);
    w.Command5->click();
    EXPECT_EQ(d.texts(), std::vector<std::string>{message});
    EXPECT_EQ(w.formulas(), (std::vector<std::string>{"a1+2", "a9 "})) << message;
    EXPECT_EQ(StoredText(), "a1+2{tembroka}a9 {tembroka}{tembroka}") << message;
    EXPECT_EQ(w.windowTitle(), " 自助式寻找胆码") << message;
    EXPECT_EQ(w.TxtMzs->text(), "2") << message;
  }
}

}  // namespace
}  // namespace ssq
