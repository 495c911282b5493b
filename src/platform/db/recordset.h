#pragma once
// All rows of one query, held in memory, walked forward.
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace ssq {

class Recordset {
 public:
  Recordset() = default;
  Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows)
      : names_(std::move(names)), rows_(std::move(rows)) {}

  int recordCount() const { return static_cast<int>(rows_.size()); }
  int fieldCount() const { return static_cast<int>(names_.size()); }
  const std::string& fieldName(int i) const { return names_.at(i); }
  bool eof() const { return pos_ >= rows_.size(); }
  void moveNext() {
    if (pos_ < rows_.size()) ++pos_;
  }
  void moveFirst() { pos_ = 0; }

  // Fields of the current row, by index or by name (names compare without case).
  // Reading past the end throws std::out_of_range.
  const Value& field(int i) const;
  const Value& field(const std::string& name) const;
  const Value& operator[](int i) const { return field(i); }
  const Value& operator[](const std::string& name) const { return field(name); }
  int fieldIndex(const std::string& name) const;  // -1 when absent

  const std::vector<std::vector<Value>>& rows() const { return rows_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::vector<Value>> rows_;
  std::size_t pos_ = 0;
};

}  // namespace ssq
