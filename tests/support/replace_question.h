#pragma once
// The question asked before an existing file is replaced, as the user sees it.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/recording_desktop.h"

namespace ssq::testing {

inline void ExpectReplaceQuestion(const RecordedBox& box, const std::string& path) {
  EXPECT_EQ(box.text, "文件已经存在：" + path + "\n要替换它吗？");
  EXPECT_EQ(box.title, "替换文件");
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
}

}  // namespace ssq::testing
