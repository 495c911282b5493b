#pragma once
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class QBarSeries;
class QChartView;
class QGraphicsSimpleTextItem;

namespace ssq {

// One row of bars as the windows chart them.
struct BarChartData {
  QString setLabel;  // the series' name
  QStringList categories;
  QList<qreal> values;
  QString title;
  // The values the value axis must show, and the step between its labels (the first label is low).
  // A value below low means the bar has none: no bar and no label.
  qreal low = 0, high = 1, tickInterval = 1;
};

// A bar chart that stays readable: every bar's value stands above it in dark text on the light plot
// (0 included); the value axis starts half a step below its lowest value, so a bar at it keeps some
// height, and leaves room above the highest bar for its label; the chart is as wide as its category
// labels need (long labels are turned upright), and the pane scrolls when the window is narrower.
class BarChartPane : public QScrollArea {
  Q_OBJECT
 public:
  explicit BarChartPane(QWidget* parent = nullptr);
  QChartView* view() const { return view_; }
  // Replaces the chart the pane shows.
  void showChart(const BarChartData& data);
  // The width the chart needs for its labels.
  int neededWidth() const;
  // The value label of each bar, nullptr for a bar without a value.
  const QList<QGraphicsSimpleTextItem*>& valueLabels() const { return labels_; }

 private:
  void placeValueLabels();

  QChartView* view_;
  QBarSeries* series_ = nullptr;
  QList<qreal> values_;
  QList<QGraphicsSimpleTextItem*> labels_;
};

}  // namespace ssq
