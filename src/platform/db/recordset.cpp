#include "platform/db/recordset.h"

#include <cctype>
#include <stdexcept>

namespace ssq {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

int Recordset::fieldIndex(const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (sameName(names_[i], name)) return static_cast<int>(i);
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
