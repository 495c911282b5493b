#pragma once
// A fresh database, a recording desktop and a loopback site that all four update hosts point at.
#include <gtest/gtest.h>

#include <string>

#include "data/database.h"
#include "platform/settings/settings.h"
#include "support/locked_modal_watch.h"
#include "support/lottery_site.h"
#include "support/temp_database.h"

namespace ssq::testing {

class WebUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { site.useForAllHosts(); }

  std::string lastBox() const { return desk.boxes.empty() ? std::string() : desk.boxes.back().text; }

  // The first value of a query, as text ("" for Null or no row).
  std::string value(const std::string& sql) {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err;
    return rs.eof() ? std::string() : rs[0].toString();
  }
  long long count(const std::string& table) { return std::stoll(value("select count(*) from " + table)); }

  // The failure message of an update for a page that cannot be read or is not recognised.
  static std::string failure(const std::string& update, const std::string& cause, const std::string& url) {
    return update + "失败：" + cause + "！\n网址：" + url;
  }
  static std::string unrecognised(const std::string& update, const std::string& url) {
    return failure(update, "网页格式无法识别", url);
  }

  TempDatabase db;         // first: it resets the settings
  LockNotingDesktop desk;  // shownLocked: boxes shown while the database was locked
  LotterySite site;
};

}  // namespace ssq::testing
