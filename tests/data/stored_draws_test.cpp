/*
 * Tests the draw reader. ReadDraws turns a DrawSelect (source view, where clause with parameters,
 * order, limit, blue and extra columns) into StoredDraw values, or fills a DrawReadError with a
 * fault, an issue and a message. ReadDrawsOrTip makes the same read but shows that message to the
 * user. Draws are generated, stored and given ball-out orders, then spoiled in one row to check
 * which reads refuse them. Other tests cover the round trip of parsing and formatting draw text. A
 * scan of the source files checks that no other code selects draw numbers from the three sources.
 */
#include "data/stored_draws.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/regex.h"
#include "support/bad_draws.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

// Ten draws with ball-out orders; the sixth is the one made bad.
std::vector<testing::Draw> tenDraws() {
  auto draws = testing::GenerateDraws(10, 7);
  testing::InsertDraws(draws);
  for (const auto& d : draws) testing::GiveBallOrder(d.kjqh);
  return draws;
}

TEST(StoredDraws, HandsOutCheckedDrawsInIssueOrderWithTheirExtraColumns) {
  testing::TempDatabase db;
  const auto draws = tenDraws();
  std::vector<StoredDraw> got;
  // The where clause, newest-first order and limit of 3 give draws 4, 3 and 2 in that order. The
  // extra columns come back in the order asked, so extra[0] is kjDate.
  ASSERT_TRUE(ReadDrawsOrTip({.where = "kjqh<=?",
                              .params = {draws[4].kjqh},
                              .newestFirst = true,
                              .limit = 3,
                              .blue = true,
                              .extra = {"kjDate", "cqsx"}},
                             got));
  ASSERT_EQ(got.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& want = draws[4 - i];
    EXPECT_EQ(got[i].issue, want.kjqh);
    EXPECT_EQ(got[i].text, want.kjhm());
    EXPECT_EQ(got[i].reds, want.reds);
    EXPECT_EQ(got[i].blue, want.blue);
    EXPECT_EQ(got[i].extra.at(0).toString(), want.date);
  }
  // The ball-out order view hands out the reds in drawing order, the text as stored.
  ASSERT_TRUE(
      ReadDrawsOrTip({.from = DrawSource::BallOrder, .where = "kjqh=?", .params = {draws[0].kjqh}}, got));
  ASSERT_EQ(got.size(), 1u);
  const auto& r = draws[0].reds;
  // The order read from the view expects the stored sixth red first, followed by the other five
  // reds in their stored order.
  EXPECT_EQ(got[0].reds, (std::array<int, 6>{r[5], r[0], r[1], r[2], r[3], r[4]}));
  EXPECT_EQ(got[0].text, draws[0].kjhm());
}

TEST(StoredDraws, EveryBadDrawIsRefusedWhereItsPartIsUsedAndOnlyThere) {
  struct Use {
    const char* name;
    DrawSelect select;
  };
  const Use uses[] = {
      {"reds", {}},
      {"blue only", {.reds = false, .blue = true}},
      {"reds and blue with prizes", {.from = DrawSource::WithPrizes, .blue = true}},
      {"ball-out order", {.from = DrawSource::BallOrder}},
  };
  // Each bad draw is planted in a fresh database on draws[5] and then read through all four uses.
  for (const auto& bad : testing::BadDraws()) {
    testing::TempDatabase db;
    const auto draws = tenDraws();
    testing::PlantBadDraw(draws[5].kjqh, bad);
    for (const auto& use : uses) {
      SCOPED_TRACE(std::string(bad.name) + " / " + use.name);
      std::vector<StoredDraw> got;
      DrawReadError error;
      const bool ok = ReadDraws(use.select, got, error);
      // An empty expected refusal means this use does not touch the spoiled part, so the read must
      // succeed.
      const std::string want = testing::ExpectedRefusal(use.select, bad, draws[5].kjqh);
      if (want.empty()) {
        EXPECT_TRUE(ok) << error.message();
        continue;
      }
      ASSERT_FALSE(ok);
      // A refused read hands back no draws at all, not the ones read before the bad row.
      EXPECT_TRUE(got.empty());
      EXPECT_EQ(error.issue, draws[5].kjqh);
      EXPECT_EQ(error.message(), want);
      RecordingDesktop d;
      EXPECT_FALSE(ReadDrawsOrTip(use.select, got));
      // The tip variant must show exactly one box, carrying the same text as error.message().
      ASSERT_EQ(d.boxes.size(), 1u);
      EXPECT_EQ(d.boxes[0].text, want);
    }
  }
}

// A draw whose ball-out order has not been fetched yet stops a read of the orders with the request
// to update them; a read that does not need the orders goes on.
TEST(StoredDraws, AMissingBallOutOrderAsksForTheUpdate) {
  // Both an empty string and Null count as a missing ball-out order.
  for (const char* missing : {"''", "null"}) {
    SCOPED_TRACE(missing);
    testing::TempDatabase db;
    const auto draws = tenDraws();
    db.exec(std::string("update cphm set cqsx=") + missing + " where kjqh=" + std::to_string(draws[5].kjqh));
    std::vector<StoredDraw> got;
    DrawReadError error;
    ASSERT_FALSE(ReadDraws({.order = true}, got, error));
    EXPECT_EQ(error.fault, DrawFault::NoOrder);
    EXPECT_EQ(error.issue, draws[5].kjqh);
    EXPECT_EQ(error.message(), "有开奖号码缺少出球顺序，请先更新出球顺序！");
    RecordingDesktop d;
    EXPECT_FALSE(ReadDrawsOrTip({.order = true}, got));
    EXPECT_EQ(d.texts(), std::vector<std::string>{"有开奖号码缺少出球顺序，请先更新出球顺序！"});
    // The default select does not ask for orders, so all ten draws come back despite the gap.
    EXPECT_TRUE(ReadDrawsOrTip({}, got));
    EXPECT_EQ(got.size(), 10u);
  }
}

