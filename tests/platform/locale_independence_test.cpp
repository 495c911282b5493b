// The core reads and writes numbers and compares names the same under every process locale: a desktop
// set to German writes "2,5", one set to Turkish folds 'I' to a dotless i, and 8-bit locales call bytes of
// UTF-8 text letters. Every expected value is what the "C" locale gives, or the case's own arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/grid_export.h"
#include "common/text_procs.h"
#include "data/database.h"
#include "formulas/user_formula_backtest.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/desktop/recording_desktop.h"
#include "platform/file/whole_file.h"
#include "platform/script/expression.h"
#include "platform/settings/settings.h"
#include "platform/text/ascii.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"
#include "platform/web/http.h"
#include "stats/history_comparator.h"
#include "support/process_locale.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"

namespace ssq {
namespace {

using testing::ScopedLocale;

constexpr double kInf = std::numeric_limits<double>::infinity();

class EveryLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(locale_.ok()) << GetParam() << " is not installed"; }

 private:
  ScopedLocale locale_{GetParam()};
};

TEST_P(EveryLocale, TypedNumbersReadAsInC) {
  struct Case {
    const char* text;
    double val;
    bool numeric;
  };
  const Case cases[] = {
      {"2.675", 2.675, true},
      {" -.5 ", -0.5, true},
      {"+.5e1", 5, true},
      {"5.e2", 500, true},
      {"32767.5", 32767.5, true},
      {" 1 2abc", 12, false},
      {"2,5", 2, false},  // the comma ends the number, as in "C"
      {"1D2", 100, false},
      {"3.5e", 3.5, false},
      {".", 0, false},
      {"-", 0, false},
      {"9.99e99", 9.99e99, true},
      {"1e400", kInf, false},
      {"-1e400", -kInf, false},
      {"1.7976931348623159e308", kInf, false},
      {"1.7976931348623157e308", 1.7976931348623157e308, true},
      {"1e-400", 0, true},
      {"4e-320", 4e-320, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Val(c.text), c.val) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  }
  EXPECT_TRUE(std::signbit(Val("-1e-400")));
  int v = 0;
  EXPECT_FALSE(FitsCInt(Val("32767.5"), v)) << "half to even gives 32768";
}

TEST_P(EveryLocale, NumbersWrittenAsInC) {
  const std::pair<double, const char*> texts[] = {
      {2.68, "2.68"},
      {0.1 + 0.2, "0.3"},
      {-0.5, "-0.5"},
      {123456.75, "123456.75"},
      {1e16, "1E+16"},
      {-1.5e-7, "-1.5E-7"},
      {1234567890123456789.0, "1.23456789012346E+18"},
      {kInf, "INF"},
  };
  for (const auto& [x, text] : texts) {
    EXPECT_EQ(NumText(x), text) << text;
    EXPECT_EQ(Value(x).toString(), text) << text;
  }
  const std::pair<const char*, const char*> twoDigits[] = {
      {"2.5", "02"}, {"3.5", "04"}, {" 7.49 ", "07"}, {"1e19", "10000000000000000000"}, {"2,5", "2,5"}};
  for (const auto& [text, formatted] : twoDigits) EXPECT_EQ(Format00(text), formatted) << text;
  EXPECT_EQ(
      Format00("1e300"),
      "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
      "0437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
      "5323497079994508111903896764088007465274278014249457925878882005684283811566947219638686545940054016"
      "0");
  std::string list;
  ASSERT_TRUE(ComparisonList("1 5,12  33", list));
  EXPECT_EQ(list, "01,05,12,33");
  EXPECT_EQ(PercentText(1, 32), "3.12");
  EXPECT_EQ(PercentText(2, 3), "66.67");
}

TEST_P(EveryLocale, RoundAsInC) {
  EXPECT_EQ(Round(2.675, 2), 2.68);
  EXPECT_EQ(Round(2.6749999999999994, 2), 2.67);
  // Beyond 22 decimals the value's own digits decide: typed halves go to the even neighbour.
  EXPECT_EQ(Round(2.5e-23, 23), 2e-23);
  EXPECT_EQ(Round(3.5e-23, 23), 4e-23);
  EXPECT_EQ(Round(-1.25e-30, 31), -1.2e-30);
}

