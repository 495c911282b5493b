#include "stats/sales_update.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "support/sales_pages.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

class SalesUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseSalesSite(site);
    draws = testing::GenerateDraws(210);
    testing::InsertDraws(draws);
    LoadMaxKjqh();
    last = draws.back().kjqh;
    page = testing::SalePage({testing::DrawnAtRanks("当前期：" + testing::Short(last + 1), {}, 4),
                              testing::DrawnAtRanks(testing::Short(last), {3, 8, 15, 20, 27, 31}),
                              testing::DrawnAtRanks(testing::Short(last - 1), {1, 2, 3, 4, 5, 6}, 2)});
  }
  Recordset rows() {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset("select * from o_sale order by kjqh", err, rs), 1) << err;
    return rs;
  }

  testing::TempDatabase db;
  RecordingDesktop desk;
  testing::LotterySite site;
  std::vector<testing::Draw> draws;
  long long last = 0;
  std::string page;
};

TEST_F(SalesUpdate, StoresDrawnIssuesAndTheCurrentOne) {
  site.serve(testing::SaleTarget(210 - 202), page);
  ASSERT_TRUE(UpdateSaleData());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新2期！");
  Recordset rs = rows();
  ASSERT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs["kjqh"].toInt(), last - 1);
  EXPECT_EQ(rs["q3b"].toString(), "6:0:0");
  rs.moveNext();
  EXPECT_EQ(rs["kjqh"].toInt(), last);
  EXPECT_EQ(rs["a1"].toInt(), 1);
  EXPECT_EQ(rs["a33"].toInt(), 33);
  EXPECT_EQ(rs["q1"].toInt(), 2);
  EXPECT_EQ(rs["q2"].toInt(), 2);
  EXPECT_EQ(rs["q3"].toInt(), 2);
  EXPECT_EQ(rs["q3b"].toString(), "2:2:2");
  EXPECT_EQ(rs["hmpos"].toString(), "3,8,15,20,27,31,");
  EXPECT_EQ(rs["kjhm"].toString(), "03,08,15,20,27,31");
  EXPECT_TRUE(rs["iscurrent"].isNull());
  rs.moveNext();
  EXPECT_EQ(rs["kjqh"].toInt(), last + 1) << "当前期： is no part of the issue";
  EXPECT_EQ(rs["a1"].toInt(), 5);
  EXPECT_EQ(rs["kjhm"].toString(), "");
  EXPECT_EQ(rs["hmpos"].toString(), "");
  EXPECT_EQ(rs["q3b"].toString(), "0:0:0");
  EXPECT_EQ(rs["iscurrent"].toInt(), 1);

  // Right after: only the current row is replaced; the request asks for fewer issues.
  site.serve(testing::SaleTarget(210 - 202 - 2), page);
  ASSERT_TRUE(UpdateSaleData());
  EXPECT_EQ(desk.texts().back(), "更新完成,共更新0期！");
  EXPECT_EQ(rows().recordCount(), 3);
  EXPECT_EQ(site.requests().back(), testing::SaleTarget(6));
}

TEST_F(SalesUpdate, SpacedCurrentMarkAndIssueClassTr1) {
  auto current = testing::DrawnAtRanks("当 前 期：" + testing::Short(last + 1), {});
  current.issueClass = "tr1";
  site.serve(testing::SaleTarget(8), testing::SalePage({current}));
  ASSERT_TRUE(UpdateSaleData());
  Recordset rs = rows();
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["kjqh"].toInt(), last + 1);
  EXPECT_EQ(rs["iscurrent"].toInt(), 1);
}

TEST_F(SalesUpdate, FailuresLeaveTheTableAsItWas) {
  site.serve(testing::SaleTarget(8), page);
  ASSERT_TRUE(UpdateSaleData());
  desk.clear();
  const std::string target = testing::SaleTarget(6);

  // a number the page garbles
  auto bad = testing::DrawnAtRanks(testing::Short(last + 1), {});
  bad.ranking[5] = 5;  // 5 twice, 6 missing
  site.serve(target, testing::SalePage({bad}));
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_EQ(desk.texts().back(), "销售数据格式错误：" + std::to_string(last + 1));

  // a page without the issue table
  site.serve(target, "<html>维护中</html>");
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_NE(desk.texts().back().find("错误!开始标记位置为:"), std::string::npos);

  // no page at all
  site.remove(target);
  EXPECT_FALSE(UpdateSaleData());
  EXPECT_EQ(desk.texts().back(), "获取销售数据失败！");

  Recordset rs = rows();
  EXPECT_EQ(rs.recordCount(), 3) << "the current row is still there";
  for (const auto& t : desk.texts()) EXPECT_EQ(t.find("更新完成"), std::string::npos) << t;
}

TEST(SalePage, RowsWithoutIssueOrWithShortRankingAreNotWellFormed) {
  std::vector<SaleRow> rows;
  EXPECT_FALSE(ParseSalePage("", rows));
  auto row = testing::DrawnAtRanks("04001", {1});
  row.ranking.pop_back();
  auto noIssue = testing::DrawnAtRanks("", {});
  noIssue.issueClass = "x";
  ASSERT_TRUE(ParseSalePage(testing::SalePage({row, noIssue}), rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kjqh, 2004001);
  EXPECT_EQ(rows[0].numbers.size(), 32u);
  EXPECT_FALSE(rows[0].wellFormed());
  EXPECT_EQ(rows[1].kjqh, 0);
  EXPECT_FALSE(rows[1].wellFormed());

  // Issue cells that are not five digits give no issue (a sign must not shorten it to "20").
  for (const char* issue : {"+4001", "-4001", "4001", "040011", "04 01"}) {
    ASSERT_TRUE(ParseSalePage(testing::SalePage({testing::DrawnAtRanks(issue, {})}), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kjqh, 0) << issue;
  }
}

}  // namespace
}  // namespace ssq
