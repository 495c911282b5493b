// The supplied database: its objects, starting rows, constraints and views, and the built file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/database.h"
#include "platform/db/connection.h"
#include "platform/settings/settings.h"
#include "platform/text/percent.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

using testing::TempDatabase;

// Runs the statement through OpenRecordset and records a non-fatal failure with the error text and
// the statement when the result is not 1. It still returns the recordset, so one bad query does
// not end the test.
Recordset Query(const std::string& sql, const Params& params = {}) {
  Recordset rs;
  std::string err;
  EXPECT_EQ(OpenRecordset(sql, err, rs, params), 1) << err << " in: " << sql;
  return rs;
}

// Gathers the column names in position order, from 0 to fieldCount()-1. The cpInfo tests use them
// to check which column sits at which index.
std::vector<std::string> FieldNames(const Recordset& rs) {
  std::vector<std::string> names;
  for (int i = 0; i < rs.fieldCount(); ++i) names.push_back(rs.fieldName(i));
  return names;
}

// Inserts a draw; cqsx is left Null when empty.
void AddDraw(int kjqh, const std::string& kjhm, int blue, const std::string& cqsx = "") {
  std::string err;
  // The parameters follow the order of the ? placeholders: kjqh, kjhm, a1 to a6, a7 (the blue) and
  // cqsx.
  Params p{kjqh, kjhm};
  // Takes each red from its two digits at offset i*3. For example, "01,05,08,12,20,33" gives 1, 5,
  // 8, 12, 20 and 33 from offsets 0, 3, 6, 9, 12 and 15, so kjhm must be six two-digit reds joined
  // by commas.
  for (int i = 0; i < 6; ++i) p.emplace_back(std::atoi(kjhm.substr(i * 3, 2).c_str()));
  p.emplace_back(blue);
  if (cqsx.empty())
    p.emplace_back(nullptr);
  else
    p.emplace_back(cqsx);
  // qid, kjDate, kjWeek and nnDate are the same literals for every draw. Because this is an ASSERT
  // inside a void helper, a failure returns from AddDraw only, and the calling test goes on.
  ASSERT_EQ(ExecuteSql("insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate,cqsx) "
                       "values(1,?,?,?,?,?,?,?,?,?,'2024-01-02',3,21,?)",
                       err, p),
            1)
      << err;
}

// Only kjqh, xqjc, tze, zs1d and zfj vary, bound in that order to the five placeholders. The other
// bet counts and money values are fixed literals, and jj1d to jj6d are zero.
void AddPrize(int kjqh, double xqjc, double tze, long long zs1d, long long zfj) {
  std::string err;
  ASSERT_EQ(ExecuteSql("Insert into cpjc(kjqh, xqjc, tze, zs1d, zs2d, zs3d, zs4d, zs5d, zs6d, mz1d, mz2d, "
                       "mz3d, mz4d, mz5d, mz6d, jj1d, jj2d, jj3d, jj4d, jj5d, jj6d,zfj) "
                       "values(?,?,?,?,2,3,4,5,6,5000000,100000,3000,200,10,5,0,0,0,0,0,0,?)",
                       err, {kjqh, xqjc, tze, zs1d, zfj}),
            1)
      << err;
}

// Each listed name must match exactly one row of sqlite_master with the expected type. The nocase
// collation lets names stored with other letter case match.
TEST(SuppliedSchema, HoldsEveryObjectButTheHitTable) {
  TempDatabase db;
  struct Object {
    const char* name;
    const char* type;
  };
  // The list holds fourteen tables and four views.
  const Object objects[] = {
      {"cphm", "table"},   {"cpjc", "table"},      {"vqs", "table"},      {"trate", "table"},
      {"xxjl", "table"},   {"tDs", "table"},       {"tSrecord", "table"}, {"gsjs", "table"},
      {"hsort", "table"},  {"hm1107568", "table"}, {"o_sale", "table"},   {"jiangeTongji", "table"},
      {"hezitj", "table"}, {"rtoc", "table"},      {"cphmjc", "view"},    {"cpInfo", "view"},
      {"vcphm", "view"},   {"xxjlmin", "view"},
  };
  for (const auto& o : objects) {
    Recordset rs = Query("select type from sqlite_master where name=? collate nocase", {o.name});
    // The ASSERT stops at the first name that is missing or matched twice, so later names go
    // unchecked after such a failure.
    ASSERT_EQ(rs.recordCount(), 1) << o.name;
    EXPECT_EQ(rs[0].toString(), o.type) << o.name;
  }
  // The program creates the hit table itself, so it must not be there yet.
  EXPECT_FALSE(TableExists("BMHZ"));
}

