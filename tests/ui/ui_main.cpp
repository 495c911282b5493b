#include <gtest/gtest.h>

#include "ui/safe_application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ssq::SafeApplication app(argc, argv);  // as the program runs its events
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
