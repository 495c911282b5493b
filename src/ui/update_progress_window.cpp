#include "ui/update_progress_window.h"

#include <QPointer>
#include <QProgressDialog>
#include <string>
#include <vector>

namespace ssq {

namespace {

// The open progress windows, the innermost last.
std::vector<QPointer<QProgressDialog>>& openWindows() {
  static std::vector<QPointer<QProgressDialog>> windows;
  return windows;
}

}  // namespace

void RunWithUpdateProgress(QWidget* parent, const QString& title, const QString& line,
                           const std::function<void(const UpdateProgress&)>& update) {
  // 取消, the close button and Escape all cancel the dialog: wasCanceled() then tells the update. The
  // parent may go during the run and take the window with it.
  QPointer<QProgressDialog> busy = new QProgressDialog(line, QStringLiteral("取消"), 0, 0, parent);
  busy->setWindowTitle(title);
  busy->setWindowModality(Qt::WindowModal);
  busy->setMinimumDuration(0);
  openWindows().push_back(busy);
  struct Gone {
    QPointer<QProgressDialog>& window;
    ~Gone() {
      openWindows().pop_back();
      delete window.data();
    }
  } gone{busy};
  busy->show();
  update([busy](const std::string& text) {
    if (busy) busy->setLabelText(QString::fromStdString(text));
  });
}

bool UpdateStopRequested() {
  const auto& windows = openWindows();
  return !windows.empty() && windows.back() && windows.back()->wasCanceled();
}

}  // namespace ssq
