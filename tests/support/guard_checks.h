#pragma once
// Checks that every action of the user runs inside its guard (ui_tests only).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/database.h"
#include "platform/desktop/recording_desktop.h"
#include "support/window_fixtures.h"
#include "ui/action_guard.h"

namespace ssq::testing {

// Failures without a reason, with bytes that are no text, and with reasons at and past the length a
// message shows, each with the message it gives for the button "分析(&A)" of " 号码跟随统计".
struct FailureCase {
  std::function<void()> thrower;
  std::string message;
};
inline std::vector<FailureCase> BriefFailureCases() {
  const std::string head = "号码跟随统计：“分析(A)”执行出错！\n原因：";
  return {
      {[] { throw 42; }, head + "未知错误"},
      {[] { throw std::runtime_error(""); }, head + "未知错误"},
      {[] { throw std::runtime_error("\xff\xfe 坏"); }, head + "\uFFFD\uFFFD 坏"},
      {[] { throw std::runtime_error(std::string(200, 'x')); }, head + std::string(200, 'x')},
      {[] { throw std::runtime_error(std::string(300, 'x')); }, head + std::string(200, 'x') + "…"},
  };
}

// Failures that are no std::exception and so carry no reason, by name.
struct NonStdFailure {
  std::string kind;
  std::function<void()> thrower;
};
inline std::vector<NonStdFailure> NonStdFailures() {
  struct NotAnError {};
  return {{"int", [] { throw 42; }}, {"class", [] { throw NotAnError{}; }}, {"const char*", [] {
                                                                               throw "中断";
                                                                             }}};
}

// A write left half done in a transaction nobody owns, then the failure: what the guard must undo.
inline std::function<void()> failMidWrite(std::function<void()> thrower) {
  return [thrower = std::move(thrower)] {
    std::string err;
    ASSERT_EQ(ExecuteSql("BEGIN", err), 1) << err;
    ASSERT_EQ(ExecuteSql("insert into gsjs(gsname,gstext) values('half','x')", err), 1) << err;
    thrower();
  };
}

// The stored formula rows of a name (-1 when they cannot be counted).
inline long long formulaRows(const std::string& name) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset("select count(*) from gsjs where gsname=?", err, rs, {name}), 1) << err;
  return rs.eof() ? -1 : rs[0].toInt();
}

// QObject::receivers is protected; a pointer to it taken through a class that makes it public is a
// plain member pointer of QObject.
struct SignalPeek : QObject {
  using QObject::receivers;
};

inline int receiversOf(const QObject* o, const QMetaMethod& signal) {
  const auto count = &SignalPeek::receivers;
  const QByteArray name = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
  return (o->*count)(name.constData());
}

// Connections Qt itself makes to a signal of ours: a menu or menu bar that holds an action listens
// to its triggered signal; a list widget to its view's signals.
inline int qtOwnReceivers(const QObject* o, const QMetaMethod& signal) {
  if (qobject_cast<const QListWidget*>(o)) {
    // A list widget tells of its items by listening to its own view's signals.
    for (const QMetaMethod& own : {QMetaMethod::fromSignal(&QAbstractItemView::pressed),
                                   QMetaMethod::fromSignal(&QAbstractItemView::clicked),
                                   QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked),
                                   QMetaMethod::fromSignal(&QAbstractItemView::activated),
                                   QMetaMethod::fromSignal(&QAbstractItemView::entered)})
      if (signal == own) return 1;
    return 0;
  }
  auto* a = qobject_cast<const QAction*>(o);
  if (!a) return 0;
  if (signal != QMetaMethod::fromSignal(&QAction::triggered) &&
      signal != QMetaMethod::fromSignal(&QAction::hovered))
    return 0;
  int menus = 0;
  for (QObject* holder : a->associatedObjects())
    if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder)) ++menus;
  return menus;
}