// The statements the program runs on each table, with sample values: every column they name exists.
TEST(SuppliedSchema, AcceptsTheProgramsStatements) {
  TempDatabase db;
  db.exec("delete from vqs where itype=1");  // as before it was supplied, so the dialog's insert runs
  // Builds "a1,a2,...,a33," with a trailing comma, which the o_sale inserts rely on when they
  // append "q1".
  auto columns = [](const std::string& prefix, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += prefix + std::to_string(i) + ",";
    return s;
  };
  std::string saleValues;
  // Produces "1,2,...,33," with a trailing comma. The hezitj insert drops that comma with substr
  // and adds 17 more values: 2 + 33 + 17 = 52 values for its 52 columns.
  for (int i = 1; i <= 33; ++i) saleValues += std::to_string(i) + ",";
  std::string hitColumns, hitValues;
  // Ten by thirteen loops give 130 columns, Q1B1 to Q10B13. Each is followed by a comma, and
  // pop_back removes the last one before ",qid integer" is appended.
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 13; ++y)
      hitColumns += "Q" + std::to_string(x) + "B" + std::to_string(y) + " integer ,";
  hitColumns.pop_back();
  const std::string statements[] = {
      "Insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
      "values(1,2003001,'10,11,12,13,26,28',10,11,12,13,26,28,11,'2003-02-23',1,23)",
      "update cphm set cqsx='26,11,28,10,13,12' where kjqh=2003001",
      "Insert into cpjc(kjqh, xqjc, tze, zs1d, zs2d, zs3d, zs4d, zs5d, zs6d, mz1d, mz2d, mz3d, mz4d, "
      "mz5d, mz6d, jj1d, jj2d, jj3d, jj4d, jj5d, jj6d,zfj) "
      "values(2003001,0,28000000,0,1,2,3,4,5,0,10,20,30,40,50,0,10,40,90,160,250,550)",
      "Select * from cphmjc where kjqh>=2003001 and kjqh<=2003001 order by kjqh asc",
      "Select * from cpInfo where 开奖期号>=2003001 and 开奖期号<=2003001 and 下期奖池>=0 and "
      "下期奖池<=1 and 一等注数 >=0 and 一等注数<=1",
      "Select  * from vcphm   where  kjqh>=2003001 and kjqh<=2003001  order by kjqh asc",
      "update vqs set  xxqs=20, dmgs=2  where itype=0 ",
      "insert into vqs(xxqs,dmgs,rc,setRate,itype) values(10,0,0,90,1)",
      "Update vqs Set xxqs=5,dmgs=1,rc=2,setRate=90 where itype=1",
      "update  vqs set xxqs=12,dmgs=2,rc=1,setrate=93.75  where itype=1",
      "select xxqs,dmgs,rc,setRate from vqs where itype=1 limit 1",
      "Insert into trate(gs,rate) values('0,7,15',56.67)",
      "Select * from trate order by rate desc limit 3",
      "delete from xxjl where id< (select min(id) from xxjlmin)",
      "insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
      "values('2024-01-02 10:11:12',30,'0,1','0,2','1,2',70,66.67,60)",
      "Select rdate,rqs,r1mz,r2mz,r3mz from xxjl  order by rdate desc",
      "Insert into tDs(dsgs,dsrate,dstype) values('3,17,40',93.75,1)",
      "update  tDs set dsgs='3,17',dsrate=90.5  where dstype=1",
      "Insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) values(2024001,10,1,0,90,'3,17',1)",
      "Select id,txxDate, endDate,tDsGs,tQs,tRcGs,tRate from tSrecord where ttype=1 order by id desc "
      "limit 250",
      "update  gsjs set gstext='a1+1{tembroka}{tembroka}' where gsname='dm'",
      "Select gsText from gsjs where gsName='dm'",
      "Delete from hsort",
      "Insert into hSort(hm,cs) values('07',2)",
      "Select hm,cs from hsort order by cs desc",
      "Insert into hm1107568(kjqh,kjhm,a5,wz,qd,t1,t2,t3,b1,b2,b3,ch,sqc,sqcqd) "
      "values(2003001,'10,11,12,13,26,28',5,300000,5,0,0,0,0,0,0,0,0,0)",
      "Select * from hm1107568 where kjqh<2003002  order by kjqh desc limit 4",
      "Insert into o_sale(kjqh," + columns("a", 1, 33) + "q1,q2,q3,q3b,kjhm,hmpos) values(2024001," +
          saleValues + "2,2,2,'2:2:2','03,08,15,20,27,31','3,8,15,20,27,31,')",
      "Insert into o_sale(kjqh," + columns("a", 1, 33) +
          "q1,q2,q3,q3b,kjhm,hmpos,iscurrent) values(2024002," + saleValues + "0,0,0,'0:0:0','','',1)",
      "delete from o_sale where isCurrent=1",
      "Insert into jiangeTongji(kjqh,kjhm,a12,a13,a14,a15,a16,a23,a24,a25,a26,a34,a35,a36,a45,a46,a56,ch) "
      "values(2003001,'10,11,12,13,26,28',0,1,2,15,17,0,1,14,16,0,13,15,12,14,1,0)",
      "Insert into hezitj(kjqh,kjhm,a12,a13,a14,a15,a16,a23,a24,a25,a26,a34,a35,a36,a45,a46,a56,a123,a124,"
      "a125,a126,a134,a135,a136,a145,a146,a156,a234,a235,a236,a245,a246,a256,a345,a346,a356,a456,a1234,"
      "a1235,a1236,a1245,a1246,a1256,a1345,a1346,a1356,a1456,a2345,a2346,a2356,a2456,a3456) "
      "values(2003001,'10,11,12,13,26,28'," +
          saleValues.substr(0, saleValues.size() - 1) + ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)",
      "insert into rtoc(colvalue) select  a1 from cphm where kjqh<2003002 order by kjqh desc limit 3",
      "select colvalue,count(colvalue) from rtoc group by colvalue order by count(colvalue) desc",
      // The hit table's own creation must find no table in its way.
      "CREATE TABLE BMHZ(kjqh integer PRIMARY KEY ,kjhm char(50)," + hitColumns + ",qid integer)",
  };
  // The statements run in list order on one database, so later ones see earlier rows. For example,
  // the cphm update and the rtoc insert read the draw inserted first. Using EXPECT reports every
  // failing statement, not just the first.
  for (const auto& sql : statements) {
    Recordset rs;
    std::string err;
    EXPECT_EQ(OpenRecordset(sql, err, rs), 1) << err << " in: " << sql;
  }
}

