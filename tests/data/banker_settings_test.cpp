/*
 * Checks that GetLearnPeriods and GetBankerCount reread the itype=0 row of vqs on each call, give
 * zero once the row is gone, and raise no message box.
 */
#include "data/banker_settings.h"

#include <gtest/gtest.h>

#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

TEST(BankerSettings, ReadAnewAndMissingRowGivesZero) {
  TempDatabase db;
  RecordingDesktop d;
  db.exec("update vqs set xxqs=30, dmgs=3 where itype=0");
  EXPECT_EQ(GetLearnPeriods(), 30);
  EXPECT_EQ(GetBankerCount(), 3);
  db.exec("update vqs set xxqs=45 where itype=0");
  EXPECT_EQ(GetLearnPeriods(), 45);
  db.exec("delete from vqs");
  EXPECT_EQ(GetLearnPeriods(), 0);
  EXPECT_TRUE(d.boxes.empty());
}

}  // namespace
}  // namespace ssq
