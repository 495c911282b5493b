#pragma once
// The user-formula list: the store row 'dm' of gsjs, and formula files (*.dmgs) in the program folder.
#include <ctime>
#include <string>
#include <vector>

namespace ssq {

inline constexpr const char* kFormulaDelimiter = "{tembroka}";
// Formula files are short lists; anything larger is not one.
inline constexpr std::size_t kMaxFormulaFileBytes = 64 * 1024;

// The parts of a store text whose trimmed text is not empty, untrimmed, in order.
std::vector<std::string> SplitFormulaStore(const std::string& storeText);
// Every formula followed by the delimiter, and one more delimiter at the end.
std::string JoinFormulaStore(const std::vector<std::string>& formulas);

// A formula as typed in the editor: line breaks removed, blanks trimmed.
std::string EditedFormula(const std::string& editorText);
// False, with its message shown, for a formula holding the store's delimiter: it would come back from
// the store as two formulas.
bool CheckZdyFormula(const std::string& formula);

// The formulas of the store. False after a failed query (shown); a missing row gives no formula.
bool ReadZDYgsDb(std::vector<std::string>& formulas);
// Writes the formulas into the store row, creating it when missing. False after a failed write (shown).
bool SaveZDYgsDb(const std::vector<std::string>& formulas);

// File text: every formula followed by "\r\n", and one more "\r\n".
std::string FormulaFileText(const std::vector<std::string>& formulas);
// Every line whose trimmed text is not empty, untrimmed, in order (lines end in "\r\n", "\n" or "\r").
std::vector<std::string> ParseFormulaFile(const std::string& text);

// The path of a new formula file in the program folder: "yymmdd-hh.mm.ss" & name & "公式.dmgs", where
// name gets "{正确率" & the five characters after the report's first "正确率:" & "}" when it has one.
std::string ZdyFormulaFilePath(const std::string& name, const std::string& reportText, const std::tm& now);

// Writes the formulas to a new file and tells where. The path, or the empty text after a failed write
// (its message shown).
std::string SaveZDYgs(const std::string& name, const std::vector<std::string>& formulas,
                      const std::string& reportText);

enum class FormulaFileRead { Cancelled, Refused, Loaded };
// Lets the user pick a formula file and reads it. A file that cannot be read, is larger than
// kMaxFormulaFileBytes, is not plain text or holds the store's delimiter is refused with its message;
// formulas and path are set only when it loaded.
FormulaFileRead ReadZDYgs(std::vector<std::string>& formulas, std::string& path);

}  // namespace ssq