TEST(SuppliedSchema, HoldsTheRequiredRows) {
  TempDatabase db;
  // Banker learning: 30 periods, 3 bankers; kill learning as its settings dialog opens without a row:
  // kill 6 (index 0), 10 periods, no wrong kill, 90 %.
  Recordset vqs = Query(
      "select itype||'|'||xxqs||'|'||dmgs||'|'||ifnull(rc,'')||'|'||ifnull(setRate,'') "
      "from vqs order by itype");
  // The query joins the fields with '|' and wraps rc and setRate in ifnull, because concatenating
  // a Null gives Null for the whole row in SQLite. A Null field therefore shows as empty text.
  std::vector<std::string> rows;
  for (; !vqs.eof(); vqs.moveNext()) rows.push_back(vqs[0].toString());
  // The "0.0" and "90.0" endings come from SQLite's text form of real values. So these strings
  // also check that setRate holds a real.
  EXPECT_EQ(rows, (std::vector<std::string>{"0|30|3|0|0.0", "1|10|0|0|90.0"}));

  Recordset gsjs = Query("select gstext from gsjs where gsname='dm'");
  ASSERT_EQ(gsjs.recordCount(), 1);
  EXPECT_EQ(gsjs[0].toString(), "{tembroka}");  // the empty formula list

  // Prize data start empty; draws without it still show in the views.
  EXPECT_EQ(Query("select count(*) from cpjc")[0].toInt(), 0);
  // These three generated draws get no cpjc rows.
  testing::InsertDraws(testing::GenerateDraws(3));
  // No prize values may appear for the generated draws.
  EXPECT_EQ(Query("select * from cphmjc where xqjc is not null or tze is not null").recordCount(), 0);
  // cpInfo must still list all three draws, so it keeps draws that have no prize row.
  EXPECT_EQ(Query("select * from cpInfo").recordCount(), 3);

  // Every remaining table must start empty.
  for (const char* table :
       {"trate", "xxjl", "tDs", "tSrecord", "hsort", "hm1107568", "o_sale", "jiangeTongji", "hezitj", "rtoc"})
    EXPECT_EQ(Query(std::string("select count(*) from ") + table)[0].toInt(), 0) << table;
}

