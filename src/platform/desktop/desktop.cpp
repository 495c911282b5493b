#include "platform/desktop/desktop.h"

#include <algorithm>

#include "platform/text/vb.h"

namespace ssq {

namespace {

class SilentDesktop : public Desktop {
 public:
  MsgResult messageBox(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::Ok;
  }
  void setClipboardText(const std::string& text) override { clip_ = text; }
  std::string clipboardText() override { return clip_; }
  std::string fileDialog(bool, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  bool openDocument(const std::string&) override { return false; }
  bool startProgram(const std::string&, const std::string&) override { return false; }
  void processEvents() override {}

 private:
  std::string clip_;
};

Desktop* current = nullptr;
TipsOnce* tipsOnce = nullptr;

}  // namespace

Desktop& desktop() {
  static SilentDesktop silent;
  return current ? *current : silent;
}

void setDesktop(Desktop* d) {
  current = d;
}

std::string BoxDisplayText(const std::string& text) {
  return LeftChars(text, kMaxBoxTextChars);
}

TipsOnce::TipsOnce() : previous_(tipsOnce) {
  tipsOnce = this;
}

TipsOnce::~TipsOnce() {
  tipsOnce = previous_;
}

void ShowTip(const std::string& msg) {
  if (tipsOnce) {
    auto& shown = tipsOnce->shown_;
    if (std::find(shown.begin(), shown.end(), msg) != shown.end()) return;
    shown.push_back(msg);
  }
  desktop().messageBox(msg, "提示", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace ssq
