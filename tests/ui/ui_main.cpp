#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "support/guard_checks.h"
#include "support/locked_modal_watch.h"
#include "support/process_locale.h"
#include "support/temp_folder.h"
#include "ui/safe_application.h"

namespace {

// Each window our code shows, whichever test shows it, connects the user's signals only through the
// guard.
class GuardWatch : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && QByteArray(w->metaObject()->className()).startsWith("ssq::"))
        for (const std::string& c : ssq::testing::unguardedConnections(w))
          unguarded.push_back(std::string(w->metaObject()->className()) + ": " + c);
    }
    return false;
  }
  std::vector<std::string> unguarded;
};

// A test fails when an exception crossed Qt's frames to the application's last resort, or when a
// window it showed connected a signal of the user's without the guard. Tests of the last resort
// itself reset its count.
class GuardListener : public ::testing::EmptyTestEventListener {
 public:
  explicit GuardListener(GuardWatch& watch) : watch_(watch) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    ssq::SafeApplication::resetCaught();
    watch_.unguarded.clear();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    EXPECT_EQ(ssq::SafeApplication::caught(), 0)
        << "an exception crossed Qt's frames: an action ran without its guard";
    EXPECT_EQ(watch_.unguarded, std::vector<std::string>{}) << "signals connected without the guard";
  }

 private:
  GuardWatch& watch_;
};

}  // namespace

int main(int argc, char** argv) {
  // Qt takes the locale from the environment itself and goes on in "C" when it is not installed.
  if (!ssq::testing::TakeLocaleFromEnvironment()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a runtime folder Qt makes one in the shared temporary folder and leaves it there. The
  // processes of death tests inherit this one.
  std::optional<ssq::testing::TempFolder> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", runtime.emplace("kavmora-runtime").path().c_str());
  ssq::SafeApplication app(argc, argv);  // as the program runs its events
  ::testing::InitGoogleTest(&argc, argv);
  ssq::testing::FailModalsWhileLocked();  // the Qt desktop's boxes and dialogs as well
  GuardWatch watch;
  app.installEventFilter(&watch);
  ::testing::UnitTest::GetInstance()->listeners().Append(new GuardListener(watch));
  return RUN_ALL_TESTS();
}
