#pragma once
// A desktop that records every request and answers from a queue; used by tests without a display.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace ssq {

struct RecordedBox {
  std::string text;
  std::string title;
  MsgIcon icon;
  MsgButtons buttons;
};

struct RecordedProgram {
  std::string path;
  std::string parameters;
};

class RecordingDesktop : public Desktop {
 public:
  // Installs itself for its lifetime.
  RecordingDesktop();
  ~RecordingDesktop() override;

  MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override;
  void setClipboardText(const std::string& text) override;
  std::string clipboardText() override { return clipboard; }
  std::string fileDialog(bool save, const std::string& title, const std::string& filter,
                         const std::string& initialFolder) override;
  bool openDocument(const std::string& pathOrUrl) override;
  bool startProgram(const std::string& path, const std::string& parameters) override;
  void processEvents() override;
  bool stopRequested() override { return stopAsked; }

  // Texts of the boxes shown so far.
  std::vector<std::string> texts() const;
  void clear();

  std::vector<RecordedBox> boxes;
  std::deque<MsgResult> answers;          // next answers; OK/Yes when empty
  std::deque<std::string> dialogAnswers;  // next file dialog results; empty text when empty
  std::vector<std::string> dialogTitles;
  std::vector<std::string> opened;
  bool openSucceeds = true;  // what openDocument answers
  std::vector<RecordedProgram> started;
  std::string clipboard;
  int eventPumps = 0;
  // Called each time a run lets events run: a test looks at its window mid-run, or fails the run there.
  std::function<void()> duringEvents;
  // What stopRequested answers: a test sets it, from duringEvents, as the user's 取消 would.
  bool stopAsked = false;
  // A service that fails once: the next message box or clipboard write throws std::runtime_error with
  // this reason instead of being recorded.
  std::string failNextBox;
  std::string failNextClipboard;
  // Runs once in place of the next message box or clipboard write: a test throws any kind of
  // exception there, or leaves a write half done before it throws.
  std::function<void()> breakNextBox;
  std::function<void()> breakNextClipboard;

 private:
  Desktop* previous_;
};

}  // namespace ssq
