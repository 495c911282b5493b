/*
 * Keeps the user formulas, stored as one delimiter-joined text in the gsjs row named dm, and reads
 * and writes formula files. The window records its work as ZdyFormulaEdit values: an add, a change
 * or delete naming a formula by text and occurrence, or a replacement of the whole list.
 * ApplyZDYgsEdits replays them inside a transaction on the list as read from the store. Formulas
 * stored meanwhile by another running copy therefore stay, and an edit whose formula is gone is
 * reported in told instead of applied. Files hold one formula per CRLF line.
 */
#include "formulas/user_formula_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// A formula named in a message is cut to this many characters; a message names this many formulas.
constexpr std::size_t kMessageFormulaChars = 100;
constexpr std::size_t kMessageFormulas = 10;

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

// The lines of a file text, whichever line ends it uses.
std::vector<std::string> FileLines(const std::string& text) {
  // "\r\n" goes first so it becomes one break, not two; a lone "\r" is then a break too.
  return Split(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n");
}

// The formulas of stored that neither listed nor list holds; equal formulas are counted, not merged.
std::vector<std::string> Unlisted(const std::vector<std::string>& stored,
                                  const std::vector<std::string>& listed,
                                  const std::vector<std::string>& list) {
  std::unordered_map<std::string, int> held;
  for (const auto& f : listed) ++held[f];
  for (const auto& f : list) ++held[f];
  std::vector<std::string> out;
  for (const auto& f : stored)
    if (held[f]-- <= 0) out.push_back(f);
  return out;
}

// What a loaded file replaced that the window never listed.
std::string ReplacedUnlistedText(const std::vector<std::string>& gone) {
  std::string names;
  for (std::size_t i = 0; i < gone.size() && i < kMessageFormulas; ++i)
    names += (i ? "、“" : "“") + Excerpt(gone[i], kMessageFormulaChars) + "”";
  // At most ten names appear; with twelve formulas the text ends with 等12个公式.
  if (gone.size() > kMessageFormulas) names += "等" + std::to_string(gone.size()) + "个公式";
  const std::string them = gone.size() > 1 ? "它们" : "它";
  return "调入的公式文件替换了公式库中的公式" + names + "。本窗口的列表没有显示过" + them + "，" + them +
         "可能是另一个运行中的本软件存入的，现在已不在公式库中。";
}

}  // namespace

int FormulaOccurrence(const std::vector<std::string>& listed, std::size_t index) {
  // Counts the equal formulas before index: in {a, b, a}, index 2 gives 1. at throws for an index
  // past the end.
  return static_cast<int>(
      std::count(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(index), listed.at(index)));
}

std::size_t FindFormula(const std::vector<std::string>& list, const std::string& formula, int occurrence) {
  std::size_t at = std::string::npos;
  int seen = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != formula) continue;
    at = i;
    // occurrence counts from 0. When fewer equal formulas exist, the last one found is returned,
    // so npos means none is left; in {a, b, a}, occurrence 3 of a gives 2.
    if (seen++ == occurrence) break;
  }
  return at;
}

std::vector<std::string> SplitFormulaStore(const std::string& storeText) {
  std::vector<std::string> out;
  for (auto& part : Split(storeText, kFormulaDelimiter))
    if (!TrimTyped(part).empty()) out.push_back(part);
  return out;
}

std::string JoinFormulaStore(const std::vector<std::string>& formulas) {
  std::string text;
  for (const auto& f : formulas) text += f + kFormulaDelimiter;
  return text + kFormulaDelimiter;
}

std::string EditedFormula(const std::string& editorText) {
  // Line breaks are removed, not turned into spaces, so the editor's lines join directly.
  std::string t = ReplaceAll(editorText, "\r\n", "");
  t = ReplaceAll(t, "\n", "");
  t = ReplaceAll(t, "\r", "");
  return TrimTyped(t);
}

bool CheckZdyFormula(const std::string& formula) {
  // A delimiter would split the formula into two when the store is next read.
  if (formula.find(kFormulaDelimiter) == std::string::npos) return true;
  ShowTip(std::string("公式不能含有分隔符") + kFormulaDelimiter + "！");
  return false;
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

ZdyFormulaEdit ZdyFormulaEdit::add(std::string formula) {
  ZdyFormulaEdit e;
  e.formula = std::move(formula);
  return e;
}

ZdyFormulaEdit ZdyFormulaEdit::change(const std::vector<std::string>& listed, std::size_t index,
                                      std::string replacement) {
  ZdyFormulaEdit e = remove(listed, index);
  e.kind = Kind::Change;
  e.replacement = std::move(replacement);
  return e;
}

ZdyFormulaEdit ZdyFormulaEdit::remove(const std::vector<std::string>& listed, std::size_t index) {
  ZdyFormulaEdit e;
  e.kind = Kind::Delete;
  e.formula = listed.at(index);
  e.occurrence = FormulaOccurrence(listed, index);
  return e;
}

ZdyFormulaEdit ZdyFormulaEdit::replace(std::vector<std::string> list, std::vector<std::string> listed) {
  ZdyFormulaEdit e;
  e.kind = Kind::Replace;
  e.list = std::move(list);
  e.listed = std::move(listed);
  return e;
}

void ApplyFormulaEdits(std::vector<std::string>& list, const std::vector<ZdyFormulaEdit>& edits,
                       std::vector<std::string>& told) {
  using Kind = ZdyFormulaEdit::Kind;
  for (const ZdyFormulaEdit& e : edits) {
    switch (e.kind) {
      case Kind::Add:
        list.push_back(e.formula);
        continue;
      case Kind::Replace:
        // Before the list is replaced, any formula of the store that neither the window's listed
        // copy nor the new list holds is reported, since it would otherwise vanish unseen.
        if (const auto gone = Unlisted(list, e.listed, e.list); !gone.empty())
          told.push_back(ReplacedUnlistedText(gone));
        list = e.list;
        continue;
      case Kind::Change:
      // Only a change or a delete reaches the search below; the other kinds continue to the next
      // edit.
      case Kind::Delete:
        break;
    }
    const std::size_t at = FindFormula(list, e.formula, e.occurrence);
    if (at == std::string::npos) {
      const std::string undone = e.kind == Kind::Delete
                                     ? "没有删除"
                                     : "没有替换为“" + Excerpt(e.replacement, kMessageFormulaChars) + "”";
      told.push_back("公式“" + Excerpt(e.formula, kMessageFormulaChars) +
                     "”已不在公式库中，它已被另一个运行中的本软件修改或删除，所以" + undone +
                     "。列表现在显示公式库中的公式。");
    } else if (e.kind == Kind::Delete) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      list[at] = e.replacement;
    }
  }
}

