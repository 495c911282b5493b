#include "common/text_procs.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/desktop.h"
#include "platform/file/whole_file.h"
#include "platform/text/encoding.h"
#include "platform/text/regex.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

const char* kFileCharset = "GB18030";

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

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
  for (const auto& m : RegexMatches(pattern, text)) out += m.value + "{tembrok}";
  return out;
}

std::string RegexReplace(const std::string& pattern, const std::string& text,
                         const std::string& replacement) {
  if (!RegexTest(pattern, text)) return text;
  return RegexReplaceAll(pattern, text, replacement);
}

std::string GreedySpan(const std::string& first, const std::string& middle, const std::string& last,
                       const std::string& text) {
  const std::size_t from = text.find(first);
  if (from == std::string::npos) return {};
  const std::size_t mid = text.find(middle, from + first.size());
  if (mid == std::string::npos) return {};
  const std::size_t end = text.rfind(last);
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
    const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
    // The parts in order from the line's first parts[0]; then the match runs to its last parts[n-1].
    const std::size_t from = line.find(parts.front());
    std::size_t at = from;
    for (std::size_t k = 1; k < parts.size() && at != std::string_view::npos; ++k)
      at = line.find(parts[k], at + parts[k - 1].size());
    if (at == std::string_view::npos) {
      out += line;
    } else {
      const std::size_t end = line.rfind(parts.back()) + parts.back().size();
      out.append(line.substr(0, from)).append(replacement).append(line.substr(end));
    }
    if (lineEnd == text.size()) return out;
    out += '\n';
    lineStart = lineEnd + 1;
  }
}

namespace {

// Byte offsets of the cut: from is past the start mark, end at the end mark; npos when missing.
struct Cut {
  std::size_t from = std::string::npos, end = std::string::npos;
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
  return head.size() < text.size() ? ValidUtf8(head) + "…" : ValidUtf8(head);
}

std::string ErrorReason(const std::string& what, std::size_t maxChars) {
  const std::string text = ValidUtf8(what);
  std::string plain;
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const bool tagStart = c == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/' ||
                                       next == '!' || next == '?');
    const std::size_t close = tagStart ? text.find('>', i) : std::string::npos;
    if (close != std::string::npos) {
      i = close;
      if (!plain.empty() && plain.back() != ' ') plain += ' ';  // a tag parts words
    } else if (isBlank(c)) {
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
    bytes = FromUtf8(text, kFileCharset);
  } catch (const std::exception& e) {
    desktop().messageBox(std::string("写入文件时出错！") + e.what(), "", MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  std::string reason;
  if (!WriteWholeFile(path, bytes, reason)) {
    desktop().messageBox("写入文件时出错！" + reason + "（" + path + "）", "", MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return false;
  text = ToUtf8(bytes, kFileCharset);
  return true;
}

TextFileRead ReadPlainTextFile(const std::string& path, std::uintmax_t maxBytes, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return TextFileRead::Unreadable;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return TextFileRead::Unreadable;
  if (size > maxBytes) return TextFileRead::TooLarge;
  std::string bytes;
  if (!ReadBytes(path, bytes)) return TextFileRead::Unreadable;
  if (bytes.size() > maxBytes) return TextFileRead::TooLarge;  // grew since its size was taken
  if (!IsPlainText(bytes)) return TextFileRead::NotText;
  text = ToUtf8(bytes, kFileCharset);
  return TextFileRead::Read;
}

std::string ShowFileDialog(bool save, const std::string& title, const std::string& filter,
                           const std::string& initialFolder) {
  return Trim(desktop().fileDialog(save, title, filter, Trim(initialFolder)));
}

}  // namespace ssq
