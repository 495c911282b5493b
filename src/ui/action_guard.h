#pragma once
// Every action a user starts runs inside a guard in its own slot: an exception it throws ends only that
// action and never unwinds through Qt's frames, which are not built for it.
#include <cxxabi.h>

#include <QAction>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ssq {

// What the user is told when an action failed: "window：“item”执行出错！\n原因：reason", the reason
// "未知错误" when there is none, and a line more when unfinished data changes were undone. Names and
// reason are shortened and freed of mnemonic marks and markup.
std::string ActionFailedText(const QString& window, const QString& item, const char* reason, bool rolledBack);

// The caption of the window that holds a widget.
QString WindowCaption(const QWidget* widget);
// The caption of a button or an action; empty for anything else.
QString ItemCaption(const QObject* item);

// After an action failed: rolls back the transaction it left open and shows what failed. Never throws:
// it runs where nothing may leave.
void ActionFailed(const QString& window, const QString& item, const char* reason) noexcept;

// Runs one action of the user in the window the user was in, named by the item pressed (may be empty).
// The action's RunRestore scopes have put its window back while the exception unwound.
// A thread's cancellation is caught by reference to rethrow it, though it carries no object: the
// undefined-behaviour sanitizer must not stop that unwind.
template <class Work>
__attribute__((no_sanitize("undefined"))) void RunAction(const QWidget* window, const QString& item,
                                                         Work&& work) {
  const QString caption = WindowCaption(window);
  try {
    std::forward<Work>(work)();
  } catch (abi::__forced_unwind&) {
    throw;  // a thread being cancelled must unwind
  } catch (const std::exception& e) {
    ActionFailed(caption, item, e.what());
  } catch (...) {
    ActionFailed(caption, item, nullptr);
  }
}

namespace guard_detail {

// Counts a guarded connection of sender's signal for as long as the mark it gives lives, for the tests
// that look for unguarded or doubled ones.
std::shared_ptr<void> MarkGuarded(QObject* sender, const QMetaMethod& signal);

template <class Work, class Obj, class Tuple, std::size_t... I>
constexpr bool takes(std::index_sequence<I...>) {
  if constexpr (std::is_member_function_pointer_v<Work>)
    return std::is_invocable_v<Work&, Obj*, std::tuple_element_t<I, Tuple>...>;
  else
    return std::is_invocable_v<Work&, std::tuple_element_t<I, Tuple>...>;
}

template <class Work, class Obj, class Tuple, std::size_t... I>
void call(Work& work, Obj* obj, Tuple& args, std::index_sequence<I...>) {
  if constexpr (std::is_member_function_pointer_v<Work>)
    std::invoke(work, obj, std::get<I>(args)...);
  else
    std::invoke(work, std::get<I>(args)...);
}

// Calls work with as many of the signal's leading arguments as it takes, as Qt calls a slot.
template <std::size_t N, class Work, class Obj, class Tuple>
void callLeading(Work& work, Obj* obj, Tuple& args) {
  if constexpr (takes<Work, Obj, Tuple>(std::make_index_sequence<N>{}))
    call(work, obj, args, std::make_index_sequence<N>{});
  else {
    static_assert(N > 0, "the action takes none of the leading arguments of its signal");
    if constexpr (N > 0) callLeading<N - 1>(work, obj, args);
  }
}

}  // namespace guard_detail

// The one way a window connects a signal of the user's (a button, a menu item, a key, a grid's mouse,
// a list, a combo box, a tab) to its work: the work runs inside RunAction. The window named is the one
// windowOf returns, by default the window of context; the item is the sender's caption. work is a
// callable or a member function of context; it takes as many leading arguments of the signal as it
// wants.
template <class Sender, class Signal, class Context, class Work>
QMetaObject::Connection ConnectAction(Sender* sender, Signal signal, Context* context, Work work,
                                      std::function<QWidget*()> windowOf = {}) {
  QPointer<QObject> item(sender);
  // The mark goes with the connection: a connection Qt dropped no longer counts as guarded.
  auto slot = [mark = guard_detail::MarkGuarded(sender, QMetaMethod::fromSignal(signal)), item, context,
               work = std::move(work), windowOf = std::move(windowOf)](auto&&... args) mutable {
    const QWidget* window = nullptr;
    if (windowOf)
      window = windowOf();
    else if constexpr (std::is_base_of_v<QWidget, Context>)
      window = context;
    auto all = std::forward_as_tuple(args...);
    RunAction(window, ItemCaption(item.data()),
              [&] { guard_detail::callLeading<sizeof...(args)>(work, context, all); });
  };
  return QObject::connect(sender, signal, context, std::move(slot));
}

// Adds an item to a menu whose work runs as ConnectAction runs it.
template <class Menu, class Context, class Work>
QAction* AddMenuAction(Menu* menu, const QString& caption, Context* context, Work work) {
  QAction* a = menu->addAction(caption);
  ConnectAction(a, &QAction::triggered, context, std::move(work));
  return a;
}

// How many live connections of sender's signal went through ConnectAction.
int GuardedConnections(const QObject* sender, const QMetaMethod& signal);

}  // namespace ssq
