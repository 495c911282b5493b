#pragma once
// A file's bytes, for tests that hold a file byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/file/whole_file.h"

namespace ssq::testing {

// The whole file; an unreadable one fails the test and gives no bytes.
inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, 1 << 26, bytes).ok()) << path;
  return bytes;
}

}  // namespace ssq::testing
