#include "ui/edge_rowcol_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

#include "common/issue_lists.h"
#include "ui/grid_view.h"

namespace ssq {

namespace {
constexpr int kRightMargin = 20;  // 300 twips
}  // namespace

frmBMHanglie::frmBMHanglie(QWidget* parent)
    : AnalysisWindow(QStringLiteral(" 边码行列图"), QStringLiteral("边码行列分析"), parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("分析"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addStretch(1);

  // Only the frames follow the window: the grids keep their design size and place.
  Frame2->layout()->removeWidget(vs1);
  layout()->activate();
  vs1->setGeometry(10, 20, kGridWidth, kGridHeight);
  vs1s[0] = vs1;
  for (int i = 1; i < kGrids; ++i) {
    extraGrids_[static_cast<std::size_t>(i - 1)] = std::make_unique<Grid>();
    auto* g = new GridView(*extraGrids_[static_cast<std::size_t>(i - 1)], Frame2);
    const GridView* before = vs1s[static_cast<std::size_t>(i - 1)];
    const int right = before->x() + before->width();
    // A grid that does not fit beside its predecessor starts a new line below it.
    if (right > Frame2->width() - kRightMargin)
      g->setGeometry(vs1->x(), before->y() + before->height(), kGridWidth, kGridHeight);
    else
      g->setGeometry(right, before->y(), kGridWidth, kGridHeight);
    g->setVisible(true);
    vs1s[static_cast<std::size_t>(i)] = g;
  }
  FillIssueCombos(cboSdateModel, cboEdateModel, true);
}

frmBMHanglie::~frmBMHanglie() {
  // The views go before the grids they show.
  for (int i = 1; i < kGrids; ++i) delete vs1s[static_cast<std::size_t>(i)];
}

}  // namespace ssq