// The classes whose signals the user sets off: buttons, menus and their items, shortcuts, combo boxes,
// tab strips, text boxes and item views (grids and lists). The parts Qt builds inside a combo box or an
// item view (headers, corner button, a grid's fixed panes) are its own, and so are the scroll buttons
// of a tab strip, the extension button of a menu bar and a menu's title action. An action's other signals
// tell Qt's menus of its changes.
inline bool userSignalSource(const QObject* o) {
  for (const QObject* p = o->parent(); p; p = p->parent())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p)) return false;
  if (qobject_cast<const QAbstractButton*>(o) &&
      (qobject_cast<const QTabBar*>(o->parent()) || qobject_cast<const QMenuBar*>(o->parent())))
    return false;
  // A menu's own title action opens the menu.
  if (auto* menu = qobject_cast<const QMenu*>(o->parent()); menu && menu->menuAction() == o) return false;
  return qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QAction*>(o) ||
         qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o) ||
         qobject_cast<const QShortcut*>(o) || qobject_cast<const QComboBox*>(o) ||
         qobject_cast<const QTabBar*>(o) || qobject_cast<const QLineEdit*>(o) ||
         qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
         qobject_cast<const QAbstractItemView*>(o);
}

// The window that holds an object (an action belongs to the widget it was made in).
inline QWidget* holderWindow(QObject* o) {
  while (o && !o->isWidgetType()) o = o->parent();
  return o ? static_cast<QWidget*>(o)->window() : nullptr;
}

// An object as a report names it: by its name, else by the caption the user sees.
inline QString shownName(const QObject* o) {
  if (!o->objectName().isEmpty()) return o->objectName();
  if (auto* menu = qobject_cast<const QMenu*>(o)) return menu->title();
  return ItemCaption(o);
}

// The signals of the window's own buttons, menus, items, boxes and views that reach code outside Qt
// without the guard, as "object class signal: n of m connections unguarded", and those connected more
// than once through the guard, which runs the action as often, as "object class signal: connected n
// times through the guard". Popup menus the window owns are its own; other windows it holds are
// checked on their own.
inline std::vector<std::string> unguardedConnections(QWidget* window) {
  std::vector<std::string> found;
  QList<QObject*> objects = window->findChildren<QObject*>();
  objects.prepend(window);
  for (QObject* o : objects) {
    QWidget* holder = holderWindow(o);
    if (holder != window && !qobject_cast<QMenu*>(holder)) continue;
    if (!userSignalSource(o)) continue;
    const QMetaObject* meta = o->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod signal = meta->method(i);
      // A signal with default arguments has clones that share its connections.
      if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned)) continue;
      if (qobject_cast<QAction*>(o) && signal != QMetaMethod::fromSignal(&QAction::triggered) &&
          signal != QMetaMethod::fromSignal(&QAction::toggled))
        continue;
      const int all = receiversOf(o, signal), guarded = GuardedConnections(o, signal);
      const int unguarded = all - qtOwnReceivers(o, signal) - guarded;
      const std::string name =
          shownName(o).toStdString() + " " + meta->className() + " " + signal.methodSignature().toStdString();
      if (unguarded > 0)
        found.push_back(name + ": " + std::to_string(unguarded) + " of " + std::to_string(all) +
                        " connections unguarded");
      if (guarded > 1)
        found.push_back(name + ": connected " + std::to_string(guarded) + " times through the guard");
    }
  }
  return found;
}

// A left click as the mouse gives it: a press and a release at the middle of the widget or at a
// point in it.
inline void clickAt(QWidget* target, QPoint at) {
  press(target, at);
  release(target, at);
}
inline void click(QWidget* target) {
  clickAt(target, target->rect().center());
}

// Opens a menu of the menu bar by a click on its title and clicks the item in the menu shown.
inline void chooseFromMenuBar(QMenuBar* bar, QMenu* menu, QAction* item) {
  clickAt(bar, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(menu->isVisible()) << "the click on the title opens the menu";
  const QRect at = menu->actionGeometry(item);
  ASSERT_FALSE(at.isEmpty()) << "the item shows in the menu";
  clickAt(menu, at.center());
}

// Clicks an item of the popup menu that the next action shows, modal (QMenu::exec) or not (QMenu::popup,
// when events run after the action), and tells which menu showed.
inline void chooseInNextPopup(const QString& caption, std::function<void(QMenu*)> shown) {
  QTimer::singleShot(0, [caption, shown = std::move(shown)] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    shown(menu);
    for (QAction* a : menu->actions())
      if (a->text() == caption) return clickAt(menu, menu->actionGeometry(a).center());
    menu->close();
  });
}
inline void chooseInNextPopup(const QString& caption, QString& shown) {
  chooseInNextPopup(caption, [&shown](QMenu* menu) { shown = menu->objectName(); });
}

}  // namespace ssq::testing
