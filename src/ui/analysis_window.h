#pragma once
#include <QWidget>

#include "platform/grid/grid.h"
#include "platform/grid/list_model.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;

namespace ssq {

class GridView;

// The frame of the chart and statistics windows: conditions above (Frame1), the result grid below
// (Frame2 with vs1), both following the window's size with fixed margins.
class AnalysisWindow : public QWidget {
  Q_OBJECT
 public:
  AnalysisWindow(const QString& caption, const QString& resultCaption, QWidget* parent = nullptr);

  Grid grid;
  ListModel cboSdateModel;
  ListModel cboEdateModel;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QComboBox* cboSdate = nullptr;
  QComboBox* cboEdate = nullptr;
  GridView* vs1 = nullptr;

 protected:
  // The row of Frame1 that holds the issue lists; windows add their own controls after them.
  QHBoxLayout* conditions() const { return conditions_; }
  // The common load steps: the grid emptied, both issue lists filled.
  void loadCommon(bool useFifty);

 private:
  QHBoxLayout* conditions_;
};

}  // namespace ssq
