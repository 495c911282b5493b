#include "formulas/user_formula_store.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

std::tm LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string FormatTime(const std::tm& tm, const char* format) {
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

std::vector<std::string> SplitFormulaStore(const std::string& storeText) {
  std::vector<std::string> out;
  for (auto& part : Split(storeText, kFormulaDelimiter))
    if (!Trim(part).empty()) out.push_back(part);
  return out;
}

std::string JoinFormulaStore(const std::vector<std::string>& formulas) {
  std::string text;
  for (const auto& f : formulas) text += f + kFormulaDelimiter;
  return text + kFormulaDelimiter;
}

std::string EditedFormula(const std::string& editorText) {
  std::string t = ReplaceAll(editorText, "\r\n", "");
  t = ReplaceAll(t, "\n", "");
  t = ReplaceAll(t, "\r", "");
  return Trim(t);
}

bool ReadZDYgsDb(std::vector<std::string>& formulas) {
  formulas.clear();
  std::string err;
  Recordset rs;
  if (!OpenRecordset("Select gstext from gsjs where gsname='dm'", err, rs)) {
    ShowTip(err);
    return false;
  }
  if (!rs.eof()) formulas = SplitFormulaStore(rs[0].toString());
  return true;
}

bool SaveZDYgsDb(const std::vector<std::string>& formulas) {
  std::string err;
  // The formulas are bound, so a quote in one of them is just text.
  if (!ExecuteSql("insert or replace into gsjs (gsname, gstext) values ('dm', ?)", err,
                  {JoinFormulaStore(formulas)})) {
    ShowTip(err);
    return false;
  }
  return true;
}

std::string FormulaFileText(const std::vector<std::string>& formulas) {
  std::string text;
  for (const auto& f : formulas) text += f + "\r\n";
  return text + "\r\n";
}

std::vector<std::string> ParseFormulaFile(const std::string& text) {
  std::vector<std::string> out;
  std::string normal = ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
  for (auto& line : Split(normal, "\n"))
    if (!Trim(line).empty()) out.push_back(line);
  return out;
}

std::string ZdyFormulaFilePath(const std::string& name, const std::string& reportText, const std::tm& now) {
  std::string part = name;
  static const std::string kRate = "正确率:";
  std::size_t p = reportText.find(kRate);
  if (p != std::string::npos) part += "{正确率" + LeftChars(reportText.substr(p + kRate.size()), 5) + "}";
  return ProgramFolder() + "/" + FormatTime(now, "%y%m%d") + "-" + FormatTime(now, "%H.%M.%S") + part +
         "公式.dmgs";
}

std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText) {
  std::string path = ZdyFormulaFilePath(name, reportText, LocalNow());
  if (!WriteTextFile(path, FormulaFileText(formulas))) return {};
  ShowTip("文件已经保存到" + path);
  return path;
}

bool ReadZDYgs(std::vector<std::string>& formulas, std::string& path) {
  std::string folder = ProgramFolder() + "/" + FormatTime(LocalNow(), "%y-%m-%d") + "/";
  std::string f = Trim(ShowFileDialog(false, "请选择公式文件", "*.dmgs|*.dmgs", folder));
  if (f.empty()) return false;
  std::string text;
  bool read = false;
  try {
    std::error_code ec;
    read = std::filesystem::is_regular_file(f, ec) && ReadTextFile(f, text);
  } catch (const std::exception&) {
    read = false;
  }
  if (!read) {
    ShowTip("读取文件时出错！" + f);
    return false;
  }
  formulas = ParseFormulaFile(text);
  path = f;
  return true;
}

}  // namespace ssq
