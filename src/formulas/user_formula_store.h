#pragma once
// The user-formula list: the store row 'dm' of gsjs, and formula files (*.dmgs) in the program folder.
#include <ctime>
#include <string>
#include <vector>

namespace ssq {

inline constexpr const char* kFormulaDelimiter = "{tembroka}";
// Formula files are short lists; anything larger is not one.
inline constexpr std::size_t kMaxFormulaFileBytes = 64 * 1024;

// The parts of a store text whose text without blanks and ideographic spaces is not empty, untrimmed, in
// order.
std::vector<std::string> SplitFormulaStore(const std::string& storeText);
// Every formula followed by the delimiter, and one more delimiter at the end.
std::string JoinFormulaStore(const std::vector<std::string>& formulas);

// A formula as typed in the editor: line breaks removed, blanks and ideographic spaces trimmed.
std::string EditedFormula(const std::string& editorText);
// False, with its message shown, for a formula holding the store's delimiter: it would come back from
// the store as two formulas.
bool CheckZdyFormula(const std::string& formula);

// The formulas of the store. False after a failed query (shown); a missing row gives no formula.
bool ReadZDYgsDb(std::vector<std::string>& formulas);

// How many formulas equal to listed[index] the list holds before it: with its text, it names the formula
// in a list that may have changed since.
int FormulaOccurrence(const std::vector<std::string>& listed, std::size_t index);
// Where list holds the formula so named: the equal formula at the same occurrence, or the last one when
// fewer are left; npos when it holds none.
std::size_t FindFormula(const std::vector<std::string>& list, const std::string& formula, int occurrence);

// One edit of the formula list as a window made it; the store may have changed since the window read it.
struct ZdyFormulaEdit {
  enum class Kind { Add, Change, Delete, Replace };
  Kind kind = Kind::Add;
  // Add: the new formula. Change and Delete: the formula as the window listed it.
  std::string formula;
  // Change and Delete: how many equal formulas the window listed before it.
  int occurrence = 0;
  // Change: the new text.
  std::string replacement;
  // Replace: the whole new list (a loaded file), and the stored list the window showed before it.
  std::vector<std::string> list;
  std::vector<std::string> listed;

  static ZdyFormulaEdit add(std::string formula);
  // The formula at index of the list the window shows, changed or deleted.
  static ZdyFormulaEdit change(const std::vector<std::string>& listed, std::size_t index,
                               std::string replacement);
  static ZdyFormulaEdit remove(const std::vector<std::string>& listed, std::size_t index);
  static ZdyFormulaEdit replace(std::vector<std::string> list, std::vector<std::string> listed);
};

// Applies the edits in order to the list. A change or delete takes its formula where FindFormula finds
// it; one whose formula the list no longer holds changes nothing, and its refusal is appended to told. A
// replace that drops formulas the window never listed (and the new list does not hold) names them in one
// message appended to told.
void ApplyFormulaEdits(std::vector<std::string>& list, const std::vector<ZdyFormulaEdit>& edits,
                       std::vector<std::string>& told);
// Applies the edits to the store as it stands under the write lock, creating its row when missing, and
// writes it; stored gets the formulas the store then holds. The messages of the edits are left in told
// for the caller to show once it shows the stored list. False after a failed query or write (shown):
// nothing is stored.
bool ApplyZDYgsEdits(const std::vector<ZdyFormulaEdit>& edits, std::vector<std::string>& stored,
                     std::vector<std::string>& told);

// File text: every formula followed by "\r\n", and one more "\r\n".
std::string FormulaFileText(const std::vector<std::string>& formulas);
// Every line whose text without blanks and ideographic spaces is not empty, untrimmed, in order (lines end
// in "\r\n", "\n" or "\r").
std::vector<std::string> ParseFormulaFile(const std::string& text);

// The path of a new formula file in the program folder: "yymmdd-hh.mm.ss" & name & "公式.dmgs", where
// name gets "{正确率" & the five characters after the report's first "正确率:" & "}" when it has one.
std::string ZdyFormulaFilePath(const std::string& name, const std::string& reportText, const std::tm& now);

// Writes the formulas to a new file and tells where. A file already at that name (saved in the same
// second) is replaced only when the user agrees. The path, or the empty text when nothing was written (its
// message shown).
std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText);
// The same at the given local time.
std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText, const std::tm& now);

enum class FormulaFileRead { Cancelled, Refused, Loaded };
// Lets the user pick a formula file and reads it. A file that cannot be read, is larger than
// kMaxFormulaFileBytes, is not plain text or holds the store's delimiter is refused with its message;
// formulas and path are set only when it loaded.
FormulaFileRead ReadZDYgs(std::vector<std::string>& formulas, std::string& path);

}  // namespace ssq
