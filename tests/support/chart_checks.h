#pragma once
// Checks of what a bar chart window shows (ui_tests only).
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <cmath>
#include <string>
#include <vector>

namespace ssq::testing {

// A text the chart's scene shows.
struct ShownText {
  QString text;
  QRectF rect;  // in scene coordinates
  QColor color;
};

inline std::vector<ShownText> shownTexts(QChartView* view) {
  std::vector<ShownText> shown;
  for (QGraphicsItem* item : view->scene()->items()) {
    if (!item->isVisible() || item->opacity() == 0) continue;
    if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
      shown.push_back({t->text(), t->sceneBoundingRect(), t->brush().color()});
    else if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
      shown.push_back({t->toPlainText(), t->sceneBoundingRect(), t->defaultTextColor()});
  }
  return shown;
}

// WCAG contrast ratio of two colours (1 to 21).
inline double contrast(const QColor& a, const QColor& b) {
  auto lum = [](const QColor& c) {
    auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
  };
  double l1 = lum(a), l2 = lum(b);
  if (l1 < l2) std::swap(l1, l2);
  return (l1 + 0.05) / (l2 + 0.05);
}

// The colours of the plot's background (every stop of a gradient).
inline std::vector<QColor> plotColors(QChart* chart) {
  const QBrush brush =
      chart->isPlotAreaBackgroundVisible() ? chart->plotAreaBackgroundBrush() : chart->backgroundBrush();
  if (!brush.gradient()) return {brush.color()};
  std::vector<QColor> colors;
  for (const auto& stop : brush.gradient()->stops()) colors.push_back(stop.second);
  return colors;
}

// The chart as its window shows it: no axis label elided; every bar with a value at least low shows
// that value above it, readable on the plot; a bar at the lowest value still has some height.
inline void expectReadableBarChart(QChartView* view, qreal low) {
  QApplication::processEvents();
  QChart* chart = view->chart();
  for (QAbstractAxis* axis : chart->axes()) EXPECT_FALSE(axis->labelsTruncated()) << "an elided axis label";
  const std::vector<ShownText> shown = shownTexts(view);
  for (const ShownText& t : shown)
    EXPECT_FALSE(t.text.contains("...") || t.text.contains(QChar(0x2026))) << t.text.toStdString();

  auto* series = qobject_cast<QBarSeries*>(chart->series().at(0));
  ASSERT_NE(series, nullptr);
  QBarSet* set = series->barSets().at(0);
  auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
  ASSERT_NE(y, nullptr);
  const std::vector<QColor> plot = plotColors(chart);
  const qreal slot = chart->plotArea().width() / set->count();
  qreal lowest = 1e9;
  for (int i = 0; i < set->count(); ++i) {
    const qreal v = set->at(i);
    if (v < low) continue;
    lowest = std::min(lowest, v);
    const QPointF top = chart->mapToPosition(QPointF(i, std::max(v, y->min())), series);
    bool found = false;
    for (const ShownText& t : shown)
      if (t.text == QString::number(v) && std::abs(t.rect.center().x() - top.x()) < slot / 2 &&
          t.rect.bottom() <= top.y() + 1 && t.rect.top() >= 0) {
        found = true;
        for (const QColor& c : plot) EXPECT_GE(contrast(t.color, c), 4.5) << "value label of bar " << i;
      }
    EXPECT_TRUE(found) << "no value label above bar " << i << " (" << v << ")";
  }
  if (lowest < 1e9) {
    EXPECT_LT(y->min(), lowest) << "a bar at the lowest value has no height";
  }
}

}  // namespace ssq::testing
