// The test binaries run in the locale the environment names, as the program does; a locale that is not
// installed fails the run rather than leaving it in "C". A box shown while the database is locked fails
// the test that shows it.
#include <gtest/gtest.h>

#include "support/locked_modal_watch.h"
#include "support/process_locale.h"

int main(int argc, char** argv) {
  if (!ssq::testing::TakeLocaleFromEnvironment()) return 2;
  ::testing::InitGoogleTest(&argc, argv);
  ssq::testing::FailModalsWhileLocked();
  return RUN_ALL_TESTS();
}
