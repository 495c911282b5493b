/*
 * Records the boxes, dialogs, documents and programs a test's code asks for and answers from
 * queues, falling back to Yes for questions, Ok for other boxes and the empty text for dialogs;
 * one-shot hooks make the next box or clipboard write throw or run test code.
 */
#include "platform/desktop/recording_desktop.h"

#include <stdexcept>
#include <utility>

namespace ssq {

// previous_ is what setDesktop returned, so the destructor puts the earlier desktop back;
// recorders must end in reverse order.
RecordingDesktop::RecordingDesktop() : previous_(setDesktop(this)) {}

RecordingDesktop::~RecordingDesktop() {
  setDesktop(previous_);
}

MsgResult RecordingDesktop::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                       MsgButtons buttons) {
  // std::exchange clears the reason before the throw, so only the next call fails, and that box
  // goes unrecorded.
  if (!failNextBox.empty()) throw std::runtime_error(std::exchange(failNextBox, {}));
  // Cleared before it runs, so the hook runs once even when it throws.
  if (breakNextBox) std::exchange(breakNextBox, {})();
  boxes.push_back({text, title, icon, buttons});
  if (!answers.empty()) {
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
}

void RecordingDesktop::setClipboardText(const std::string& text) {
  if (!failNextClipboard.empty()) throw std::runtime_error(std::exchange(failNextClipboard, {}));
  if (breakNextClipboard) std::exchange(breakNextClipboard, {})();
  clipboard = text;
}

void RecordingDesktop::processEvents() {
  ++eventPumps;
  if (duringEvents) duringEvents();
}

std::string RecordingDesktop::fileDialog(bool, const std::string& title, const std::string&,
                                         const std::string&) {
  dialogTitles.push_back(title);
  if (dialogAnswers.empty()) return {};
  std::string r = dialogAnswers.front();
  dialogAnswers.pop_front();
  return r;
}

bool RecordingDesktop::openDocument(const std::string& pathOrUrl) {
  opened.push_back(pathOrUrl);
  return openSucceeds;
}

bool RecordingDesktop::startProgram(const std::string& path, const std::string& parameters) {
  started.push_back({path, parameters});
  return true;
}

std::vector<std::string> RecordingDesktop::texts() const {
  std::vector<std::string> t;
  for (const auto& b : boxes) t.push_back(b.text);
  return t;
}

void RecordingDesktop::clear() {
  boxes.clear();
  opened.clear();
  started.clear();
  dialogTitles.clear();
}

}  // namespace ssq
