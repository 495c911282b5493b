/*
 * Checks two typed range bounds. At the first failed check it shows one tip or message box and
 * returns false. The labelled check trims the texts and compares their Int values, while the plain
 * check compares whole numbers exactly.
 */
#include "platform/text/number_range.h"

#include "platform/desktop/desktop.h"
#include "platform/text/vb.h"

namespace ssq {

bool CheckRangeWithLabels(const std::string& fromText, const std::string& toText,
                          const std::string& fromLabel, const std::string& toLabel) {
  std::string from = Trim(fromText), to = Trim(toText);
  // This test runs before the numeric one, so text of spaces alone gets the empty-field tip.
  if (from.empty() || to.empty()) {
    ShowTip(fromLabel + "或" + toLabel + "不能为空！");
    return false;
  }
  if (!IsNumeric(from) || !IsNumeric(to)) {
    ShowTip(fromLabel + "或" + toLabel + "必须为数字！");
    return false;
  }
  if (Int(Val(to)) < Int(Val(from))) {
    ShowTip(fromLabel + "不能大于" + toLabel + "！");
    return false;
  }
  return true;
}

bool CheckNumRange(const std::string& startText, const std::string& endText) {
  if (IsNumeric(startText) && IsNumeric(endText)) {
    // Whole numbers compare exactly: doubles cannot tell 20000000000000001 from 20000000000000000.
    long long start = 0, end = 0;
    const bool whole = ExactWhole(startText, start) && ExactWhole(endText, end);
    // When either text is not an exact whole number, the Val doubles decide instead.
    if (whole ? start <= end : Val(startText) <= Val(endText)) return true;
    desktop().messageBox("起始值不能大于结束值！", "提示", MsgIcon::Information, MsgButtons::Ok);
    return false;
  }
  desktop().messageBox("请输入数字！", "提示", MsgIcon::Information, MsgButtons::Ok);
  return false;
}

}  // namespace ssq
