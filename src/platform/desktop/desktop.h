#pragma once
// The desktop services the core asks for: message boxes, the clipboard, file dialogs, opening documents
// and programs, letting pending events run, and whether the user asked the run under way to stop. Windows
// install the Qt implementation; tests a recording one.
#include <functional>
#include <string>
#include <vector>

namespace ssq {

enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class Desktop {
 public:
  virtual ~Desktop() = default;
  // An empty title means the program's own name.
  virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons) = 0;
  virtual void setClipboardText(const std::string& text) = 0;
  virtual std::string clipboardText() = 0;
  // Filter in the "Description|*.ext|Description|*.ext" form; the empty text on cancel. An empty title
  // means the dialog's usual one in Chinese. A save dialog never asks about replacing a file itself: the
  // program completes the name first and then asks (ConfirmReplace).
  virtual std::string fileDialog(bool save, const std::string& title, const std::string& filter,
                                 const std::string& initialFolder) = 0;
  // A document, folder or web address, opened by the system's handler.
  virtual bool openDocument(const std::string& pathOrUrl) = 0;
  // Starts a program detached, not awaited; the parameter text is passed as written.
  virtual bool startProgram(const std::string& path, const std::string& parameters) = 0;
  virtual void processEvents() = 0;
  // Whether the user asked the run under way to stop, with 取消 or the close button of its progress
  // window. Asked after events ran: a stop can only be asked while they run.
  virtual bool stopRequested() = 0;
};

// The desktop in use. Before one is installed, a silent one answers OK to everything. Every request
// goes through here, so boxes held by a BoxHold wait and the modal watch sees each box and dialog.
Desktop& desktop();
// Installs d (nullptr: the silent one) and returns the one installed before (nullptr: none).
Desktop* setDesktop(Desktop* d);

// Called just before a message box or file dialog shows, with its text or title; a held box when it
// finally shows. Tests fail any shown while the database is locked.
void setBeforeModal(std::function<void(const std::string& shown)> watch);

// While one lives, a box with an OK button alone waits instead of showing, and answers OK: a writing
// transaction holds the database locked, and no box shows before it ends. When the outermost hold ends
// it shows what it held, in the order raised. Questions and dialogs are never held: they belong before
// the lock is taken.
class BoxHold {
 public:
  BoxHold();
  // Ends the hold without letting a failing box escape.
  ~BoxHold();
  BoxHold(const BoxHold&) = delete;
  BoxHold& operator=(const BoxHold&) = delete;

  // Ends the hold; the outermost shows every held box, each even when one before it failed. Then the
  // first failure is rethrown when mayThrow; otherwise failures are dropped (another one is under way).
  void end(bool mayThrow);

 private:
  bool ended_ = false;
};

// The program's name, the title of untitled boxes.
inline constexpr const char* kProgramName = "Kavmora";

// A box shows at most this many characters of its text.
inline constexpr std::size_t kMaxBoxTextChars = 1000;
std::string BoxDisplayText(const std::string& text);

// Information box titled "提示" with an OK button.
void ShowTip(const std::string& msg);

// Before a save writes path: true when no file is there (nothing, a folder, a device, a link that leads
// nowhere: the write refuses those with its own message) or when the user answers 是 to the question whether
// to replace it; through a link both name the link and the file it leads to. 否 shows that nothing was saved
// and gives false.
bool ConfirmReplace(const std::string& path);

// While one lives, ShowTip shows each text once: a cause that fails many steps in a row is told once.
class TipsOnce {
 public:
  TipsOnce();
  ~TipsOnce();
  TipsOnce(const TipsOnce&) = delete;
  TipsOnce& operator=(const TipsOnce&) = delete;

 private:
  TipsOnce* previous_;
  std::vector<std::string> shown_;
  friend void ShowTip(const std::string& msg);
};

}  // namespace ssq
