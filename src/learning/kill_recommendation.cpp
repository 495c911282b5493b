/*
 * Back-tests the current kill set, the dstype 1 row of tds, over a stored issue range and lays the
 * result out in a grid. RunKillBacktest parses the set into formula indexes and reads the range
 * plus the ten draws before it into one ascending list of texts. For each draw it turns the set
 * into "x,y" pairs with FormulaList, then into kill numbers with KillNumbersFrom over the ten
 * draws before that draw, newest first. Each draw is judged by its distinct drawn kills against
 * the allowed errors from the learning settings, and per-column hits give the column rates.
 * FillKillGrid only reads the finished KillBacktest.
 */
#include "learning/kill_recommendation.h"

#include <algorithm>

#include "common/draw_grid.h"
#include "common/issue_lists.h"
#include "common/number_lists.h"
#include "data/database.h"
#include "data/stored_draws.h"
#include "platform/desktop/desktop.h"
#include "platform/text/percent.h"
#include "platform/text/vb.h"

namespace ssq {

namespace {

constexpr const char* kNotEnoughData = "数据不足！";
// Same values as kKillFormulas, kFormulaShifts and kFormulaDrawsBack: 130 formulas, 13 shifts
// each, 10 draws back.
constexpr int kFormulaCount = 130;
constexpr int kShiftsPerDraw = 13;
constexpr int kDrawsBack = 10;

// The formula indexes of a stored set: one to four indexes of 0..129. False for anything else.
bool parseKillSet(const std::string& set, std::vector<int>& formulas) {
  formulas.clear();
  for (const auto& item : Split(set, ",")) {
    long long k = 0;
    if (!ParseInt(item, k) || k < 0 || k >= kFormulaCount) return false;
    formulas.push_back(static_cast<int>(k));
  }
  // The limit of one to four indexes matches kill indexes 0..3.
  return !formulas.empty() && formulas.size() <= 4;
}

// The ten draw texts before position p of an ascending list (newest first), or false when fewer exist.
bool tenBefore(const std::vector<std::string>& draws, std::size_t p, std::vector<std::string>& ten) {
  if (p < kDrawsBack) return false;
  // rbegin() + (size - p) is element p - 1, so ten gets elements p - 1 down to p - 10. For
  // example, with 15 texts and p = 12, ten gets elements 11 down to 2. With p equal to the size it
  // takes the ten newest.
  ten.assign(draws.rbegin() + static_cast<std::ptrdiff_t>(draws.size() - p),
             draws.rbegin() + static_cast<std::ptrdiff_t>(draws.size() - p + kDrawsBack));
  return true;
}

// The groups of six kill columns shaded for a kill-count index: the second, and for 24 also the fourth.
void shadeGroups(Grid& vs1, int r, int killIndex) {
  // Kill columns start at grid column 2, so 8..13 holds the second formula's six numbers and
  // 20..25 the fourth's. killIndex 0 (one formula) shades nothing.
  if (killIndex == 1 || killIndex == 2 || killIndex == 3) vs1.setCellBackColor(r, 8, r, 13, kKillShade);
  if (killIndex == 3) vs1.setCellBackColor(r, 20, r, 25, kKillShade);
}

}  // namespace

std::string FormulaList(const std::string& killSet) {
  std::vector<std::string> pairs;
  for (const auto& item : Split(killSet, ",")) {
    if (Trim(item).empty()) continue;
    // Items are not range-checked here; RunKillBacktest has already passed the set through
    // parseKillSet.
    const int k = SaturateCast<int>(Int(Val(item)));
    pairs.push_back(std::to_string(k / kShiftsPerDraw + 1) + "," + std::to_string(k % kShiftsPerDraw + 1));
  }
  return Join(pairs, "|");
}

std::string KillNumbersFrom(const std::string& formulaList, const std::vector<std::string>& tenDraws) {
  std::vector<std::string> parts;
  for (const auto& pair : Split(formulaList, "|")) {
    auto xy = Split(pair, ",");
    if (xy.size() != 2) continue;
    const int x = SaturateCast<int>(Val(xy[0])), y = SaturateCast<int>(Val(xy[1]));
    // A pair whose x names no draw is skipped without a placeholder.
    if (x < 1 || x > static_cast<int>(tenDraws.size())) continue;
    int unused = 0;
    // Passed an empty draw text, ShiftNumbers is used here only for the shifted numbers it
    // returns; its hit count is not needed.
    parts.push_back(ShiftNumbers("", tenDraws[static_cast<std::size_t>(x - 1)], y, unused, 1));
  }
  return Join(parts, ",");
}

KillBacktest RunKillBacktest(const std::string& startText, const std::string& endText) {
  KillBacktest t;
  Recordset rs;
  if (!QueryOrTip("Select dsgs from tds where dstype=1 limit 1", rs)) return t;
  if (rs.eof()) {
    ShowTip(kNotEnoughData);
    return t;
  }
  std::vector<int> formulas;
  t.killSet = rs[0].toString();
  if (!parseKillSet(t.killSet, formulas)) {
    ShowTip("条件错误！");
    return t;
  }
  t.formulas = static_cast<int>(formulas.size());

  // The range and the ten draws before it, oldest first: the rows are judged on the range, and their
  // kills come from the ten draws before each row.
  int start = 0, end = 0;
  std::vector<StoredDraw> earlier, range;
  // Both texts must parse before anything is read; otherwise range stays empty and the check below
  // shows 无数据.
  if (ParseStoredIssue(startText, start) && ParseStoredIssue(endText, end)) {
    if (!ReadDrawsOrTip({.where = "kjqh<?", .params = {start}, .newestFirst = true, .limit = kDrawsBack},
                        earlier) ||
        !ReadDrawsOrTip({.where = "kjqh>=? and kjqh<=?", .params = {start, end}}, range))
      return t;
  }
  if (start == 0 || end == 0 || range.empty()) {
    ShowTip("无数据！");
    return t;
  }
  std::vector<std::string> draws;
  for (auto d = earlier.rbegin(); d != earlier.rend(); ++d) draws.push_back(d->text);
  // firstRow is the number of earlier draws, at most ten. With fewer than ten, the first range
  // rows get no kill numbers.
  const std::size_t firstRow = draws.size();
  for (const StoredDraw& d : range) draws.push_back(d.text);
  const int n = static_cast<int>(range.size());

  if (!ReadKillLearnSettings(t.settings)) {
    ShowTip("读取参数出错！");
    return t;
  }
  // The kill index follows the stored set's size rather than the settings, so a three-formula set
  // gives killCount() 18 kill columns.
  t.settings.killIndex = t.formulas - 1;
  const int k = t.killCount();
  t.caption = "杀码统计结果,共" + std::to_string(n) + "期数据(当前的学习模式是：" +
              std::to_string(t.settings.periods) + "期内杀" + std::to_string(k) + "码,最多允许错" +
              std::to_string(t.settings.allowedErrors) + "码)";

  const std::string list = FormulaList(t.killSet);
  t.columnHits.assign(static_cast<std::size_t>(k), 0);
  std::vector<std::string> ten;
  for (std::size_t p = firstRow; p < draws.size(); ++p) {
    KillDrawRow row;
    row.issue = range[p - firstRow].issue;
    row.drawText = draws[p];
    // Each row that has fewer than ten texts before it is left unjudged and shows the message
    // once.
    if (tenBefore(draws, p, ten))
      row.kills = Split(KillNumbersFrom(list, ten), ",");
    else
      ShowTip(kNotEnoughData);
    row.drawn.assign(row.kills.size(), false);
    std::vector<std::string> hitNumbers;
    for (std::size_t j = 0; j < row.kills.size(); ++j) {
      // A kill counts as drawn when its text appears anywhere in the draw text.
      if (row.drawText.find(row.kills[j]) == std::string::npos) continue;
      row.drawn[j] = true;
      // columnHits counts every column's own hit, while row.hits counts each distinct number once.
      // Two kill columns both holding a drawn 05 give two column hits but one row hit.
      ++t.columnHits[j];
      if (std::find(hitNumbers.begin(), hitNumbers.end(), row.kills[j]) == hitNumbers.end()) {
        hitNumbers.push_back(row.kills[j]);
        ++row.hits;
      }
    }
    if (row.judged()) {
      ++t.judged;
      // For example, with allowedErrors 1, a row with 0 or 1 distinct drawn kills passes.
      row.pass = row.hits <= t.settings.allowedErrors;
      if (row.pass) ++t.passes;
    }
    t.rows.push_back(std::move(row));
  }

  t.nextLabel = std::to_string(NextIssue(end)) + "期杀号推荐";
  // p equal to draws.size() takes the ten newest texts, which serve the issue after end.
  if (tenBefore(draws, draws.size(), ten))
    t.nextKills = Split(KillNumbersFrom(list, ten), ",");
  else
    ShowTip(kNotEnoughData);

  // A column's rate counts its misses: 20 judged rows with 3 hits gives RateText(17, 20).
  for (int hits : t.columnHits) t.columnRates.push_back(RateText(t.judged - hits, t.judged));
  t.passRate = RateText(t.passes, t.judged);
  t.ok = true;
  return t;
}

// Columns are 0 issue, 1 draw text, 2..k+1 kill numbers, k+2 hit count and k+3 verdict. Rows are 0
// header, 1..n draws, n+1 next issue and n+2 rates.
void FillKillGrid(const KillBacktest& t, Grid& vs1) {
  const int k = t.killCount();
  const int n = static_cast<int>(t.rows.size());
  const int killIndex = t.settings.killIndex;
  Grid::UpdateBatch batch(vs1);
  vs1.clear();
  vs1.setCols(k + 4);
  vs1.setRows(n + 3);
  SetDrawHitHeader(vs1, k);
  vs1.setTextMatrix(0, k + 3, "判定");
  vs1.setColWidth(k + 3, 550);

  auto writeKills = [&](int r, const std::vector<std::string>& kills, const std::vector<bool>* drawn) {
    shadeGroups(vs1, r, killIndex);
    // j < k keeps the kills within the kill columns the header set up.
    for (int j = 0; j < static_cast<int>(kills.size()) && j < k; ++j) {
      vs1.setTextMatrix(r, j + 2, kills[static_cast<std::size_t>(j)]);
      if (drawn && (*drawn)[static_cast<std::size_t>(j)]) vs1.setCellBackColor(r, j + 2, kKillHit);
    }
  };
  for (int i = 0; i < n; ++i) {
    const KillDrawRow& row = t.rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    vs1.setRowHeight(r, 300);
    vs1.setTextMatrix(r, 0, std::to_string(row.issue));
    vs1.setTextMatrix(r, 1, row.drawText);
    writeKills(r, row.kills, &row.drawn);
    // Unjudged rows leave their hit and verdict cells empty.
    if (!row.judged()) continue;
    vs1.setTextMatrix(r, k + 2, std::to_string(row.hits));
    SetVerdictCell(vs1, r, k + 3, row.pass, kKillHit);
  }

  vs1.setRowHeight(n + 1, 400);
  vs1.setTextMatrix(n + 1, 1, t.nextLabel);
  // No drawn flags are passed: the next issue has no draw to color its kills against.
  writeKills(n + 1, t.nextKills, nullptr);

  const int last = n + 2;
  vs1.setRowHeight(last, 300);
  vs1.setTextMatrix(last, 1, "杀对的概率");
  for (int j = 0; j < k; ++j) {
    // columnRates has k entries, because columnHits was sized to killCount().
    vs1.setTextMatrix(last, j + 2, t.columnRates[static_cast<std::size_t>(j)]);
    vs1.setCellFontName(last, j + 2, "Arial Narrow");
    vs1.setCellFontSize(last, j + 2, 8);
  }
  vs1.setTextMatrix(last, k + 3, t.passRate);
}

}  // namespace ssq
