#pragma once
// Regular-expression, cut-between-markers and file procedures shared by the windows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ssq {

// Case-insensitive, all matches. An invalid pattern throws std::invalid_argument; one that gives up on
// the text throws RegexRunError.
int RegexCount(const std::string& pattern, const std::string& text);
// Every match followed by "{tembrok}"; the empty text when nothing matches.
std::string RegexMatchAll(const std::string& pattern, const std::string& text);
// Every match replaced ($1 refers to a group); the text unchanged when nothing matches.
std::string RegexReplace(const std::string& pattern, const std::string& text, const std::string& replacement);

// What the greedy pattern first[\s\S]*middle[\s\S]*last matches, in linear time: the text from the
// first `first` to the end of the last `last`, when a `middle` stands between them; empty otherwise.
// The marks are compared byte for byte.
std::string GreedySpan(const std::string& first, const std::string& middle, const std::string& last,
                       const std::string& text);
// What replacing every match of parts[0](.+)?parts[1](.+)?…(.+)?parts[n-1] (the dot matching all but a
// line feed) by replacement gives, in linear time: on each line where the parts stand in that order, the
// stretch from the line's first parts[0] to the end of its last parts[n-1] becomes the replacement.
// Two parts or more.
std::string ReplaceSpreadParts(const std::string& text, const std::vector<std::string>& parts,
                               const std::string& replacement);

// The text strictly between the first startMark and the next endMark after it; empty when either is
// missing or they touch.
std::string CutBetween(const std::string& startMark, const std::string& endMark, const std::string& text);
// CutBetween that, when it finds nothing, shows one untitled box with the text and both positions.
// Web pages are cut with CutBetween: a box must never show a page.
std::string TextBetween(const std::string& startMark, const std::string& endMark, const std::string& text);

// At most maxChars characters of the text for a message, "…" marking a cut; valid UTF-8 whatever the
// text's bytes (a broken sequence counts as one character and shows as U+FFFD).
std::string Excerpt(const std::string& text, std::size_t maxChars);

// An error's own text made fit for a message: the well-formed tags of a page dropped (a page element's
// opening tag with its attributes, closing tags, comments, doctypes), each run of blanks and line breaks
// one blank, then Excerpt. Any other "<", as in a formula's a<b, stays text.
std::string ErrorReason(const std::string& what, std::size_t maxChars);

// Writes the text as the whole file, in the GB18030 code page the program's files use. A failure leaves
// what the path held before: one untitled box "写入文件时出错！" with the path and the cause, and false.
bool WriteTextFile(const std::string& path, const std::string& text);
// Reads a file written by WriteTextFile back as UTF-8; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

enum class TextFileRead { Read, Unreadable, TooLarge, NotText };
// ReadTextFile for a file that must be small plain text: a file over maxBytes is not read, and one
// holding NUL or other control bytes (tab, line breaks and form feed aside) is not text. text is set
// only when the file was read. An unreadable file's cause, in words for a message, goes to cause.
TextFileRead ReadPlainTextFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                               std::string* cause = nullptr);

// The open or save dialog; the chosen path, or the empty text on cancel.
std::string ShowFileDialog(bool save, const std::string& title, const std::string& filter,
                           const std::string& initialFolder);

}  // namespace ssq
