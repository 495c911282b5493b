#include "ui/rank_chart_window.h"

#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop/desktop.h"
#include "ui/bar_chart.h"
#include "ui/cold_hot_window.h"
#include "ui/window_registry.h"

namespace ssq {

frmLrHMfx::frmLrHMfx(QWidget* parent) : QWidget(parent) {
  if (frmLengRe* source = findWindow<frmLengRe>()) BuildRankChart(source->grid, chart);
  setWindowTitle(
      QString::fromStdString(chart.caption.empty() ? std::string(kRankChartCaption) : chart.caption));

  BarChartData data;
  data.setLabel = QStringLiteral("1");
  for (const auto& bar : chart.bars) {
    data.values << bar.value;
    // The axis wants distinct labels; repeated marks differ by invisible zero-width spaces.
    QString label = QString::fromStdString(bar.label);
    while (data.categories.contains(label)) label += QChar(0x200B);
    data.categories << label;
  }
  data.low = 1;
  data.high = 33;
  data.tickInterval = 2;
  chartPane = new BarChartPane(this);
  chartPane->showChart(data);
  HMchart = chartPane->view();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 9, 16);  // the chart keeps 150 by 250 twips of the window free
  layout->addWidget(chartPane);
  // Wide enough for every bar where the screen allows; the chart scrolls beyond.
  const int fit = chartPane->neededWidth() + 10;
  resize(std::max(900, std::min(fit, screen()->availableGeometry().width())), 600);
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