TEST_P(EveryLocale, FormulasReadTheirLiteralsAndNames) {
  const std::pair<const char*, double> values[] = {
      {"2.5 + 1", 3.5},
      {"(1.25+2.5)*4", 15},
      {"2 ^ 0.5", std::sqrt(2.0)},
      {".5e1 * 2", 10},
      {"Round(2.675, 2)", 2.68},
      {"int((7+8)/2)", 7},
      {"INT(-7.9)", -8},
      {"Int(7.9)", 7},
      {"FIX(-7.9)", -7},
      {"fix(-7.9)", -7},
      {"CINT(3.5)", 4},
      {"cint(2.5)", 2},
      {"NOT 0 AND TRUE", -1},
      {"7 MOD 2", 1},
  };
  for (const auto& [text, value] : values) {
    const EvalResult r = EvalExpression(text);
    EXPECT_TRUE(r.ok) << text << ": " << r.error;
    EXPECT_EQ(r.value, value) << text;
  }
  const std::pair<const char*, const char*> errors[] = {{"1E400", "溢出"},
                                                        {"1+中", "无效字符 '中'"},
                                                        {"é2", "无效字符 'é'"},
                                                        {"ınt(2)", "无效字符 'ı'"},
                                                        {"Intê(2)", "无效字符 'ê'"}};
  for (const auto& [text, error] : errors) {
    const EvalResult r = EvalExpression(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.error, error) << text;
  }
  RecordingDesktop d;
  // 3 * 1.5 = 4.5 rounds away from zero to 05; 11 / 2.5 = 4.4 gives 04.
  EXPECT_EQ(CalcZdyFormulas(2003001, {3, 11, 17, 22, 28, 31, 5}, {"a1*1.5", "a2 / 2.5"}, kZdyRed), "05,04");
  EXPECT_TRUE(d.boxes.empty());
}

TEST_P(EveryLocale, NamesOfAsciiSyntaxMatchInEitherCase) {
  const Recordset rs({"ID", "Kjqh", "xInfo"}, {{Value(1LL), Value(2LL), Value(3LL)}});
  EXPECT_EQ(rs.fieldIndex("id"), 0);
  EXPECT_EQ(rs.fieldIndex("KJQH"), 1);
  EXPECT_EQ(rs.fieldIndex("XINFO"), 2);
  EXPECT_EQ(rs.fieldIndex("xınfo"), -1);

  EXPECT_EQ(XlsExportPath("结果.XLS"), "结果.XLS");
  EXPECT_EQ(XlsExportPath("结果.xLs"), "结果.xLs");
  EXPECT_EQ(XlsExportPath("结果"), "结果.xls");

  EXPECT_EQ(ErrorReason("<I>粗</I>体<TITLE>页</TITLE>", 100), "粗 体 页");
  // In Latin-1 both bytes of "ê" are letters: the name ends before it, so this is no tag.
  EXPECT_EQ(ErrorReason("<b xê=1>粗</b>", 100), "<b xê=1>粗");
  EXPECT_EQ(CharsetParameter("text/html; charset=gbkê"), "gbk");
  EXPECT_EQ(DecodeHtml("caf\xE9", "text/html; charset=ISO-8859-1"), "café");
  EXPECT_EQ(DecodeHtml("<META CHARSET=\"WINDOWS-1252\">\x80", ""), "<META CHARSET=\"WINDOWS-1252\">€");
}

TEST_P(EveryLocale, SettingsNamesMatchInEitherCase) {
  // Each name holds an I or an i: a Turkish fold would make LINKS "lınks".
  testing::TempFolder tmp{"settings-locale"};
  const std::string path = (tmp.path() / "settings.ini").string();
  std::ofstream(path) << "[LINKS]\nHOME_URL = http://h.example\nBuy_Url = http://b.example\n"
                         "[UPDATER]\nFILE = Up.exe\n[database]\nPASSWORD = pw\n[WEB]\nPRIZE_HOST = "
                         "http://p.example\n";
  std::string problem;
  const Settings s = LoadSettings(path, &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(s.homeUrl, "http://h.example");
  EXPECT_EQ(s.buyUrl, "http://b.example");
  EXPECT_EQ(s.updaterFile, "Up.exe");
  EXPECT_EQ(s.dbPassword, "pw");
  EXPECT_EQ(s.prizeHost, "http://p.example");
}

TEST_P(EveryLocale, SystemErrorsWordedInChineseAsEverywhere) {
  std::string err;
  EXPECT_FALSE(WriteWholeFile("/nonexistent-folder/x.xls", "", err));
  EXPECT_EQ(err, "文件或文件夹不存在");
}

TEST_P(EveryLocale, StartUpKnowsItsOwnDatabase) {
  // Its required tables include cpInfo: a capital I that must fold to i.
  testing::TempDatabase db;
  Conn().close();
  RecordingDesktop d;
  OpenConnection();
  ASSERT_TRUE(Conn().isOpen());
  EXPECT_TRUE(d.boxes.empty()) << d.boxes.front().text;
  EXPECT_TRUE(TableExists("cpInfo"));
  // Only a name of ASCII letters, digits and _ is looked up: in Latin-1 both bytes of "ê" are letters.
  db.exec("create table \"cpê\"(x)");
  EXPECT_FALSE(TableExists("cpê"));
  EXPECT_TRUE(d.boxes.empty());
}

std::vector<const char*> locales() {
  std::vector<const char*> all{"C"};
  for (const char* name : testing::kForeignLocales) all.push_back(name);
  return all;
}

std::string localeName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!AsciiAlnum(c)) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Locales, EveryLocale, ::testing::ValuesIn(locales()), localeName);

}  // namespace
}  // namespace ssq