// Reds 1 and 33 and blues 1 and 16 are the ends of their ranges: read like any other ball.
TEST(StoredDraws, BallsAtTheEndsOfTheirRangesAreRead) {
  testing::TempDatabase db;
  const auto draws = tenDraws();
  const int blues[] = {1, 16};
  for (int i = 0; i < 2; ++i)
    db.exec("update cphm set kjhm='01,02,03,04,05,33',a1=1,a2=2,a3=3,a4=4,a5=5,a6=33,a7=" +
            std::to_string(blues[i]) + " where kjqh=" + std::to_string(draws[i].kjqh));
  std::vector<StoredDraw> got;
  // With no newestFirst, a limit of 2 yields the two oldest draws: draws[0] and draws[1], the two
  // changed above.
  ASSERT_TRUE(ReadDrawsOrTip({.limit = 2, .blue = true}, got));
  ASSERT_EQ(got.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(got[i].reds, (std::array<int, 6>{1, 2, 3, 4, 5, 33}));
    EXPECT_EQ(got[i].blue, blues[i]);
  }
}

TEST(StoredDraws, AFailedQueryGivesTheDatabasesText) {
  testing::TempDatabase db;
  std::vector<StoredDraw> got;
  DrawReadError error;
  // The unknown column makes the query fail, and the fault is Query. The message carries the
  // database's own text, which names the column.
  EXPECT_FALSE(ReadDraws({.where = "nosuchcolumn=1"}, got, error));
  EXPECT_EQ(error.fault, DrawFault::Query);
  EXPECT_NE(error.message().find("nosuchcolumn"), std::string::npos);
}

TEST(StoredDraws, DrawTextRoundTripsOnlySixDistinctTwoDigitReds) {
  // Only six distinct two-digit reds from 01 to 33, joined by single commas, are accepted.
  // "33,01,..." passes, so the order need not be ascending, and DrawText must reproduce it
  // exactly.
  const std::pair<const char*, bool> cases[] = {{"01,02,03,04,05,33", true},  {"33,01,02,03,04,05", true},
                                                {"01,02,03,04,05", false},    {"01,02,03,04,05,34", false},
                                                {"00,02,03,04,05,06", false}, {"01,01,03,04,05,06", false},
                                                {"1,2,3,4,5,6", false},       {"01,02,03,04,05,06,", false},
                                                {"01;02;03;04;05;06", false}, {"01,02,03,04,05,06,07", false},
                                                {"01,02,03,04,05,x6", false}, {"01,02,03, 4,05,06", false},
                                                {"01,02,03", false},          {"", false}};
  for (const auto& [text, ok] : cases) {
    std::array<int, 6> reds{};
    EXPECT_EQ(ParseDrawText(text, reds), ok) << text;
    if (ok) {
      EXPECT_EQ(DrawText(reds), text);
    }
  }
}

// A new computation cannot skip the checks: outside the reader, no code selects a draw's numbers from
// the draws, the ball-out-order view or the draws with prizes.
TEST(StoredDraws, NoOtherCodeSelectsDrawNumbers) {
  // The first branch matches "select <columns> from" one of the three sources, where the column
  // list contains no word "from" and no double quote, which keeps it inside one string literal.
  // The second branch matches any join onto them.
  const std::string pattern =
      R"(select\s+((?:(?!\bfrom\b)[^"])*?)\s+from\s+(?:cphm|vcphm|cphmjc)\b|join\s+(?:cphm|vcphm|cphmjc)\b)";
  std::vector<std::string> readers;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KAVMORA_SOURCE_DIR)) {
    const auto& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    // Files are skipped by name alone, so a stored_draws.cpp in any folder is skipped.
    if (path.filename() == "stored_draws.cpp") continue;
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    for (const RegexMatch& m : RegexMatches(pattern, text)) {
      // The join branch captures no column list, so cols is empty and the match always counts.
      const std::string cols = m.groups.empty() ? std::string() : m.groups[0];
      // A match is flagged for a bare or table-qualified * as a whole column item, or for kjhm, a1
      // to a7, or cqsx. "select count(*) from cphm" passes, because its * follows "(" rather than
      // a comma or the start.
      if (cols.empty() || RegexTest(R"((?:^|,)\s*(?:\w+\.)?\*\s*(?:,|$)|\bkjhm\b|\ba[1-7]\b|\bcqsx\b)", cols))
        readers.push_back(path.filename().string() + ": " + m.value);
    }
  }
  EXPECT_EQ(readers, std::vector<std::string>{});
}

}  // namespace
}  // namespace ssq
