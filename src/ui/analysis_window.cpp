#include "ui/analysis_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/issue_lists.h"
#include "ui/combo_binding.h"
#include "ui/grid_view.h"

namespace ssq {

namespace {
// Margins in pixels (15 twips each): the frames are 300 twips narrower than the window and share its
// height less 300 twips; the grid sits 20 twips inside its frame, 310 twips narrower, 350 twips lower.
constexpr int kOuterSide = 10, kOuterTop = 5, kOuterBottom = 10, kFrameGap = 5;
constexpr int kGridLeft = 1, kGridRight = 20, kGridTop = 4, kGridBottom = 4;
}  // namespace

AnalysisWindow::AnalysisWindow(const QString& caption, const QString& resultCaption, QWidget* parent)
    : QWidget(parent) {
  setWindowTitle(caption);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kOuterSide, kOuterTop, kOuterSide, kOuterBottom);
  outer->setSpacing(kFrameGap);

  Frame1 = new QGroupBox(this);
  conditions_ = new QHBoxLayout(Frame1);
  cboSdate = AddBoundCombo(conditions_, Frame1, QStringLiteral("开始期号:"), cboSdateModel, false);
  cboEdate = AddBoundCombo(conditions_, Frame1, QStringLiteral("结束期号:"), cboEdateModel, false);
  outer->addWidget(Frame1);

  Frame2 = new QGroupBox(resultCaption, this);
  auto* inner = new QVBoxLayout(Frame2);
  inner->setContentsMargins(kGridLeft, kGridTop, kGridRight, kGridBottom);
  vs1 = new GridView(grid, Frame2);
  inner->addWidget(vs1);
  outer->addWidget(Frame2, 1);
  resize(900, 600);
}

void AnalysisWindow::loadCommon(bool useFifty) {
  grid.setRows(0);
  FillIssueCombos(cboSdateModel, cboEdateModel, useFifty);
}

}  // namespace ssq
