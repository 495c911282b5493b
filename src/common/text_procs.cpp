#include "common/text_procs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/desktop.h"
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

std::string TextBetween(const std::string& startMark, const std::string& endMark, const std::string& text) {
  std::size_t p = 0, q = 0;  // 1-based character positions, 0 when not found
  std::size_t start = text.find(startMark);
  if (start != std::string::npos) {
    std::size_t from = start + startMark.size();
    p = CharCount(text.substr(0, from)) + 1;
    std::size_t end = text.find(endMark, from);
    if (end != std::string::npos) {
      q = CharCount(text.substr(0, end)) + 1;
      if (end > from) return text.substr(from, end - from);
    }
  }
  desktop().messageBox(
      text + "错误!开始标记位置为:" + std::to_string(p) + "结束标志位置为:" + std::to_string(q), "",
      MsgIcon::None, MsgButtons::Ok);
  return {};
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::string bytes;
  try {
    bytes = FromUtf8(text, kFileCharset);
  } catch (const std::exception& e) {
    desktop().messageBox(std::string("写入文件时出错！") + e.what(), "", MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) {
    desktop().messageBox(std::string("写入文件时出错！") + std::strerror(errno), "", MsgIcon::None,
                         MsgButtons::Ok);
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
