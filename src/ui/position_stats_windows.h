#pragma once
#include <functional>

#include "ui/analysis_window.h"
#include "ui/run_guard.h"
#include "ui/window_registry.h"

class QCloseEvent;
class QPushButton;

namespace ssq {

// A window of the repeat-statistics grid: the issue range and "查询", which fills the grid through
// the core procedure of its table.
class RepeatStatsWindow : public AnalysisWindow {
  Q_OBJECT
 public:
  using ShowGrid = bool (*)(Grid&, long long, long long, const std::function<bool()>&);
  // forget takes the window out of its registry when it is closed during a run.
  RepeatStatsWindow(const QString& caption, const QString& resultCaption, ShowGrid show,
                    std::function<void()> forget, QWidget* parent);
  void Command1_Click();

  QPushButton* Command1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ShowGrid show_;
  RunGuard run_;
};

// The gaps between the red numbers of each pair of positions.
class frmJianGe : public RepeatStatsWindow {
  Q_OBJECT
 public:
  explicit frmJianGe(QWidget* parent = nullptr);
};

// The sums of the red numbers of each pair, triple and quadruple of positions.
class frmHeZhi : public RepeatStatsWindow {
  Q_OBJECT
 public:
  explicit frmHeZhi(QWidget* parent = nullptr);
};

}  // namespace ssq
