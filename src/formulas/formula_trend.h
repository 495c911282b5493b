#pragma once
// The trend of one kill formula: its hit count in each of the last N issues up to the end issue.
#include <array>
#include <string>
#include <vector>

#include "platform/grid/list_model.h"

namespace ssq {

// The period list of the chart pane, in order.
void FillTrendPeriods(ListModel& cboZst);
// The period count of a cboZst index: 10, 50, 100, 150, 200, 300, 500; 0 for any other index.
int PeriodsFromIndex(int index);

struct FormulaTrend {
  bool ok = false;                  // false: nothing to draw (a message was shown, or a bad name)
  std::vector<std::string> labels;  // the issues without their first two digits, ascending
  std::vector<int> values;          // the formula's hit count per issue
  std::array<int, 7> tally{};       // issues per hit count 0 to 6
  std::string title;                // 中0=..次，中1=..次，... 中4=..次
};

// The last `periods` issues of the end list up to endText, read through TypedNumbers (the list runs newest
// first; when it is shorter, as many as it holds). name must be one of the 130 formula columns.
FormulaTrend LoadFormulaTrend(const std::string& name, int periods, const ListModel& cboEdate,
                              const std::string& endText);

// The formula name of the third tab's caption "公式" & name & "的走势图"; empty for any other caption.
std::string FormulaOfTrendCaption(const std::string& caption);

}  // namespace ssq
