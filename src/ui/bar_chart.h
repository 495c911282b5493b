#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QBarSeries;
class QChartView;
class QGraphicsSimpleTextItem;
class QLabel;
class QScrollArea;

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
  // The pane opens on the last bars (the newest periods) rather than on the first.
  bool openAtEnd = false;
};

// A bar chart that stays readable: every bar's value stands above it in dark text on the light plot
// (0 included); the value axis starts half a step below its lowest value, so a bar at it keeps some
// height, and leaves room above the highest bar for its label; the chart is as wide as its category
// labels need (long labels are turned upright), and it scrolls sideways when the pane is narrower.
// The title stands above the scrolling chart, so it shows whatever the chart's width and scroll
// position. A chart may open on its last bars: it then stays at that end while the pane's width
// changes, until the user scrolls away from it.
class BarChartPane : public QWidget {
  Q_OBJECT
 public:
  explicit BarChartPane(QWidget* parent = nullptr);
  QChartView* view() const { return view_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The chart's title; hidden while the title is empty.
  QLabel* titleLabel() const { return title_; }
  // Replaces the chart the pane shows.
  void showChart(const BarChartData& data);
  // The width the chart needs for its labels.
  int neededWidth() const;
  // The value label of each bar, nullptr for a bar without a value.
  const QList<QGraphicsSimpleTextItem*>& valueLabels() const { return labels_; }

 private:
  void placeValueLabels();
  void keepAtEnd();

  QLabel* title_;
  QScrollArea* scroll_;
  QChartView* view_;
  QBarSeries* series_ = nullptr;
  QList<qreal> values_;
  QList<QGraphicsSimpleTextItem*> labels_;
  // A chart that opened on its end shows its end until the user scrolls elsewhere.
  bool openAtEnd_ = false;
  bool atEnd_ = false;
  bool scrolling_ = false;
};

}  // namespace ssq
