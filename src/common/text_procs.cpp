#include "common/text_procs.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/desktop.h"
#include "platform/file/whole_file.h"
#include "platform/text/ascii.h"
#include "platform/text/encoding.h"
#include "platform/text/regex.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

// Every file read or write converts between this code page and the UTF-8 text used in memory.
const char* kFileCharset = "GB18030";

// False only when the file cannot be opened; the bytes are returned unconverted.
bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

// Bytes 0x80 and up pass, so multibyte GB18030 text is plain; a single NUL or other control byte
// rejects the whole file.
bool IsPlainText(const std::string& bytes) {
  for (unsigned char c : bytes) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f') continue;
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

int RegexCount(const std::string& pattern, const std::string& text) {
  return static_cast<int>(RegexMatches(pattern, text).size());
}

std::string RegexMatchAll(const std::string& pattern, const std::string& text) {
  std::string out;
  // Each match is followed by the marker: pattern \d over "a1b2" gives "1{tembrok}2{tembrok}".
  for (const auto& m : RegexMatches(pattern, text)) out += m.value + "{tembrok}";
  return out;
}

std::string RegexReplace(const std::string& pattern, const std::string& text,
                         const std::string& replacement) {
  // Testing first returns the very text when nothing matches, without a replacement pass.
  if (!RegexTest(pattern, text)) return text;
  return RegexReplaceAll(pattern, text, replacement);
}

std::string GreedySpan(const std::string& first, const std::string& middle, const std::string& last,
                       const std::string& text) {
  // Worked: first "<", middle "x", last ">" over "a<b>x<c>d" finds 1, then 4, then the last '>' at
  // 7, giving "<b>x<c>".
  const std::size_t from = text.find(first);
  if (from == std::string::npos) return {};
  const std::size_t mid = text.find(middle, from + first.size());
  if (mid == std::string::npos) return {};
  const std::size_t end = text.rfind(last);
  // The middle taken is the earliest one after first, so this test fails only when no middle ends
  // before the last `last` starts.
  if (end == std::string::npos || end < mid + middle.size()) return {};
  return text.substr(from, end + last.size() - from);
}

std::string ReplaceSpreadParts(const std::string& text, const std::vector<std::string>& parts,
                               const std::string& replacement) {
  if (parts.size() < 2) throw std::invalid_argument("ReplaceSpreadParts: two parts or more");
  std::string out;
  out.reserve(text.size());
  std::size_t lineStart = 0;
  for (;;) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // Each line is matched alone, as the pattern's dot does not cross a line feed.
    const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
    // The parts in order from the line's first parts[0]; then the match runs to its last parts[n-1].
    const std::size_t from = line.find(parts.front());
    std::size_t at = from;
    // Each part is searched after the end of the one before; any missing part leaves the line
    // unchanged.
    for (std::size_t k = 1; k < parts.size() && at != std::string_view::npos; ++k)
      at = line.find(parts[k], at + parts[k - 1].size());
    if (at == std::string_view::npos) {
      out += line;
    } else {
      // Worked: parts "[" and "]" on "a[1]b]c" find "[" at 1 and the chain's "]" at 3, but the cut
      // runs to the last "]" at 5, giving "a", the replacement, then "c".
      const std::size_t end = line.rfind(parts.back()) + parts.back().size();
      out.append(line.substr(0, from)).append(replacement).append(line.substr(end));
    }
    // A text ending in a line feed yields a last empty line, so that line feed is kept; an empty
    // text gives an empty result.
    if (lineEnd == text.size()) return out;
    out += '\n';
    lineStart = lineEnd + 1;
  }
}

namespace {

// Byte offsets of the cut: from is past the start mark, end at the end mark; npos when missing.
struct Cut {
  std::size_t from = std::string::npos, end = std::string::npos;
  // end > from also makes touching marks, with nothing between them, count as not found.
  bool found() const { return end != std::string::npos && end > from; }
};

Cut findCut(const std::string& startMark, const std::string& endMark, const std::string& text) {
  Cut c;
  std::size_t start = text.find(startMark);
  if (start == std::string::npos) return c;
  c.from = start + startMark.size();
  c.end = text.find(endMark, c.from);
  return c;
}

}  // namespace

std::string CutBetween(const std::string& startMark, const std::string& endMark, const std::string& text) {
  Cut c = findCut(startMark, endMark, text);
  return c.found() ? text.substr(c.from, c.end - c.from) : std::string();
}

std::string TextBetween(const std::string& startMark, const std::string& endMark, const std::string& text) {
  Cut c = findCut(startMark, endMark, text);
  if (c.found()) return text.substr(c.from, c.end - c.from);
  // 1-based character positions, 0 when not found
  std::size_t p = c.from == std::string::npos ? 0 : CharCount(text.substr(0, c.from)) + 1;
  std::size_t q = c.end == std::string::npos ? 0 : CharCount(text.substr(0, c.end)) + 1;
  desktop().messageBox(
      text + "错误!开始标记位置为:" + std::to_string(p) + "结束标志位置为:" + std::to_string(q), "",
      MsgIcon::None, MsgButtons::Ok);
  return {};
}