TEST(SuppliedSchema, RejectsASecondRowForAnIssue) {
  TempDatabase db;
  AddDraw(2024001, "01,02,03,04,05,06", 7);
  std::string err;
  // This reuses issue 2024001 with another qid and other numbers. ExecuteSql returns 0, and
  // SQLite's constraint error text contains "UNIQUE".
  EXPECT_EQ(ExecuteSql("Insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
                       "values(2,2024001,'01,02,03,04,05,07',1,2,3,4,5,7,8,'2024-01-02',3,21)",
                       err),
            0);
  EXPECT_NE(err.find("UNIQUE"), std::string::npos) << err;
  EXPECT_EQ(Query("select count(*) from cphm")[0].toInt(), 1);

  // The database numbers the draws itself.
  AddDraw(2024002, "01,02,03,04,05,07", 8);
  Recordset ids = Query("select id from cphm order by kjqh");
  ASSERT_EQ(ids.recordCount(), 2);
  // No id is given in AddDraw, so this only holds if the database assigns rising ids: the later
  // insert, issue 2024002, gets the larger id.
  EXPECT_LT(ids.rows()[0][0].toInt(), ids.rows()[1][0].toInt());
}

TEST(SuppliedSchema, StampsKillLearningRecordsWithTheLocalTime) {
  TempDatabase db;
  std::string err;
  // txxDate is left out, so the stamp comes from the column's default.
  ASSERT_EQ(ExecuteSql("Insert into tSrecord(endDate,tQs,tDsGs,tRcGs,tRate,tGsStr,tType) "
                       "values(2024001,10,1,0,93.75,'3,17',1)",
                       err),
            1)
      << err;
  std::string stamp = Query("select txxDate from tSrecord")[0].toString();
  // 19 characters is the length of "YYYY-MM-DD HH:MM:SS".
  ASSERT_EQ(stamp.size(), 19u) << stamp;
  std::tm tm{};
  std::istringstream in(stamp);
  in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
  ASSERT_FALSE(in.fail()) << stamp;
  // Setting tm_isdst to -1 lets mktime work out daylight saving itself, so the parsed stamp is
  // read as local time.
  tm.tm_isdst = -1;
  // Allowing 120 seconds covers the time between insert and check. A stamp written in UTC fails
  // this whenever the local zone is more than two minutes from UTC.
  EXPECT_LT(std::abs(std::difftime(std::mktime(&tm), std::time(nullptr))), 120.0) << stamp;
}

