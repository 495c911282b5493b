#pragma once
// The items and the edit text of a combo box or list box that a procedure fills; windows bind to it.
#include <functional>
#include <string>
#include <vector>

namespace ssq {

class ListModel {
 public:
  void clear() {
    items_.clear();
    text_.clear();
    changed();
  }
  void addItem(const std::string& item) {
    items_.push_back(item);
    changed();
  }
  int count() const { return static_cast<int>(items_.size()); }
  // The item at index, or the empty text outside the list.
  std::string item(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : std::string();
  }
  const std::vector<std::string>& items() const { return items_; }
  const std::string& text() const { return text_; }
  void setText(const std::string& text) {
    text_ = text;
    changed();
  }
  // Called after every change, so a bound widget can follow.
  std::function<void()> onChange;

 private:
  void changed() {
    if (onChange) onChange();
  }
  std::vector<std::string> items_;
  std::string text_;
};

}  // namespace ssq
