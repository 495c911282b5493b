#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ssq {

// A window's long run that lets events run meanwhile: one run at a time, and a window closed during a
// run stays alive, hidden and out of its registry, until the run has returned; then it goes.
class RunGuard {
 public:
  // forget takes the window out of the registry that would show it again.
  explicit RunGuard(QWidget* window, std::function<void()> forget = {})
      : window_(window), forget_(std::move(forget)) {}

  bool running() const { return runs_ > 0; }
  // The window was closed during the run: the run should stop and touch the window no more.
  bool closed() const { return closed_; }

  // Called from closeEvent once the close is accepted.
  void windowClosing() {
    if (!running()) return;
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    closed_ = true;
    if (forget_) forget_();
  }

  // Marks the time of one run; the last one to end deletes a window closed meanwhile.
  class Scope {
   public:
    explicit Scope(RunGuard& g) : g_(g) { ++g_.runs_; }
    ~Scope() {
      if (--g_.runs_ == 0 && g_.closed_) g_.window_->deleteLater();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RunGuard& g_;
  };

 private:
  QWidget* window_;
  std::function<void()> forget_;
  int runs_ = 0;
  bool closed_ = false;
};

// Puts back what a run changed on a window (buttons disabled, a progress frame shown) when the run's
// scope ends, however it ends: a return or an exception. now() does it at once, and only once. Nothing
// happens once the window is gone.
class RunRestore {
 public:
  RunRestore(QObject* window, std::function<void()> restore)
      : window_(window), restore_(std::move(restore)) {}
  ~RunRestore() { now(); }
  void now() {
    if (window_ && restore_) restore_();
    restore_ = nullptr;
  }
  RunRestore(const RunRestore&) = delete;
  RunRestore& operator=(const RunRestore&) = delete;

 private:
  QPointer<QObject> window_;
  std::function<void()> restore_;
};

// One run of a window's start button that lets events run: none while another run goes on; otherwise
// the button stays disabled until run returns, however it returns. run hands the core its question,
// asked after events have run: whether the window was closed, so the run should stop and touch the
// window no more.
inline void RunHoldingButton(RunGuard& guard, QWidget* button,
                             const std::function<void(const std::function<bool()>& stopRequested)>& run) {
  if (guard.running()) return;
  RunGuard::Scope scope(guard);
  button->setEnabled(false);
  RunRestore idle(button, [button] { button->setEnabled(true); });
  run([&guard] { return guard.closed(); });
}

}  // namespace ssq
