#include "ui/run_guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace ssq {
namespace {

TEST(RunGuard, AWindowClosedDuringARunGoesWhenTheRunEnds) {
  QPointer<QWidget> w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  bool forgotten = false;
  RunGuard guard(w, [&] { forgotten = true; });
  {
    RunGuard::Scope outer(guard);
    {
      RunGuard::Scope inner(guard);
      w->show();
      guard.windowClosing();
      w->close();
      EXPECT_TRUE(guard.closed());
      EXPECT_TRUE(forgotten);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull()) << "alive while a run is still going";
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST(RunGuard, ClosingWithoutARunChangesNothing) {
  QWidget w;
  RunGuard guard(&w);
  guard.windowClosing();
  EXPECT_FALSE(guard.closed());
  EXPECT_FALSE(guard.running());
}

}  // namespace
}  // namespace ssq
