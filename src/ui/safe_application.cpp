#include "ui/safe_application.h"

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <string>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

namespace {

constexpr std::size_t kMaxNameChars = 40;
constexpr std::size_t kMaxReasonChars = 200;

std::string plainName(const QString& text) {
  return ErrorReason(QString(text).remove(QChar('&')).toStdString(), kMaxNameChars);
}

// The button, menu item or action the event went to, when it names one.
std::string actionName(QObject* receiver) {
  if (auto* b = qobject_cast<QAbstractButton*>(receiver)) return plainName(b->text());
  if (auto* m = qobject_cast<QMenu*>(receiver); m && m->activeAction())
    return plainName(m->activeAction()->text());
  if (auto* a = qobject_cast<QAction*>(receiver)) return plainName(a->text());
  return {};
}

// The caption of the window the event went to; a menu belongs to the window that holds it.
std::string windowName(QObject* receiver) {
  QWidget* w = qobject_cast<QWidget*>(receiver);
  if (auto* a = qobject_cast<QAction*>(receiver)) w = qobject_cast<QWidget*>(a->parent());
  while (qobject_cast<QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
  return w ? plainName(w->window()->windowTitle()) : std::string();
}

void actionFailed(QObject* receiver, const char* what) {
  const bool rolledBack = RollbackLeftTransaction();
  const std::string window = windowName(receiver), action = actionName(receiver);
  std::string text = window.empty() ? "" : window + "：";
  if (!action.empty()) text += "“" + action + "”";
  text += "执行出错！\n原因：";
  const std::string reason = what ? ErrorReason(what, kMaxReasonChars) : std::string();
  text += reason.empty() ? "未知错误" : reason;
  if (rolledBack) text += "\n未完成的数据修改已撤销。";
  ShowTip(text);
}

}  // namespace

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
  const QPointer<QObject> target(receiver);  // the action may take its receiver with it
  try {
    return QApplication::notify(receiver, event);
  } catch (abi::__forced_unwind&) {
    throw;  // a thread being cancelled must unwind
  } catch (const std::exception& e) {
    actionFailed(target, e.what());
  } catch (...) {
    actionFailed(target, nullptr);
  }
  return false;
}

}  // namespace ssq
