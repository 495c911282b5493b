#include "platform/text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace ssq {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// in converted from one charset to another; each byte that cannot be converted is replaced by
// replacement (which may be empty), and an incomplete sequence at the end by one replacement.
std::string convert(const std::string& in, const std::string& to, const std::string& from,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::invalid_argument("不支持的字符集: " + from + " -> " + to);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  auto room = [&](size_t more) {
    size_t used = dst - out.data();
    if (dstLeft >= more) return;
    out.resize(out.size() * 2 + more);
    dst = out.data() + used;
    dstLeft = out.size() - used;
  };
  while (srcLeft > 0) {
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (rc != static_cast<size_t>(-1)) break;
    const int why = errno;  // growing the buffer below may change errno
    if (why == E2BIG) {
      room(out.size());
      continue;
    }
    room(replacement.size());
    dst = std::copy(replacement.begin(), replacement.end(), dst);
    dstLeft -= replacement.size();
    if (why == EINVAL) break;  // the input ends inside a sequence
    ++src;                     // an invalid sequence: go on after its first byte
    --srcLeft;
  }
  out.resize(dst - out.data());
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToUtf8(const std::string& bytes, const std::string& charset) {
  // iconv writes code points above U+10FFFF that some charsets (UCS-4) can hold as if they were UTF-8.
  return ValidUtf8(convert(bytes, "UTF-8", charset, kReplacement));
}

std::string FromUtf8(const std::string& text, const std::string& charset) {
  return convert(text, charset, "UTF-8", {});
}

Utf8Step Utf8StepAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {1, true};
  // The well-formed sequences of Unicode: the lead byte fixes how many bytes follow and the range of
  // the first of them (no overlong forms, no surrogates, nothing above U+10FFFF).
  std::size_t follow = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    follow = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    follow = 2;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    follow = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t n = 1;
  for (; n <= follow; ++n, lo = 0x80, hi = 0xBF) {
    if (at + n >= text.size()) return {n, false};
    const auto b = static_cast<unsigned char>(text[at + n]);
    if (b < lo || b > hi) return {n, false};
  }
  return {n, true};
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t run = 0;  // start of the valid stretch not yet copied
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = Utf8StepAt(text, i);
    if (!step.valid) {
      out.append(text.substr(run, i - run)).append(kReplacement);
      run = i + step.size;
    }
    i += step.size;
  }
  return out.append(text.substr(run));
}

}  // namespace ssq
