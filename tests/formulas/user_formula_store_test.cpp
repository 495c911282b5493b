/*
 * Tests how user formulas are kept: as one text in the gsjs row named dm, split and joined around
 * the {tembroka} delimiter, and as .dmgs files in the program folder. Edits made in the window
 * (add, change, delete, replace) are applied to the list as it is stored at that moment, so
 * formulas stored meanwhile by another running copy stay, and an edit whose formula is gone
 * changes nothing and yields a message. Each store test runs on a fresh temporary database with a
 * RecordingDesktop, which keeps every message box and supplies the answers and dialog choices set
 * up beforehand. Each test checks both the result and what the user was told. StoredText reads the
 * row directly, so the stored text is checked apart from the reading code under test.
 */
#include "formulas/user_formula_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/settings/program_folder.h"
#include "support/file_bytes.h"
#include "support/locked_modal_watch.h"
#include "support/replace_question.h"
#include "support/second_copy.h"
#include "user_formula_fixture.h"

namespace ssq {
namespace {

using namespace testing;
using Formulas = std::vector<std::string>;

std::string StoredText() {
  std::string err;
  Recordset rs;
  if (!OpenRecordset("select gstext from gsjs where gsname='dm'", err, rs) || rs.eof()) return "<none>";
  return rs[0].toString();
}

// Split cuts at each delimiter and drops parts that hold only blanks: "a1", "  ", "", " a2 ", ""
// keep "a1" and " a2 ", spaces and all. Join writes each formula and a delimiter, then one more
// delimiter, so an empty list is a lone delimiter. EditedFormula trims the ends and removes line
// breaks inside.
TEST(FormulaStoreText, SplitKeepsNonBlankPartsUntrimmed) {
  EXPECT_EQ(SplitFormulaStore("a1{tembroka}  {tembroka}{tembroka} a2 {tembroka}"), (Formulas{"a1", " a2 "}));
  EXPECT_EQ(SplitFormulaStore("{tembroka}"), Formulas{});
  EXPECT_EQ(JoinFormulaStore({"a1+1", "a2*2"}), "a1+1{tembroka}a2*2{tembroka}{tembroka}");
  EXPECT_EQ(JoinFormulaStore({}), "{tembroka}");
  EXPECT_EQ(EditedFormula("  int((a1+\r\na2)/2)\n"), "int((a1+a2)/2)");
  EXPECT_EQ(EditedFormula("a1\n+a2\r"), "a1+a2");
}

// Ideographic spaces at a formula's ends go as blanks do; inside, a formula keeps what was typed, for the
// back-test to name a character it cannot read.
TEST(FormulaStoreText, IdeographicSpacesAtTheEndsAreBlanks) {
  // Each pair is the typed text and the formula kept; a full-width plus or an inner ideographic
  // space stays as typed.
  const std::pair<const char*, const char*> edited[] = {
      {"a1+2\u3000", "a1+2"}, {"\u3000 a1+2 \u3000\r\n", "a1+2"},
      {"\u3000\n\u3000", ""}, {"a1\u3000+2", "a1\u3000+2"},
      {"a1＋2", "a1＋2"},
  };
  for (auto [typed, formula] : edited) EXPECT_EQ(EditedFormula(typed), formula) << typed;
  EXPECT_EQ(SplitFormulaStore("a1{tembroka}\u3000{tembroka} \u3000 {tembroka}a2\u3000{tembroka}"),
            (Formulas{"a1", "a2\u3000"}));
  EXPECT_EQ(ParseFormulaFile("\u3000\r\na1\u3000\r\n \u3000\r\n"), Formulas{"a1\u3000"});
}

// Each test gets its own desktop and database, so boxes and stored text never carry over between
// tests.
class FormulaStore : public ::testing::Test {
 protected:
  RecordingDesktop d;
  TempDatabase db;
};

// The list replaced as a whole, as a loaded file replaces it in a window that listed what is stored.
bool SaveZDYgsDb(const Formulas& list) {
  Formulas stored, refused;
  // Passing what is stored now as the listed list leaves no stored formula unlisted, so the
  // replace has nothing to name and refused must stay empty.
  const bool ok =
      ApplyZDYgsEdits({ZdyFormulaEdit::replace(list, SplitFormulaStore(StoredText()))}, stored, refused);
  EXPECT_TRUE(refused.empty());
  return ok;
}

TEST_F(FormulaStore, SavedListReadsBack) {
  ASSERT_TRUE(SaveZDYgsDb({"a1+1", "a2*2"}));
  EXPECT_EQ(StoredText(), "a1+1{tembroka}a2*2{tembroka}{tembroka}");
  // The list starts non-empty to show that reading replaces it rather than appending.
  Formulas list{"stale"};
  ASSERT_TRUE(ReadZDYgsDb(list));
  EXPECT_EQ(list, (Formulas{"a1+1", "a2*2"}));
  ASSERT_TRUE(SaveZDYgsDb({}));
  EXPECT_EQ(StoredText(), "{tembroka}") << "never written empty";
  // {"a1", ""} joins to a1 followed by three delimiters; the empty part between the last two is
  // dropped by the split.
  ASSERT_TRUE(SaveZDYgsDb({"a1", ""}));
  ASSERT_TRUE(ReadZDYgsDb(list));
  EXPECT_EQ(list, Formulas{"a1"}) << "an empty item is dropped on reading";
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(FormulaStore, QuotesStayTextAndOtherRowsStay) {
  db.exec("insert into gsjs (gsname, gstext) values ('other', 'keep')");
  // The quotes must come back exactly, the cphm table must still exist, and the other gsjs row
  // must keep its text, so the formulas reach the statement only as a value.
  Formulas evil{"a1+'1", "x' where 1=1; drop table cphm; --"};
  ASSERT_TRUE(SaveZDYgsDb(evil));
  Formulas list;
  ASSERT_TRUE(ReadZDYgsDb(list));
  EXPECT_EQ(list, evil);
  EXPECT_TRUE(TableExists("cphm"));
  std::string err;
  Recordset rs;
  ASSERT_TRUE(OpenRecordset("select gstext from gsjs where gsname='other'", err, rs));
  EXPECT_EQ(rs[0].toString(), "keep");
}

TEST_F(FormulaStore, MissingRowReadsEmptyAndIsWrittenAgain) {
  // With no dm row the read succeeds with an empty list; the later save must create the row, not
  // update nothing.
  db.exec("delete from gsjs");
  Formulas list{"x"};
  ASSERT_TRUE(ReadZDYgsDb(list));
  EXPECT_TRUE(list.empty());
  ASSERT_TRUE(SaveZDYgsDb({"a1"}));
  EXPECT_EQ(StoredText(), "a1{tembroka}{tembroka}") << "a save is never lost silently";
}

TEST_F(FormulaStore, FailedQueriesAreShown) {
  db.exec("drop table gsjs");
  Formulas list{"x"};
  EXPECT_FALSE(ReadZDYgsDb(list));
  EXPECT_FALSE(SaveZDYgsDb({"a1"}));
  // One box for the failed read and one for the failed save; the first names the missing table.
  ASSERT_EQ(d.boxes.size(), 2u);
  EXPECT_NE(d.boxes[0].text.find("gsjs"), std::string::npos);
}

// A refusal reads "公式“", the formula, kGone, what was not done, then kShown, as the expected
// messages below assemble it.
const std::string kGone = "”已不在公式库中，它已被另一个运行中的本软件修改或删除，所以";
const std::string kShown = "。列表现在显示公式库中的公式。";

// Ends the message of a replace that dropped formulas the window never listed; "它" is passed for
// one formula and "它们" for several.
std::string kNeverListed(const std::string& them) {
  return "本窗口的列表没有显示过" + them + "，" + them +
         "可能是另一个运行中的本软件存入的，现在已不在公式库中。";
}

// A change or delete names its formula by text and by how many equal ones the window listed before it.
TEST(FormulaEdits, NameTheirFormulaByTextAndOccurrence) {
  const Formulas listed{"x", "y", "x", "x"};
  // Index 3 is the third "x" and two equal ones come before it, so its occurrence is 2; "y" at
  // index 1 has occurrence 0.
  const ZdyFormulaEdit third = ZdyFormulaEdit::remove(listed, 3);
  EXPECT_EQ(third.kind, ZdyFormulaEdit::Kind::Delete);
  EXPECT_EQ(third.formula, "x");
  EXPECT_EQ(third.occurrence, 2);
  const ZdyFormulaEdit second = ZdyFormulaEdit::change(listed, 1, "z");
  EXPECT_EQ(second.kind, ZdyFormulaEdit::Kind::Change);
  EXPECT_EQ(second.formula, "y");
  EXPECT_EQ(second.occurrence, 0);
  EXPECT_EQ(second.replacement, "z");
  EXPECT_EQ(ZdyFormulaEdit::change(listed, 2, "").occurrence, 1);
  EXPECT_EQ(ZdyFormulaEdit::remove(listed, 0).occurrence, 0);
}

// Each edit is applied to the list as it stands: what another copy stored stays, and an edit whose
// formula is gone changes nothing and is told.
TEST(FormulaEdits, ApplyToTheListAsItStands) {
  using E = ZdyFormulaEdit;
  // edits are made against the window's own list, while stored is the store at the time they are
  // applied.
  struct Case {
    const char* name;
    Formulas stored;
    std::vector<ZdyFormulaEdit> edits;
    Formulas expected;
    std::vector<std::string> refused;
  };
  // In "delete finds its formula moved" the window deleted "c" (occurrence 0) from a,c,d; in the
  // store b,a,c,d that "c" is found and removed. In "one deleted meanwhile" occurrence 1 of "x" is
  // missing from y,x, so the last "x" left goes instead.
  const Case cases[] = {
      {"add goes last", {"b2"}, {E::add("a1")}, {"b2", "a1"}, {}},
      {"delete finds its formula moved",
       {"b", "a", "c", "d"},
       {E::remove({"a", "c", "d"}, 1)},
       {"b", "a", "d"},
       {}},
      {"change finds its formula moved", {"b", "a"}, {E::change({"a", "b"}, 0, "z")}, {"b", "z"}, {}},
      {"delete of a changed formula",
       {"a+1", "b"},
       {E::remove({"a", "b"}, 0)},
       {"a+1", "b"},
       {"公式“a" + kGone + "没有删除" + kShown}},
      {"change of a deleted formula",
       {"b"},
       {E::change({"a", "b"}, 0, "z")},
       {"b"},
       {"公式“a" + kGone + "没有替换为“z”" + kShown}},
      {"change of a changed formula",
       {"y"},
       {E::change({"x"}, 0, "z")},
       {"y"},
       {"公式“x" + kGone + "没有替换为“z”" + kShown}},
      // Equal formulas stand for one another: the same occurrence, else the last one left.
      {"second of two equal", {"x", "y", "x"}, {E::remove({"x", "y", "x"}, 2)}, {"x", "y"}, {}},
      {"second of two, one deleted meanwhile", {"y", "x"}, {E::remove({"x", "y", "x"}, 2)}, {"y"}, {}},
      {"second of three stays second",
       {"x", "x", "y", "x"},
       {E::change({"x", "x"}, 1, "z")},
       {"x", "z", "y", "x"},
       {}},
      {"second of two, one left", {"x", "w"}, {E::change({"x", "x"}, 1, "z")}, {"z", "w"}, {}},
      {"change to empty", {"a", "b"}, {E::change({"a", "b"}, 1, "")}, {"a", ""}, {}},
      // Edits follow one another; one that is refused leaves the others.
      {"in order",
       {"a", "b"},
       {E::remove({"a", "b"}, 0), E::change({"b"}, 0, "c"), E::add("d")},
       {"c", "d"},
       {}},
      {"refused in between",
       {"b"},
       {E::remove({"a"}, 0), E::add("d")},
       {"b", "d"},
       {"公式“a" + kGone + "没有删除" + kShown}},
      {"replace then add", {"a", "b"}, {E::replace({"c"}, {"a", "b"}), E::add("d")}, {"c", "d"}, {}},
      {"replace with nothing", {"a"}, {E::replace({}, {"a"})}, {}, {}},
      // A replace names what it drops that the window never listed.
      {"replace over a formula never listed",
       {"a", "b-new"},
       {E::replace({"c"}, {"a"})},
       {"c"},
       {"调入的公式文件替换了公式库中的公式“b-new”。" + kNeverListed("它")}},
      {"replace over a changed formula",
       {"a+1"},
       {E::replace({"a"}, {"a"})},
       {"a"},
       {"调入的公式文件替换了公式库中的公式“a+1”。" + kNeverListed("它")}},
      {"never listed, but the new list holds it",
       {"a", "b-new"},
       {E::replace({"b-new", "c"}, {"a"})},
       {"b-new", "c"},
       {}},
      {"listed, then deleted in the window", {"a", "b"}, {E::replace({"c"}, {"a", "b"})}, {"c"}, {}},
      {"one of two equal never listed, and two more",
       {"x", "b", "x", "c"},
       {E::replace({}, {"x"})},
       {},
       {"调入的公式文件替换了公式库中的公式“b”、“x”、“c”。" + kNeverListed("它们")}},
      {"the same twice, listed once and once in the new list",
       {"x", "x"},
       {E::replace({"x"}, {"x"})},
       {"x"},
       {}},
  };
  // Each case works on its own copy; ApplyFormulaEdits changes it in place and appends one message
  // per refused edit or dropped group.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Formulas list = c.stored;
    std::vector<std::string> refused;
    ApplyFormulaEdits(list, c.edits, refused);
    EXPECT_EQ(list, c.expected);
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(FormulaEdits, ALongFormulaIsCutInTheMessage) {
  // The message keeps the formula's first 100 characters and adds "…", so "+a1" never appears.
  const std::string longFormula = std::string(100, '1') + "+a1";
  Formulas list{"b"};
  std::vector<std::string> refused;
  ApplyFormulaEdits(list, {ZdyFormulaEdit::remove({longFormula}, 0)}, refused);
  EXPECT_EQ(refused,
            std::vector<std::string>{"公式“" + std::string(100, '1') + "…" + kGone + "没有删除" + kShown});
}

// A replace that drops many formulas never listed names the first ten, each cut as edits cut theirs.
TEST(FormulaEdits, AReplaceNamesTenDroppedFormulasAndCountsTheRest) {
  // Twelve stored formulas, none listed, are replaced by "n": the message names the first ten, the
  // long one cut as above, then counts all twelve.
  const std::string longFormula = std::string(100, '1') + "+a1";
  Formulas list{longFormula};
  for (int i = 2; i <= 12; ++i) list.push_back("f" + std::to_string(i));
  std::vector<std::string> told;
  ApplyFormulaEdits(list, {ZdyFormulaEdit::replace({"n"}, {})}, told);
  EXPECT_EQ(list, Formulas{"n"});
  EXPECT_EQ(told,
            std::vector<std::string>{"调入的公式文件替换了公式库中的公式“" + std::string(100, '1') +
                                     "…”、“f2”、“f3”、“f4”、“f5”、“f6”、“f7”、“f8”、“f9”、“f10”等12个公式。" +
                                     kNeverListed("它们")});
}

TEST_F(FormulaStore, EditsApplyToWhatIsStored) {
  // The blank part " " is dropped on reading, so the store holds b2 and a1; the add then gives
  // b2,a1,c3, and the delete of "gone" is refused.
  SetStore(db, "b2{tembroka} {tembroka}a1{tembroka}{tembroka}");
  Formulas stored{"stale"}, refused;
  // stored starts as "stale" to show it receives the list as written, not an addition to it.
  ASSERT_TRUE(
      ApplyZDYgsEdits({ZdyFormulaEdit::add("c3"), ZdyFormulaEdit::remove({"gone"}, 0)}, stored, refused));
  EXPECT_EQ(StoredText(), "b2{tembroka}a1{tembroka}c3{tembroka}{tembroka}");
  EXPECT_EQ(stored, (Formulas{"b2", "a1", "c3"}));
  EXPECT_EQ(refused, std::vector<std::string>{"公式“gone" + kGone + "没有删除" + kShown});
  EXPECT_TRUE(d.boxes.empty()) << "the caller shows them with the stored list";

  // An empty formula is stored as its own delimiter and gone when read.
  refused.clear();
  // The change writes an empty part, so the text begins with a delimiter, and the list read back
  // is a1,c3.
  ASSERT_TRUE(ApplyZDYgsEdits({ZdyFormulaEdit::change({"b2"}, 0, "")}, stored, refused));
  EXPECT_EQ(StoredText(), "{tembroka}a1{tembroka}c3{tembroka}{tembroka}");
  EXPECT_EQ(stored, (Formulas{"a1", "c3"}));

  // Nothing to apply: the store is read and left as it is.
  SetStore(db, "x{tembroka} {tembroka}");
  ASSERT_TRUE(ApplyZDYgsEdits({}, stored, refused));
  EXPECT_EQ(stored, Formulas{"x"});
  // The blank part is still in the text while the list drops it, which shows no rewrite took
  // place.
  EXPECT_EQ(StoredText(), "x{tembroka} {tembroka}");
  EXPECT_TRUE(refused.empty());
}

// Another copy of the program adds a formula and holds the write lock; this copy's add waits for it and
// keeps it. A delete of a formula the other copy changed meanwhile changes nothing and is told.
TEST_F(FormulaStore, AnotherCopysFormulasStay) {
  struct Case {
    const char* name;
    std::string otherStores;
    ZdyFormulaEdit edit;
    std::string expected;
    std::vector<std::string> refused;
  };
  const Case cases[] = {
      {"both add",
       "a1+2{tembroka}b2+2{tembroka}{tembroka}",
       ZdyFormulaEdit::add("a1+1"),
       "a1+2{tembroka}b2+2{tembroka}a1+1{tembroka}{tembroka}",
       {}},
      {"delete against a change",
       "a1+3{tembroka}{tembroka}",
       ZdyFormulaEdit::remove({"a1+2"}, 0),
       "a1+3{tembroka}{tembroka}",
       {"公式“a1+2" + kGone + "没有删除" + kShown}},
      {"change against a delete",
       "{tembroka}",
       ZdyFormulaEdit::change({"a1+2"}, 0, "a5"),
       "{tembroka}",
       {"公式“a1+2" + kGone + "没有替换为“a5”" + kShown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This desktop's texts must stay empty, checked at the end of each case.
    testing::LockNotingDesktop desk;
    SetStore(db, "a1+2{tembroka}{tembroka}");
    // A second connection to the same file takes the write lock and writes its own text; it
    // commits only once this copy's connection waits on it, so ApplyZDYgsEdits must read the store
    // after that commit.
    SecondCopy other(db.path());
    other.lockAndWrite("update gsjs set gstext='" + c.otherStores + "' where gsname='dm'");
    other.commitOnceWaitedOn(Conn());
    Formulas stored, refused;
    ASSERT_TRUE(ApplyZDYgsEdits({c.edit}, stored, refused));
    EXPECT_TRUE(other.waitedOn());
    EXPECT_EQ(StoredText(), c.expected);
    EXPECT_EQ(stored, SplitFormulaStore(c.expected));
    EXPECT_EQ(refused, c.refused);
    EXPECT_TRUE(desk.texts().empty());
  }
}

TEST(FormulaFileName, CarriesKindAndRateOfTheReport) {
  // The path begins with the program folder set here, restored at the end so later tests do not
  // use /prog.
  SetProgramFolder("/prog");
  // tm_year counts from 1900 and tm_mon from 0, so 111 and 2 give the 11 and 03 of the stamp
  // 110305-14.07.09.
  std::tm now{};
  now.tm_year = 111;
  now.tm_mon = 2;
  now.tm_mday = 5;
  now.tm_hour = 14;
  now.tm_min = 7;
  now.tm_sec = 9;
  // The braces hold the five characters after "正确率:": "33.33", "100%," and "0%,--"; a report
  // without a rate gives no braces.
  const std::pair<const char*, const char*> cases[] = {
      {"本期红球胆码：范围>=1<=6\r\n2003004:   04\r\n正确率:33.3333333333333%,---\r\n",
       "/prog/110305-14.07.09红球胆码{正确率33.33}公式.dmgs"},
      {"正确率:100%,---\r\n", "/prog/110305-14.07.09红球胆码{正确率100%,}公式.dmgs"},
      {"正确率:0%,---\r\n", "/prog/110305-14.07.09红球胆码{正确率0%,--}公式.dmgs"},
      {"使用帮助：", "/prog/110305-14.07.09红球胆码公式.dmgs"},
  };
  for (const auto& [report, path] : cases) EXPECT_EQ(ZdyFormulaFilePath("红球胆码", report, now), path);
  SetProgramFolder("");
}

TEST(FormulaFileText, OneLinePerFormulaAndAnEmptyLast) {
  // Each formula ends with CRLF and one more CRLF closes the file; parsing accepts LF, CR or CRLF,
  // drops blank lines and keeps spaces around the rest, as with " a1 ".
  EXPECT_EQ(FormulaFileText({"a1+1", "a2*2"}), "a1+1\r\na2*2\r\n\r\n");
  EXPECT_EQ(ParseFormulaFile("a1+1\r\na2*2\r\n\r\n"), (Formulas{"a1+1", "a2*2"}));
  EXPECT_EQ(ParseFormulaFile(" a1 \n\n  \ra2\r\n"), (Formulas{" a1 ", "a2"}));
  EXPECT_EQ(ParseFormulaFile(""), Formulas{});
}

TEST_F(FormulaStore, SavedFileLoadsBack) {
  std::string path = SaveZDYgs("蓝球胆码", {"a1+1", "a2*2"}, "");
  ASSERT_FALSE(path.empty());
  // The file goes to the program folder, which here is the database folder.
  EXPECT_EQ(std::filesystem::path(path).parent_path().string(), db.folder());
  EXPECT_NE(path.find("蓝球胆码公式.dmgs"), std::string::npos) << path;
  EXPECT_EQ(d.texts(), std::vector<std::string>{"文件已经保存到" + path});
  std::ifstream raw(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_EQ(bytes, "a1+1\r\na2*2\r\n\r\n");

  d.clear();
  // The dialog answer stands for the user picking the saved file; the list is replaced and chosen
  // gets the path.
  d.dialogAnswers.push_back(path);
  Formulas list{"old"};
  std::string chosen;
  ASSERT_EQ(ReadZDYgs(list, chosen), FormulaFileRead::Loaded);
  EXPECT_EQ(list, (Formulas{"a1+1", "a2*2"}));
  EXPECT_EQ(chosen, path);
  EXPECT_EQ(d.dialogTitles, std::vector<std::string>{"请选择公式文件"});
  EXPECT_TRUE(d.boxes.empty());
}

TEST_F(FormulaStore, FailedWriteIsNotReportedAsSaved) {
  // A folder that does not exist makes the write fail; the setting is restored at the end for the
  // following tests.
  SetProgramFolder(db.folder() + "/missing");
  EXPECT_EQ(SaveZDYgs("红球胆码", {"a1"}, ""), "");
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0].text.rfind("写入文件时出错！", 0), 0u) << d.boxes[0].text;
  SetProgramFolder(db.folder());
}

// The file and the system's cause, in Chinese.
TEST_F(FormulaStore, FailedWriteNamesTheFileAndItsCause) {
  SetProgramFolder(db.folder() + "/missing");
  // A fixed time fixes the file name, so the expected path can be written out in full.
  const std::tm now{.tm_sec = 5, .tm_min = 4, .tm_hour = 3, .tm_mday = 2, .tm_mon = 0, .tm_year = 126};
  EXPECT_EQ(SaveZDYgs("红球胆码", {"a1"}, "", now), "");
  SetProgramFolder(db.folder());
  const std::string path = db.folder() + "/missing/260102-03.04.05红球胆码公式.dmgs";
  EXPECT_EQ(d.texts(), std::vector<std::string>{"写入文件时出错！" + path + "（文件或文件夹不存在）"});
}

// Two saves in the same second name the same file: the second asks before it replaces the first.
TEST_F(FormulaStore, AFileOfTheSameNameIsReplacedOnlyWhenTheUserAgrees) {
  // Both saves use the same time and so the same path; the replace question is the first box and
  // the outcome the second.
  const std::tm now{.tm_sec = 59, .tm_min = 30, .tm_hour = 23, .tm_mday = 31, .tm_mon = 11, .tm_year = 125};
  const std::string path = db.folder() + "/251231-23.30.59蓝球胆码公式.dmgs";
  const std::string old = "a1+1\r\n\r\n";
  ASSERT_EQ(SaveZDYgs("蓝球胆码", {"a1+1"}, "", now), path);
  ASSERT_EQ(FileBytes(path), old);
  struct Case {
    MsgResult answer;
    std::string saved, bytes, told;
  } cases[] = {
      {MsgResult::No, "", old, "没有保存，原有的文件保持不变：" + path},
      {MsgResult::Yes, path, "a2*2\r\n\r\n", "文件已经保存到" + path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    d.clear();
    // No keeps the old bytes and returns an empty path; Yes writes the new list and returns the
    // path.
    d.answers = {c.answer};
    EXPECT_EQ(SaveZDYgs("蓝球胆码", {"a2*2"}, "", now), c.saved);
    EXPECT_EQ(FileBytes(path), c.bytes);
    ASSERT_EQ(d.boxes.size(), 2u);
    testing::ExpectReplaceQuestion(d.boxes[0], path);
    EXPECT_EQ(d.boxes[1].text, c.told);
  }
}

// A formula file whose name is a link is written where the link leads, and the link stays; once the link
// leads nowhere the save is refused by name and nothing is created.
TEST_F(FormulaStore, AFileAtALinkedNameIsWrittenWhereTheLinkLeads) {
  namespace fs = std::filesystem;
  const std::tm now{.tm_sec = 1, .tm_min = 2, .tm_hour = 3, .tm_mday = 4, .tm_mon = 4, .tm_year = 126};
  const std::string path = db.folder() + "/260504-03.02.01红球胆码公式.dmgs";
  const std::string target = db.folder() + "/usb/f.dmgs";
  fs::create_directories(db.folder() + "/usb");
  std::ofstream(target, std::ios::binary) << "old\r\n\r\n";
  // The link is relative, so it resolves against its own folder to the usb file.
  fs::create_symlink("usb/f.dmgs", path);
  d.answers = {MsgResult::Yes};
  EXPECT_EQ(SaveZDYgs("红球胆码", {"a2*2"}, "", now), path);
  ASSERT_EQ(d.boxes.size(), 2u);
  // The question names the link and where it leads; the bytes go to the target and the link itself
  // is left.
  testing::ExpectReplaceQuestion(d.boxes[0], path + "（它指向 " + target + "）");
  EXPECT_EQ(d.boxes[1].text, "文件已经保存到" + path);
  EXPECT_EQ(FileBytes(target), "a2*2\r\n\r\n");
  EXPECT_EQ(fs::read_symlink(path), "usb/f.dmgs");

  // With the target gone the link leads nowhere; the save must fail, keep the link and leave the
  // usb folder empty.
  fs::remove(target);
  d.clear();
  EXPECT_EQ(SaveZDYgs("红球胆码", {"a3"}, "", now), "");
  EXPECT_EQ(d.texts(), std::vector<std::string>{"写入文件时出错！" + path + "（它指向 " + target +
                                                "，这个链接指向的文件不在那里，没有新建任何文件）"});
  EXPECT_EQ(fs::read_symlink(path), "usb/f.dmgs");
  EXPECT_TRUE(fs::is_empty(db.folder() + "/usb"));
}

TEST_F(FormulaStore, CancelledOrUnreadableFileKeepsTheList) {
  Formulas list{"keep"};
  std::string chosen = "none";
  // No dialog answer is queued, so the pick is cancelled; list and chosen keep their values.
  EXPECT_EQ(ReadZDYgs(list, chosen), FormulaFileRead::Cancelled);
  EXPECT_TRUE(d.boxes.empty()) << "a cancel says nothing";
  const std::string fifo = db.folder() + "/pipe.dmgs";
  // A named pipe is neither a regular file nor a folder, giving the third cause.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {db.folder() + "/nothing.dmgs", "文件或文件夹不存在"},
      {db.folder(), "该位置是一个文件夹，不是文件"},
      {fifo, "该位置不是普通文件"},
  };
  // Each refusal names the path and its cause and leaves list and chosen unchanged.
  for (const auto& [bad, cause] : cases) {
    d.clear();
    d.dialogAnswers.push_back(bad);
    EXPECT_EQ(ReadZDYgs(list, chosen), FormulaFileRead::Refused);
    EXPECT_EQ(d.texts(), std::vector<std::string>{"读取文件时出错！" + bad + "（" + cause + "）"});
  }
  EXPECT_EQ(list, Formulas{"keep"});
  EXPECT_EQ(chosen, "none");
}

TEST_F(FormulaStore, FileInTheProgramCodePageReadsAsText) {
  std::string path = db.folder() + "/中文.dmgs";
  // WriteTextFile stores the text in the program code page; reading it must give back the Chinese
  // and the quote unchanged.
  ASSERT_TRUE(WriteTextFile(path, "a1+1 '红球\r\n\r\n"));
  d.dialogAnswers.push_back(path);
  Formulas list;
  std::string chosen;
  ASSERT_EQ(ReadZDYgs(list, chosen), FormulaFileRead::Loaded);
  EXPECT_EQ(list, Formulas{"a1+1 '红球"});
}

// Files that are not a short plain-text list of formulas are refused whole, with one message.
TEST_F(FormulaStore, FileThatIsNoFormulaListIsRefused) {
  std::string binary;
  // 131 is odd, so i * 131 + 7 runs through all 256 byte values, control bytes and NUL among them.
  for (int i = 0; i < 2000; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
  struct Case {
    std::string bytes;
    const char* message;  // nullptr: loads
  };
  const Case cases[] = {
      {binary, "公式文件不是文本文件，不能调入！"},
      {std::string("a1+1\r\na2\0\r\n", 11), "公式文件不是文本文件，不能调入！"},
      {"a1+1\r\n\x1b[0ma2\r\n", "公式文件不是文本文件，不能调入！"},
      {std::string(30 * 1024 * 1024, 'a'), "公式文件太大（超过64KB），不能调入！"},
      {"a1\r\n" + std::string(64 * 1024 - 3, '1'), "公式文件太大（超过64KB），不能调入！"},
      {"a1+1\r\n\r\na2{tembroka}a3\r\n\r\n", "公式文件第3行含有分隔符{tembroka}，不能调入！"},
      {"a1{tembroka}\ra2", "公式文件第1行含有分隔符{tembroka}，不能调入！"},
      {"a1\r\n" + std::string(64 * 1024 - 4, '1'), nullptr},
      {"a1\t+ 1\f\r\na2\r\n", nullptr},
      {"a1+1 'x\r\na2 {TEMBROKA}\r\n", nullptr},
  };
  for (const auto& c : cases) {
    const std::string path = db.folder() + "/case.dmgs";
    {
      // The inner scope closes the stream, so every byte is on disk before ReadZDYgs opens the
      // file.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    d.clear();
    d.dialogAnswers.push_back(path);
    Formulas list{"keep"};
    std::string chosen = "none";
    const FormulaFileRead read = ReadZDYgs(list, chosen);
    // The first 16 bytes name the failing case without printing megabytes.
    const std::string what = c.bytes.substr(0, 16);
    if (!c.message) {
      EXPECT_EQ(read, FormulaFileRead::Loaded) << what;
      EXPECT_EQ(list.size(), 2u) << what;
      EXPECT_TRUE(d.boxes.empty()) << what;
      continue;
    }
    EXPECT_EQ(read, FormulaFileRead::Refused) << what;
    EXPECT_EQ(d.texts(), std::vector<std::string>{c.message}) << what;
    EXPECT_EQ(list, Formulas{"keep"}) << what;
    EXPECT_EQ(chosen, "none") << what;
  }
}

TEST_F(FormulaStore, FormulaHoldingTheDelimiterIsRefused) {
  // Only the exact lower-case delimiter is refused; a capitalised or shortened one passes with no
  // box.
  const std::pair<const char*, bool> cases[] = {
      {"a1{tembroka}a2", false}, {"a1+{tembroka}", false}, {"{tembroka}", false},
      {"a1+a2", true},           {"a1 {TEMBROKA}", true},  {"a1{tembrok}", true},
  };
  for (const auto& [formula, ok] : cases) {
    d.clear();
    EXPECT_EQ(CheckZdyFormula(formula), ok) << formula;
    EXPECT_EQ(d.texts(),
              ok ? std::vector<std::string>{} : std::vector<std::string>{"公式不能含有分隔符{tembroka}！"})
        << formula;
  }
}

}  // namespace
}  // namespace ssq
