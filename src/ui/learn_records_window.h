#pragma once
#include <QDialog>
#include <vector>

#include "platform/grid/grid.h"

class QPushButton;

namespace ssq {

class GridView;

// The banker-learning records; a chosen record can be restored.
class frmxxjl : public QDialog {
  Q_OBJECT
 public:
  explicit frmxxjl(QWidget* parent = nullptr);
  void Command1_Click();

  Grid grid;
  GridView* vs1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  std::vector<long long> ids_;
};

}  // namespace ssq
