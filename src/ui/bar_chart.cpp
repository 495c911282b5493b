#include "ui/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/action_guard.h"

namespace ssq {

namespace {

// Pixels a category needs beside its widest label: the axis pads each label by 4 on both sides, and
// neighbouring labels keep a little space between them.
constexpr int kLabelGap = 12;
constexpr int kChartFrame = 90;  // the value axis with its labels, and the chart's margins
constexpr int kLabelLift = 2;    // between a bar's top and its value label
const QColor kLabelColor(0x20, 0x20, 0x20);

int widestText(const QFont& font, const QStringList& texts) {
  const QFontMetrics m(font);
  int w = 0;
  for (const QString& t : texts) w = std::max(w, m.horizontalAdvance(t));
  return w;
}

}  // namespace

BarChartPane::BarChartPane(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), scroll_(new QScrollArea(this)), view_(new QChartView) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  title_->setContentsMargins(0, 6, 0, 2);
  title_->hide();
  layout->addWidget(title_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);
  QScrollBar* bar = scroll_->horizontalScrollBar();
  ConnectAction(bar, &QScrollBar::rangeChanged, this, [this] { keepAtEnd(); });
  ConnectAction(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
    if (openAtEnd_ && !scrolling_) atEnd_ = value == bar->maximum();
  });
}

void BarChartPane::keepAtEnd() {
  if (!openAtEnd_ || !atEnd_) return;
  QScrollBar* bar = scroll_->horizontalScrollBar();
  scrolling_ = true;
  bar->setValue(bar->maximum());
  scrolling_ = false;
}

void BarChartPane::showChart(const BarChartData& data) {
  auto* set = new QBarSet(data.setLabel);
  set->append(data.values);
  series_ = new QBarSeries;
  series_->append(set);

  auto* chart = new QChart;
  chart->addSeries(series_);
  chart->legend()->hide();
  // The title in the chart's own title font, above the scrolling part.
  title_->setFont(chart->titleFont());
  title_->setText(data.title);
  title_->setVisible(!data.title.isEmpty());
  auto* x = new QBarCategoryAxis;
  x->append(data.categories);
  chart->addAxis(x, Qt::AlignBottom);
  series_->attachAxis(x);
  auto* y = new QValueAxis;
  const qreal span = std::max<qreal>(data.high - data.low, 1);
  y->setRange(data.low - 0.5 * data.tickInterval, data.high + std::max<qreal>(0.9, span * 0.06));
  y->setTickType(QValueAxis::TicksDynamic);
  y->setTickAnchor(data.low);
  y->setTickInterval(data.tickInterval);
  y->setLabelFormat("%d");
  chart->addAxis(y, Qt::AlignLeft);
  series_->attachAxis(y);

  // Values are drawn by the pane, so that a bar of 0 shows its label too.
  values_ = data.values;
  labels_.clear();
  QStringList valueTexts;
  for (qreal v : values_) {
    QGraphicsSimpleTextItem* label = nullptr;
    if (v >= data.low) {
      label = new QGraphicsSimpleTextItem(QString::number(v), chart);
      label->setFont(x->labelsFont());
      label->setBrush(kLabelColor);
      label->setZValue(10);
      valueTexts << label->text();
    }
    labels_ << label;
  }
  ConnectAction(chart, &QChart::plotAreaChanged, this, [this] { placeValueLabels(); });

  // Each bar as wide as the widest of its labels; long category labels stand upright.
  const int valueWidth = widestText(x->labelsFont(), valueTexts);
  const int categoryWidth = widestText(x->labelsFont(), data.categories);
  const int lineHeight = QFontMetrics(x->labelsFont()).height();
  int perBar = std::max(valueWidth, categoryWidth);
  if (categoryWidth > 2 * lineHeight) {
    x->setLabelsAngle(-90);
    perBar = std::max(valueWidth, lineHeight + 4);
  }
  // The axis divides its width among one more slot than there are bars.
  view_->setMinimumWidth(static_cast<int>(data.categories.size() + 1) * (perBar + kLabelGap) + kChartFrame);

  QChart* old = view_->chart();
  view_->setChart(chart);
  delete old;
  placeValueLabels();
  openAtEnd_ = atEnd_ = data.openAtEnd;
  keepAtEnd();
}

void BarChartPane::placeValueLabels() {
  QChart* chart = view_->chart();
  for (int i = 0; i < labels_.size(); ++i) {
    QGraphicsSimpleTextItem* label = labels_[i];
    if (!label) continue;
    const QPointF top = chart->mapToPosition(QPointF(i, std::max<qreal>(values_[i], 0)), series_);
    const QRectF r = label->boundingRect();
    label->setPos(top.x() - r.width() / 2, top.y() - r.height() - kLabelLift);
  }
}

int BarChartPane::neededWidth() const {
  return view_->minimumWidth();
}

}  // namespace ssq