TEST(SuppliedSchema, CpInfoShowsPrizeDataInIssueOrder) {
  TempDatabase db;
  // Inserted out of order: the window's query has no order of its own.
  AddDraw(2024003, "03,09,15,21,27,33", 4);
  AddDraw(2024001, "01,02,03,04,05,06", 7);
  AddDraw(2024002, "02,04,06,08,10,12", 16);
  // Traced through the view: 170000000 / 300000000 × 100 = 56.666…, shown as "56.67".
  AddPrize(2024001, 250000000, 300000000, 2, 170000000);
  // Here 1 / 32 × 100 = 3.125, which is shown as "3.12".
  AddPrize(2024003, 90000000, 32, 1, 1);  // no prize row for 2024002

  Recordset rs = Query("Select * from cpInfo where 开奖期号>=2024001 and 开奖期号<=2024003");
  std::vector<std::string> names = FieldNames(rs);
  // At least nine columns are needed before names[8] and rows[i][8] are read.
  ASSERT_GE(names.size(), 9u);
  EXPECT_EQ(names[0], "开奖期号");
  EXPECT_EQ(names[2], "蓝球");
  EXPECT_EQ(names[6], "下期奖池");
  EXPECT_EQ(names[7], "一等注数");
  EXPECT_EQ(names[8], "返奖比例");
  ASSERT_EQ(rs.recordCount(), 3);
  const auto& rows = rs.rows();
  EXPECT_EQ(rows[0][0].toInt(), 2024001);
  EXPECT_EQ(rows[1][0].toInt(), 2024002);
  EXPECT_EQ(rows[2][0].toInt(), 2024003);
  EXPECT_EQ(rows[0][1].toString(), "01,02,03,04,05,06");
  EXPECT_EQ(rows[0][2].toInt(), 7);
  EXPECT_EQ(rows[0][6].toDouble(), 250000000);
  EXPECT_EQ(rows[0][7].toInt(), 2);
  EXPECT_EQ(rows[0][8].toString(), "56.67");
  EXPECT_EQ(rows[2][8].toString(), "3.12");
  // The view itself is in issue order, whatever plan a filter gets.
  Recordset all = Query("Select * from cpInfo");
  ASSERT_EQ(all.recordCount(), 3);
  // This query has no ORDER BY, so issue order here can only come from the view.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all.rows()[i][0].toInt(), 2024001 + i);
  // A draw without prize data shows empty prize fields.
  for (int j = 4; j < rs.fieldCount(); ++j) EXPECT_TRUE(rows[1][j].isNull()) << names[j];

  // The window's filters on the next jackpot and the first-prize bets.
  Recordset filtered = Query(
      "Select * from cpInfo where 开奖期号>=2024001 and 开奖期号<=2024003 and 下期奖池>=100000000 and "
      "下期奖池<=300000000 and 一等注数 >=2 and 一等注数<=2");
  // Only 2024001 passes. Its jackpot of 250000000 lies within 100000000 to 300000000 and its zs1d
  // is 2. The jackpot of 2024003 is 90000000, and the Null jackpot of 2024002 fails every
  // comparison.
  ASSERT_EQ(filtered.recordCount(), 1);
  EXPECT_EQ(filtered[0].toInt(), 2024001);
}

TEST(SuppliedSchema, CpInfoPayoutRatioMatchesThePercentRule) {
  struct Case {
    long long zfj;
    double tze;
    const char* text;
  };
  // Each text is zfj / tze × 100 to two decimals, without trailing zeros. For example, 3 / 32
  // gives 9.375, shown as "9.38", and 1 / 8.5 gives 11.764…, shown as "11.76".
  const Case cases[] = {
      {1, 32, "3.12"},                   // halfway: to the even digit
      {3, 32, "9.38"},                   // halfway: to the even digit
      {1, 800, "0.12"},                  //
      {170000000, 300000000, "56.67"},   //
      {181234567, 362469134, "50"},      // exactly half
      {0, 400000000, "0"},               //
      {2147483647, 2147483647, "100"},   // the largest total prize
      {1999999999, 3999999999.0, "50"},  // sales beyond 32 bits
      {1, 8.5, "11.76"},                 // sales with a fraction
  };
  TempDatabase db;
  // Each case gets its own consecutive issue, so row i of the ordered view belongs to cases[i].
  int issue = 2024001;
  for (const auto& c : cases) {
    AddDraw(issue, "01,02,03,04,05,06", 1);
    AddPrize(issue, 0, c.tze, 0, c.zfj);
    ++issue;
  }
  // The last draw has tze 0, and its ratio must come out Null.
  AddDraw(issue, "01,02,03,04,05,06", 1);
  AddPrize(issue, 0, 0, 0, 0);  // no sales: no ratio

  Recordset rs = Query("Select * from cpInfo");
  // The expected count is nine cases plus the no-sales draw, ten rows.
  ASSERT_EQ(rs.recordCount(), static_cast<int>(std::size(cases)) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(rs.rows()[i][8].toString(), c.text) << c.zfj << "/" << c.tze;
    // PercentText takes whole numbers, so it is only compared when tze has no fraction. The 8.5
    // case is checked against its literal text alone.
    if (c.tze == static_cast<long long>(c.tze)) {
      EXPECT_EQ(rs.rows()[i][8].toString(), PercentText(c.zfj, static_cast<long long>(c.tze)));
    }
  }
  EXPECT_TRUE(rs.rows().back()[8].isNull());
}

