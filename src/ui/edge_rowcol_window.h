#pragma once
#include <array>
#include <memory>

#include "ui/analysis_window.h"

class QPushButton;

namespace ssq {

// The frame of an edge-code row/column chart: ten empty grids in a row and the issue lists; its
// button has no action.
class frmBMHanglie : public AnalysisWindow {
  Q_OBJECT
 public:
  explicit frmBMHanglie(QWidget* parent = nullptr);
  ~frmBMHanglie() override;

  static constexpr int kGrids = 10;
  // Design size of each grid, in pixels.
  static constexpr int kGridWidth = 100, kGridHeight = 200;

  QPushButton* Command1;
  // vs1(0) is the window's own grid; vs1(1) to vs1(9) are created on load.
  std::array<GridView*, kGrids> vs1s{};

 private:
  std::array<std::unique_ptr<Grid>, kGrids - 1> extraGrids_;
};

}  // namespace ssq
