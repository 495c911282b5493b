#pragma once
#include "platform/desktop/desktop.h"
#include "ui/qt_chinese.h"

namespace ssq {

// The desktop services on Qt: message boxes, clipboard, dialogs, the shell and the event loop.
class QtDesktop : public Desktop {
 public:
  MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override;
  void setClipboardText(const std::string& text) override;
  std::string clipboardText() override;
  std::string fileDialog(bool save, const std::string& title, const std::string& filter,
                         const std::string& initialFolder) override;
  bool openDocument(const std::string& pathOrUrl) override;
  bool startProgram(const std::string& path, const std::string& parameters) override;
  void processEvents() override;
  // Asks the progress window of the update that runs now.
  bool stopRequested() override;
};

}  // namespace ssq
