/*
 * Looks up fields of the current row by position or by name; any miss throws std::out_of_range
 * instead of returning a value.
 */
#include "platform/db/recordset.h"

#include <stdexcept>

#include "platform/text/ascii.h"

namespace ssq {

int Recordset::fieldIndex(const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (SameNoCase(names_[i], name)) return static_cast<int>(i);
  return -1;
}

const Value& Recordset::field(int i) const {
  if (eof()) throw std::out_of_range("BOF 或 EOF 中有一个是\"真\"，或者当前记录已被删除");
  return rows_[pos_].at(i);
}

const Value& Recordset::field(const std::string& name) const {
  int i = fieldIndex(name);
  if (i < 0) throw std::out_of_range("在对应所需名称或序数的集合中，未找到项目: " + name);
  return field(i);
}

}  // namespace ssq