std::string Excerpt(const std::string& text, std::size_t maxChars) {
  const std::string head = LeftChars(text, maxChars);
  // Byte sizes tell whether LeftChars cut anything; only then is "…" added.
  return head.size() < text.size() ? ValidUtf8(head) + "…" : ValidUtf8(head);
}

namespace {

bool markupBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Length of the ASCII name at i: a letter, then letters, digits and - _ : . characters.
std::size_t nameLength(const std::string& t, std::size_t i) {
  // A first character may be '_' or ':' as well as a letter; 0 when i is past the end.
  if (i >= t.size() || !(AsciiLetter(t[i]) || t[i] == '_' || t[i] == ':')) return 0;
  std::size_t j = i + 1;
  while (j < t.size() && (AsciiAlnum(t[j]) || t[j] == '-' || t[j] == '_' || t[j] == ':' || t[j] == '.')) ++j;
  return j - i;
}

// Element names of web pages: an opening tag must name one, so a comparison such as a<b or c>d in a
// formula stays text.
bool htmlElement(const std::string& text) {
  static const char* const kNames[] = {
      "a",        "abbr",   "address",  "area",     "article",    "aside",      "audio",  "b",
      "base",     "bdi",    "bdo",      "big",      "blink",      "blockquote", "body",   "br",
      "button",   "canvas", "caption",  "center",   "cite",       "code",       "col",    "colgroup",
      "dd",       "del",    "details",  "dfn",      "dialog",     "dir",        "div",    "dl",
      "dt",       "em",     "embed",    "fieldset", "figcaption", "figure",     "font",   "footer",
      "form",     "frame",  "frameset", "h1",       "h2",         "h3",         "h4",     "h5",
      "h6",       "head",   "header",   "hr",       "html",       "i",          "iframe", "img",
      "input",    "ins",    "kbd",      "label",    "legend",     "li",         "link",   "main",
      "map",      "mark",   "marquee",  "menu",     "meta",       "nav",        "nobr",   "noframes",
      "noscript", "object", "ol",       "optgroup", "option",     "p",          "param",  "pre",
      "q",        "s",      "samp",     "script",   "section",    "select",     "small",  "source",
      "span",     "strike", "strong",   "style",    "sub",        "summary",    "sup",    "svg",
      "table",    "tbody",  "td",       "template", "textarea",   "tfoot",      "th",     "thead",
      "time",     "title",  "tr",       "track",    "tt",         "u",          "ul",     "var",
      "video",    "wbr",    "xml"};
  // Compared case-insensitively by a scan of the list, so "DIV" is an element.
  const std::string name = AsciiLower(text);
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Past the '>' that ends a run starting at i, skipping quoted texts; npos when it never ends or a '<'
// comes first.
std::size_t closeAngle(const std::string& t, std::size_t i) {
  for (; i < t.size(); ++i) {
    // A quote skips to its partner, so a quoted '>' does not end the run; a quote left open gives
    // npos.
    if (t[i] == '"' || t[i] == '\'') {
      const std::size_t q = t.find(t[i], i + 1);
      if (q == std::string::npos) return std::string::npos;
      i = q;
    } else if (t[i] == '>') {
      return i + 1;
    } else if (t[i] == '<') {
      return std::string::npos;
    }
  }
  return std::string::npos;
}

// The first "-->" from a position on, for positions that never go back: a search that found one (or
// none) answers every later position up to it, so a text of many unclosed comments is read once.
class CommentCloses {
 public:
  explicit CommentCloses(const std::string& t) : t_(t) {}
  std::size_t from(std::size_t pos) {
    // Worked: with "-->" at 50, from(4) searches once and from(14) answers 50 without searching; a
    // position before the last search's start, or past 50, searches again.
    if (searched_ && pos >= searchedFrom_ && (at_ == std::string::npos || pos <= at_)) return at_;
    searched_ = true;
    searchedFrom_ = pos;
    return at_ = t_.find("-->", pos);
  }

 private:
  // A reference: the text must outlive this object, as in ErrorReason, where both share one scope.
  const std::string& t_;
  bool searched_ = false;
  std::size_t searchedFrom_ = 0, at_ = std::string::npos;
};

// Past the end of the well-formed tag that starts with the '<' at i: an opening tag of a page element
// with its attributes (quoted values may hold '>'), a closing tag, a comment, a doctype or a processing
// instruction. npos for any other '<'.
std::size_t tagEnd(const std::string& t, std::size_t i, CommentCloses& commentCloses) {
  const std::size_t n = t.size();
  if (t.compare(i, 4, "<!--") == 0) {
    const std::size_t e = commentCloses.from(i + 4);
    // Past the "-->"; a comment never closed gives npos and its '<' stays text.
    return e == std::string::npos ? e : e + 3;
  }
  // Doctypes and processing instructions, such as "<!DOCTYPE" or "<?xml", end at the next unquoted
  // '>'.
  if (i + 2 < n && (t[i + 1] == '!' || t[i + 1] == '?') && AsciiLetter(t[i + 2])) return closeAngle(t, i + 2);
  if (i + 1 < n && t[i + 1] == '/') {
    // A closing tag is a name, blanks, then '>': "</div >" ends but "</div x>" does not; its name
    // is not checked against the element list.
    std::size_t j = i + 2, len = nameLength(t, j);
    if (len == 0) return std::string::npos;
    for (j += len; j < n && markupBlank(t[j]);) ++j;
    return j < n && t[j] == '>' ? j + 1 : std::string::npos;
  }
  const std::size_t len = nameLength(t, i + 1);
  if (len == 0 || !htmlElement(t.substr(i + 1, len))) return std::string::npos;
  std::size_t j = i + 1 + len;
  for (;;) {
    const std::size_t before = j;
    while (j < n && markupBlank(t[j])) ++j;
    if (j >= n) return std::string::npos;
    if (t[j] == '>') return j + 1;
    if (t.compare(j, 2, "/>") == 0) return j + 2;
    // An attribute: set off by a blank, an ASCII name, then perhaps = and a value.
    const std::size_t attr = nameLength(t, j);
    // An attribute must follow at least one blank, so <a href="x"title="y"> is not a tag.
    if (j == before || attr == 0) return std::string::npos;
    j += attr;
    std::size_t k = j;
    while (k < n && markupBlank(t[k])) ++k;
    // A name without '=' is a bare attribute; the next round starts again at j, before the blanks
    // k skipped.
    if (k >= n || t[k] != '=') continue;
    for (++k; k < n && markupBlank(t[k]);) ++k;
    if (k >= n) return std::string::npos;
    if (t[k] == '"' || t[k] == '\'') {
      const std::size_t q = t.find(t[k], k + 1);
      if (q == std::string::npos) return std::string::npos;
      j = q + 1;
    } else {
      j = k;
      while (j < n && !markupBlank(t[j]) && t[j] != '>' && t[j] != '<' && t[j] != '"' && t[j] != '\'' &&
             t[j] != '=' && t[j] != '`')
        ++j;
      if (j == k) return std::string::npos;
    }
  }
}

}  // namespace

std::string ErrorReason(const std::string& what, std::size_t maxChars) {
  const std::string text = ValidUtf8(what);
  CommentCloses commentCloses(text);
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::size_t end = c == '<' ? tagEnd(text, i, commentCloses) : std::string::npos;
    if (end != std::string::npos) {
      // end - 1 because the loop's ++i then lands just past the tag.
      i = end - 1;
      if (!plain.empty() && plain.back() != ' ') plain += ' ';  // a tag parts words
    } else if (markupBlank(c)) {
      // Tags and runs of blanks both leave one space and never a leading one: "<p>Disk", two line
      // feeds, " full</p>" becomes "Disk full" once trailing blanks go.
      if (!plain.empty() && plain.back() != ' ') plain += ' ';
    } else {
      plain += c;
    }
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return Excerpt(plain, maxChars);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::string bytes;
  try {
    // When conversion throws, its message is shown and nothing is written.
    bytes = FromUtf8(text, kFileCharset);
  } catch (const std::exception& e) {
    desktop().messageBox(std::string("写入文件时出错！") + e.what(), "", MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  std::string reason;
  if (!WriteWholeFile(path, bytes, reason)) {
    desktop().messageBox("写入文件时出错！" + path + "（" + reason + "）", "", MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return false;
  // Once the bytes are read the result is always true; no size or content check is made here.
  text = ToUtf8(bytes, kFileCharset);
  return true;
}

TextFileRead ReadPlainTextFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                               std::string* cause) {
  std::string bytes;
  const FileRead read = ReadWholeFile(path, maxBytes, bytes);
  // Too large is told before the other failures, so no cause is set for it.
  if (read.outcome == FileRead::TooLarge) return TextFileRead::TooLarge;
  if (!read.ok()) {
    if (cause)
      *cause = read.outcome == FileRead::Failed ? ErrorCause(read.err)
               : read.type == FileType::Folder  ? ErrorCause(EISDIR)
                                                : "该位置不是普通文件";
    return TextFileRead::Unreadable;
  }
  // text is left untouched for a file that is not plain text.
  if (!IsPlainText(bytes)) return TextFileRead::NotText;
  text = ToUtf8(bytes, kFileCharset);
  return TextFileRead::Read;
}

std::string ShowFileDialog(bool save, const std::string& title, const std::string& filter,
                           const std::string& initialFolder) {
  // The result is trimmed, so a blank answer reads as cancel.
  return Trim(desktop().fileDialog(save, title, filter, Trim(initialFolder)));
}

}  // namespace ssq