bool ApplyZDYgsEdits(const std::vector<ZdyFormulaEdit>& edits, std::vector<std::string>& stored,
                     std::vector<std::string>& told) {
  // With nothing to write, the store is only read again.
  if (edits.empty()) return ReadZDYgsDb(stored);
  // The store is read under the write lock, so what another copy of the program stored stays.
  Transaction t(Conn());
  std::vector<std::string> list, messages;
  if (!BeganOrTip(t) || !ReadZDYgsDb(list)) return false;
  // Messages are collected separately and handed to told only after the commit, so a failed write
  // adds none.
  ApplyFormulaEdits(list, edits, messages);
  // The formulas are bound, so a quote in one of them is just text.
  if (!ExecuteOrTip("insert or replace into gsjs (gsname, gstext) values ('dm', ?)",
                    {JoinFormulaStore(list)}) ||
      !CommitOrTip(t))
    return false;
  // stored is rebuilt through the store text, so it holds what a later read would give, with blank
  // formulas dropped.
  stored = SplitFormulaStore(JoinFormulaStore(list));
  told.insert(told.end(), messages.begin(), messages.end());
  return true;
}

std::string FormulaFileText(const std::vector<std::string>& formulas) {
  std::string text;
  for (const auto& f : formulas) text += f + "\r\n";
  // Each formula takes a CRLF-ended line, and one empty line ends the file; ParseFormulaFile skips
  // that line.
  return text + "\r\n";
}

std::vector<std::string> ParseFormulaFile(const std::string& text) {
  std::vector<std::string> out;
  for (auto& line : FileLines(text))
    if (!TrimTyped(line).empty()) out.push_back(line);
  return out;
}

std::string ZdyFormulaFilePath(const std::string& name, const std::string& reportText, const std::tm& now) {
  std::string part = name;
  static const std::string kRate = "正确率:";
  std::size_t p = reportText.find(kRate);
  // The five characters after "正确率:" go into the name: a report holding 正确率:33.33% adds
  // {正确率33.33}.
  if (p != std::string::npos) part += "{正确率" + LeftChars(reportText.substr(p + kRate.size()), 5) + "}";
  return ProgramFolder() + "/" + FormatTime(now, "%y%m%d") + "-" + FormatTime(now, "%H.%M.%S") + part +
         "公式.dmgs";
}

std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText) {
  return SaveZDYgs(name, formulas, reportText, LocalNow());
}

std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText, const std::tm& now) {
  std::string path = ZdyFormulaFilePath(name, reportText, now);
  // An empty path means the replace was declined or the write failed.
  if (!ConfirmReplace(path) || !WriteTextFile(path, FormulaFileText(formulas))) return {};
  ShowTip("文件已经保存到" + path);
  return path;
}

FormulaFileRead ReadZDYgs(std::vector<std::string>& formulas, std::string& path) {
  std::string folder = ProgramFolder() + "/" + FormatTime(LocalNow(), "%y-%m-%d") + "/";
  std::string f = Trim(ShowFileDialog(false, "请选择公式文件", "*.dmgs|*.dmgs", folder));
  if (f.empty()) return FormulaFileRead::Cancelled;
  std::string text, cause;
  switch (ReadPlainTextFile(f, kMaxFormulaFileBytes, text, &cause)) {
    case TextFileRead::Read:
      break;
    case TextFileRead::Unreadable:
      ShowTip("读取文件时出错！" + f + "（" + cause + "）");
      return FormulaFileRead::Refused;
    case TextFileRead::TooLarge:
      ShowTip("公式文件太大（超过" + std::to_string(kMaxFormulaFileBytes / 1024) + "KB），不能调入！");
      return FormulaFileRead::Refused;
    case TextFileRead::NotText:
      ShowTip("公式文件不是文本文件，不能调入！");
      return FormulaFileRead::Refused;
  }
  const std::vector<std::string> lines = FileLines(text);
  // The whole file is refused at the first line that holds the delimiter. Lines are counted from
  // 1, blank ones included.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(kFormulaDelimiter) == std::string::npos) continue;
    ShowTip("公式文件第" + std::to_string(i + 1) + "行含有分隔符" + kFormulaDelimiter + "，不能调入！");
    return FormulaFileRead::Refused;
  }
  // formulas and path change only when the file is loaded.
  formulas = ParseFormulaFile(text);
  path = f;
  return FormulaFileRead::Loaded;
}

}  // namespace ssq
