/*
 * Sends every desktop request through one Gate, which forwards to the installed desktop or, before
 * one is installed, to a silent one. A thread-local depth counts live BoxHolds; while it is above
 * zero the Gate queues OK-only boxes, and the outermost end shows them. TipsOnce instances form a
 * stack through previous_, and ShowTip skips texts the innermost one already showed.
 */
#include "platform/desktop/desktop.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/file/links.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

class SilentDesktop : public Desktop {
 public:
  // Questions get Yes and the rest Ok, so code run with no desktop installed goes ahead.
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
  bool stopRequested() override { return false; }

 private:
  std::string clip_;
};

// Null until setDesktop installs one; installed() falls back to the silent desktop then.
Desktop* current = nullptr;
TipsOnce* tipsOnce = nullptr;
std::function<void(const std::string&)> beforeModal;

struct HeldBox {
  std::string text;
  std::string title;
  MsgIcon icon;
};

// Holds of this thread: a transaction on another thread does not keep this one's boxes.
struct Holds {
  int depth = 0;
  std::vector<HeldBox> boxes;
};
thread_local Holds holds;

Desktop& installed() {
  static SilentDesktop silent;
  return current ? *current : silent;
}

void watchModal(const std::string& shown) {
  if (beforeModal) beforeModal(shown);
}

// Stands before the installed desktop: holds boxes and tells the watch about every modal.
class Gate : public Desktop {
 public:
  MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override {
    // A question needs its answer now, so only OK-only boxes wait; a held box meets the watch
    // later, when end() shows it through this gate.
    if (holds.depth > 0 && buttons == MsgButtons::Ok) {
      holds.boxes.push_back({text, title, icon});
      return MsgResult::Ok;
    }
    watchModal(text);
    return installed().messageBox(text, title, icon, buttons);
  }
  void setClipboardText(const std::string& text) override { installed().setClipboardText(text); }
  std::string clipboardText() override { return installed().clipboardText(); }
  std::string fileDialog(bool save, const std::string& title, const std::string& filter,
                         const std::string& initialFolder) override {
    watchModal(title);
    return installed().fileDialog(save, title, filter, initialFolder);
  }
  bool openDocument(const std::string& pathOrUrl) override { return installed().openDocument(pathOrUrl); }
  bool startProgram(const std::string& path, const std::string& parameters) override {
    return installed().startProgram(path, parameters);
  }
  void processEvents() override { installed().processEvents(); }
  bool stopRequested() override { return installed().stopRequested(); }
};

}  // namespace

Desktop& desktop() {
  static Gate gate;
  return gate;
}

Desktop* setDesktop(Desktop* d) {
  // Installing the gate would make installed() forward to itself and loop forever, so the call
  // changes nothing.
  if (d == &desktop()) return current;  // the gate is no desktop of its own
  return std::exchange(current, d);
}

void setBeforeModal(std::function<void(const std::string& shown)> watch) {
  beforeModal = std::move(watch);
}

BoxHold::BoxHold() {
  ++holds.depth;
}

BoxHold::~BoxHold() {
  end(false);
}

void BoxHold::end(bool mayThrow) {
  // The destructor after an explicit end(true) returns here, so the depth drops once per hold.
  if (ended_) return;
  ended_ = true;
  if (--holds.depth > 0) return;
  std::exception_ptr failed;
  // Taking the list out first leaves it empty even when a box throws, and a hold begun meanwhile
  // starts with no boxes.
  for (HeldBox& box : std::exchange(holds.boxes, {})) {
    try {
      desktop().messageBox(box.text, box.title, box.icon, MsgButtons::Ok);
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
  }
  // The destructor passes false, so it never throws while another exception may be unwinding.
  if (failed && mayThrow) std::rethrow_exception(failed);
}

std::string BoxDisplayText(const std::string& text) {
  return LeftChars(text, kMaxBoxTextChars);
}

// The destructor restores the one before, so instances must end in reverse order of creation.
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

bool ConfirmReplace(const std::string& path) {
  // Through a link the file replaced is the one it leads to: the question names both.
  const PathReach reach = ReachOf(path);
  struct stat st {};
  // Only a regular file at the end of the links is asked about; for anything else, true leaves the
  // refusal to the write.
  if (reach.kind != PathReach::Reached || ::stat(reach.target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return true;
  const std::string shown = reach.shown();
  if (desktop().messageBox("文件已经存在：" + shown + "\n要替换它吗？", "替换文件", MsgIcon::Question,
                           MsgButtons::YesNo) == MsgResult::Yes)
    return true;
  ShowTip("没有保存，原有的文件保持不变：" + shown);
  return false;
}

}  // namespace ssq
