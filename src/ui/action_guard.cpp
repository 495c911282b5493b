/*
 * Turns a failed user action into a message and counts guarded connections: ActionFailed rolls
 * back any open transaction, composes the text through ActionFailedText and shows it, while
 * MarkGuarded keeps a per-signal counter in a dynamic property of the sender that
 * GuardedConnections reads.
 */
#include "ui/action_guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QPointer>
#include <QVariant>
#include <cstdio>

#include "common/text_procs.h"
#include "data/database.h"
#include "platform/desktop/desktop.h"

namespace ssq {

namespace {

constexpr std::size_t kMaxNameChars = 40;
constexpr std::size_t kMaxReasonChars = 200;

// Drops the '&' mnemonic marks before shortening the name to 40 characters.
std::string plainName(const QString& text) {
  return ErrorReason(QString(text).remove(QChar('&')).toStdString(), kMaxNameChars);
}

QByteArray guardedProperty(const QMetaMethod& signal) {
  return "kavmora_guarded:" + signal.methodSignature();
}

// A property not yet set reads as 0, so the first mark stores 1.
void countGuarded(QObject* sender, const QByteArray& name, int by) {
  sender->setProperty(name.constData(), sender->property(name.constData()).toInt() + by);
}

}  // namespace

std::string ActionFailedText(const QString& window, const QString& item, const char* reason,
                             bool rolledBack) {
  const std::string w = plainName(window), a = plainName(item);
  std::string text = w.empty() ? "" : w + "：";
  if (!a.empty()) text += "“" + a + "”";
  text += "执行出错！\n原因：";
  // A null reason, or one that shortens to nothing, reads as 未知错误.
  const std::string why = reason ? ErrorReason(reason, kMaxReasonChars) : std::string();
  text += why.empty() ? "未知错误" : why;
  if (rolledBack) text += "\n未完成的数据修改已撤销。";
  return text;
}

QString WindowCaption(const QWidget* widget) {
  return widget ? widget->window()->windowTitle() : QString();
}

QString ItemCaption(const QObject* item) {
  if (auto* b = qobject_cast<const QAbstractButton*>(item)) return b->text();
  if (auto* a = qobject_cast<const QAction*>(item)) return a->text();
  return {};
}

void ActionFailed(const QString& window, const QString& item, const char* reason) noexcept {
  std::string text;
  try {
    // Rolling back first lets the text tell whether changes were undone.
    const bool rolledBack = RollbackLeftTransaction();
    text = ActionFailedText(window, item, reason, rolledBack);
    ShowTip(text);
  } catch (...) {
    // The message itself could not be shown: say it where it can still be read, and go on.
    std::fprintf(stderr, "%s\n", text.empty() ? "执行出错！" : text.c_str());
  }
}

namespace guard_detail {

std::shared_ptr<void> MarkGuarded(QObject* sender, const QMetaMethod& signal) {
  const QByteArray name = guardedProperty(signal);
  countGuarded(sender, name, 1);
  // A null pointer with a deleter: the deleter runs when the last copy of the mark goes, lowering
  // the count unless the sender is already destroyed.
  return {nullptr, [item = QPointer<QObject>(sender), name](void*) {
            if (item) countGuarded(item, name, -1);
          }};
}

}  // namespace guard_detail

int GuardedConnections(const QObject* sender, const QMetaMethod& signal) {
  return sender->property(guardedProperty(signal).constData()).toInt();
}

}  // namespace ssq
