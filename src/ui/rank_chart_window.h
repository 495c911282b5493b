#pragma once
#include <QWidget>

#include "platform/grid/grid.h"
#include "stats/rank_chart.h"

class QChartView;

namespace ssq {

class BarChartPane;

// The rank of one number in every row of the cold/hot grid, as bars.
class frmLrHMfx : public QWidget {
  Q_OBJECT
 public:
  // Builds the chart from the open cold/hot window's grid (an empty chart without one).
  explicit frmLrHMfx(QWidget* parent = nullptr);

  RankChart chart;
  BarChartPane* chartPane;
  QChartView* HMchart;
};

// The popup item "该号排名分析" on the cold/hot grid: brings an open chart forward, or builds one for
// the number under the mouse; a grid without a complete run gives a message instead.
void OpenRankChart(Grid& lengre);

}  // namespace ssq
