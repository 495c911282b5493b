#include "platform/text/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace ssq {

namespace {

std::string convert(const std::string& in, const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::invalid_argument("不支持的字符集: " + from + " -> " + to);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    } else {
      // An invalid or truncated sequence: skip one byte and go on.
      ++src;
      --srcLeft;
    }
  }
  out.resize(dst - out.data());
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToUtf8(const std::string& bytes, const std::string& charset) {
  return convert(bytes, "UTF-8", charset);
}

std::string FromUtf8(const std::string& text, const std::string& charset) {
  return convert(text, charset, "UTF-8");
}

}  // namespace ssq
