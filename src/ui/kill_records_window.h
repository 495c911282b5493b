#pragma once
#include <QWidget>

#include "platform/grid/grid.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ssq {

class GridView;

// The kill-learning records; "还原记录" puts the selected one back into force and replays it in the kill
// recommendation window.
class frmSHAMAxxjl : public QWidget {
  Q_OBJECT
 public:
  explicit frmSHAMAxxjl(QWidget* parent = nullptr);
  // "还原记录".
  void Command1_Click();

  Grid grid;
  QGroupBox* Frame2;
  GridView* vs1;
  QLabel* Label1;
  QPushButton* Command1;
  QPushButton* Command2;
};

}  // namespace ssq
