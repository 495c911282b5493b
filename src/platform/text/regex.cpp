// Compiles the pattern anew on every call, caseless and UTF with invalid UTF tolerated, and frees
// the compiled code and match data through unique_ptr deleters. RegexMatches repeats pcre2_match
// from advancing offsets and collects whole and group texts, RegexTest matches once, and
// RegexReplaceAll runs one global pcre2_substitute with a single retry on a short buffer. A
// compile error throws std::invalid_argument and a failed run throws RegexRunError, both carrying
// PCRE2's message.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/text/regex.h"

#include <pcre2.h>

#include <memory>

namespace ssq {

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct DataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using Data = std::unique_ptr<pcre2_match_data, DataDeleter>;

std::string errorText(int code) {
  PCRE2_UCHAR buf[256];
  pcre2_get_error_message(code, buf, sizeof buf);
  return reinterpret_cast<char*>(buf);
}

Code compile(const std::string& pattern) {
  int err = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                    PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &offset, nullptr);
  if (!code) throw std::invalid_argument("正则表达式错误: " + errorText(err));
  return Code(code);
}

// A failed match of a valid pattern: the subject or the pattern's work was too large.
[[noreturn]] void throwRunError(int code) {
  throw RegexRunError("正则表达式错误: " + errorText(code));
}

}  // namespace

std::vector<RegexMatch> RegexMatches(const std::string& pattern, const std::string& text) {
  Code code = compile(pattern);
  Data data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  std::vector<RegexMatch> out;
  auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  PCRE2_SIZE start = 0;
  // The bound includes text.size(), so an empty match at the very end of the text is still
  // reported.
  while (start <= text.size()) {
    int rc = pcre2_match(code.get(), subject, text.size(), start, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) throwRunError(rc);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    RegexMatch m;
    m.value = text.substr(ov[0], ov[1] - ov[0]);
    // Match data made from the pattern holds one pair for the whole match plus one for each group,
    // so g starts at 1.
    uint32_t groups = pcre2_get_ovector_count(data.get());
    for (uint32_t g = 1; g < groups; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        m.groups.emplace_back();
      else
        m.groups.push_back(text.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g]));
    }
    out.push_back(std::move(m));
    // An empty match would be found again at the same offset, so start moves one byte and then
    // past any continuation bytes. For "x*" on "é" (two bytes), the empty match at 0 moves start
    // to 2, the empty match at 2 moves it to 3, and the loop ends.
    if (ov[1] == ov[0]) {
      // Step over an empty match by one whole character.
      start = ov[1] + 1;
      while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    } else {
      start = ov[1];
    }
  }
  return out;
}

bool RegexTest(const std::string& pattern, const std::string& text) {
  Code code = compile(pattern);
  Data data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                       nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) throwRunError(rc);
  return true;
}

std::string RegexReplaceAll(const std::string& pattern, const std::string& text,
                            const std::string& replacement) {
  Code code = compile(pattern);
  std::string out(text.size() * 2 + 64, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    PCRE2_SIZE outLen = out.size();
    // With OVERFLOW_LENGTH, a short buffer gives PCRE2_ERROR_NOMEMORY and sets outLen to the
    // length needed, which the second attempt sizes the buffer from.
    int rc = pcre2_substitute(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                              PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
                              reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                              reinterpret_cast<PCRE2_UCHAR*>(out.data()), &outLen);
    if (rc >= 0) {
      out.resize(outLen);
      return out;
    }
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
      throwRunError(rc);
    // Anything else but a short output buffer is a bad replacement text.
    if (rc != PCRE2_ERROR_NOMEMORY) throw std::invalid_argument("正则表达式错误: " + errorText(rc));
    out.assign(outLen + 1, '\0');
  }
  // Reached only when the resized buffer still came back short.
  throwRunError(PCRE2_ERROR_NOMEMORY);
}

}  // namespace ssq