TEST(SuppliedSchema, VcphmTakesTheRedsInBallOutOrder) {
  TempDatabase db;
  // a1 to a6 must come from cqsx, the order the balls came out, not from the sorted kjhm.
  AddDraw(2024001, "01,05,08,12,20,33", 9, "05,12,01,33,20,08");
  // A draw with Null cqsx is left out of vcphm, which is why only one row is expected.
  AddDraw(2024002, "02,04,06,08,10,12", 3);  // ball-out order not known yet

  Recordset rs = Query("Select  * from vcphm   where  kjqh>=2024001 and kjqh<=2024002  order by kjqh asc");
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["kjqh"].toInt(), 2024001);
  EXPECT_EQ(rs["kjhm"].toString(), "01,05,08,12,20,33");
  const long long order[] = {5, 12, 1, 33, 20, 8};
  for (int i = 0; i < 6; ++i) {
    const Value& v = rs["a" + std::to_string(i + 1)];
    // The view must hand back integers, so "05" from cqsx arrives as 5 rather than as text.
    EXPECT_TRUE(v.isInteger()) << i;
    EXPECT_EQ(v.toInt(), order[i]) << i;
  }
  EXPECT_EQ(rs["a7"].toInt(), 9);
}

TEST(SuppliedSchema, CphmjcKeepsDrawsWithoutPrizeData) {
  TempDatabase db;
  AddDraw(2024001, "01,02,03,04,05,06", 7);
  AddDraw(2024002, "02,04,06,08,10,12", 8);
  // Prize data is added for the first draw only.
  AddPrize(2024001, 350000000, 400000000, 1, 200000000);

  Recordset rs = Query("Select * from cphmjc where kjqh>=2024001 and kjqh<=2024002 order by kjqh asc");
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs["kjqh"].toInt(), 2024001);
  EXPECT_EQ(rs["kjhm"].toString(), "01,02,03,04,05,06");
  EXPECT_EQ(rs["xqjc"].toDouble(), 350000000);
  EXPECT_EQ(rs["a7"].toInt(), 7);
  // rs["..."] reads the current row, and moveNext steps to the second draw.
  rs.moveNext();
  EXPECT_EQ(rs["kjqh"].toInt(), 2024002);
  EXPECT_EQ(rs["kjhm"].toString(), "02,04,06,08,10,12");
  // The draw without prize data is kept, with a Null jackpot.
  EXPECT_TRUE(rs["xqjc"].isNull());
}

TEST(SuppliedSchema, XxjlminKeepsTheHundredNewestRecords) {
  TempDatabase db;
  const std::string trim = "delete from xxjl where id< (select min(id) from xxjlmin)";
  std::string err;
  // On an empty table, min(id) is Null and "id < Null" matches no row, yet the statement must
  // still succeed.
  ASSERT_EQ(ExecuteSql(trim, err), 1) << err;  // no records: nothing to trim

  {
    // One transaction holds all 130 inserts, which get ids 1 to 130.
    Transaction t(Conn());
    for (int i = 0; i < 130; ++i)
      ASSERT_EQ(ExecuteSql("insert into xxjl(rdate,rqs,r1gs,r2gs,r3gs,r1mz,r2mz,r3mz) "
                           "values('2024-01-02 10:11:12',30,'0','1','2',70,60,50)",
                           err),
                1)
          << err;
    ASSERT_TRUE(t.commit(err)) << err;
  }
  // Records deleted earlier leave gaps in the ids; the newest 100 are still the ones kept.
  ASSERT_EQ(ExecuteSql("delete from xxjl where id in (125, 20)", err), 1) << err;
  Recordset newest = Query("select id from xxjl order by id desc limit 100");
  Recordset kept = Query("select id from xxjlmin order by id desc");
  ASSERT_EQ(kept.recordCount(), 100);
  EXPECT_EQ(kept.rows(), newest.rows());
  EXPECT_EQ(kept.rows().front()[0].toInt(), 130);
  EXPECT_EQ(kept.rows().back()[0].toInt(), 30);

  // The trim removes ids 1 to 29 except 20, which is already gone: 28 rows. Exactly the 100 in
  // xxjlmin remain.
  ASSERT_EQ(ExecuteSql(trim, err), 1) << err;
  EXPECT_EQ(Query("select id from xxjl order by id desc").rows(), newest.rows());
}

}  // namespace
}  // namespace ssq
