#include "ui/rank_chart_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/desktop/desktop.h"
#include "ui/cold_hot_window.h"
#include "ui/window_registry.h"

namespace ssq {

frmLrHMfx::frmLrHMfx(QWidget* parent) : QWidget(parent) {
  if (frmLengRe* source = findWindow<frmLengRe>()) BuildRankChart(source->grid, chart);
  setWindowTitle(
      QString::fromStdString(chart.caption.empty() ? std::string(kRankChartCaption) : chart.caption));

  auto* qchart = new QChart;
  auto* set = new QBarSet(QStringLiteral("1"));
  QStringList categories;
  for (const auto& bar : chart.bars) {
    *set << bar.value;
    // The axis wants distinct labels; repeated marks differ by invisible zero-width spaces.
    QString label = QString::fromStdString(bar.label);
    while (categories.contains(label)) label += QChar(0x200B);
    categories << label;
  }
  auto* series = new QBarSeries;
  series->append(set);
  series->setLabelsVisible(true);
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  qchart->addSeries(series);
  auto* axisX = new QBarCategoryAxis;
  axisX->append(categories);
  qchart->addAxis(axisX, Qt::AlignBottom);
  series->attachAxis(axisX);
  auto* axisY = new QValueAxis;
  axisY->setRange(1, 33);
  axisY->setTickCount(33);  // one division per rank
  axisY->setLabelFormat("%d");
  qchart->addAxis(axisY, Qt::AlignLeft);
  series->attachAxis(axisY);
  qchart->legend()->hide();

  HMchart = new QChartView(qchart, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 9, 16);  // the chart keeps 150 by 250 twips of the window free
  layout->addWidget(HMchart);
  resize(900, 600);
}

void OpenRankChart(Grid& lengre) {
  if (!findWindow<frmLrHMfx>()) {
    RankChart check;
    if (!BuildRankChart(lengre, check)) {
      ShowTip("请先完成分期冷热统计，再在号码上右击！");
      return;
    }
  }
  openWindow<frmLrHMfx>();
}

}  // namespace ssq
