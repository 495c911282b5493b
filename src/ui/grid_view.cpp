#include "ui/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <cmath>

#include "ui/grid_font.h"
#include "ui/grid_model_adapter.h"

namespace ssq {

namespace {

enum Pane { kTop = 0, kLeft = 1, kCorner = 2 };

int px(int twips) {
  return std::max(1, twips / kTwipsPerPixel);
}

// Column widths follow the width of the grid's font.
int widthPx(int twips, double pixelsPerTwip) {
  return std::max(1, static_cast<int>(std::lround(twips * pixelsPerTwip)));
}

void plainView(QTableView* v) {
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->verticalHeader()->setMinimumSectionSize(1);
  v->horizontalHeader()->setMinimumSectionSize(1);
  v->setWordWrap(false);
  v->setTextElideMode(Qt::ElideNone);
  v->setStyleSheet("QTableView::item { padding: 0px; }");
  v->setSelectionMode(QAbstractItemView::ContiguousSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

GridView::GridView(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  adapter_ = new GridModelAdapter(grid, this);
  setModel(adapter_);
  plainView(this);
  setMouseTracking(true);
  viewport()->installEventFilter(this);
  for (auto& f : frozen_) {
    f = new QTableView(this);
    f->setModel(adapter_);
    f->setSelectionModel(selectionModel());
    plainView(f);
    f->setFocusPolicy(Qt::NoFocus);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setFrameShape(QFrame::NoFrame);
    f->setMouseTracking(true);
    f->viewport()->installEventFilter(this);
    f->hide();
  }
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozen_[kTop]->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_[kLeft]->verticalScrollBar(),
          &QScrollBar::setValue);
  // A window's grid is its member and dies before its child views, so the view never reaches the
  // grid once it is gone, and the grid reaches the view only while it lives.
  QPointer<GridView> self(this);
  grid_.onChange = [self](unsigned changes) {
    if (self) self->gridChanged(changes);
  };
  applyLayout();
}

GridView::~GridView() = default;

void GridView::gridChanged(unsigned changes) {
  if (changes & Grid::LayoutChanged) {
    adapter_->reset();
    applyLayout();
  } else if (changes & (Grid::TextChanged | Grid::FormatChanged)) {
    adapter_->refreshCells();
    // A new grid-wide font may widen the columns.
    if ((changes & Grid::MergeTextChanged) ||
        ((changes & Grid::FormatChanged) &&
         GridPixelsPerTwip(GridFont(grid_.fontName(), grid_.fontSize())) != pixelsPerTwip_))
      applyLayout();
  }
  if (changes & Grid::SelectionChanged) applySelection();
}

void GridView::applyLayout() {
  std::array<QTableView*, 4> views{this, frozen_[0], frozen_[1], frozen_[2]};
  int rows = grid_.rows(), cols = grid_.cols();
  pixelsPerTwip_ = GridPixelsPerTwip(GridFont(grid_.fontName(), grid_.fontSize()));
  for (QTableView* v : views) {
    v->clearSpans();
    for (int c = 0; c < cols; ++c) {
      v->setColumnWidth(c, widthPx(grid_.colWidth(c), pixelsPerTwip_));
      v->setColumnHidden(c, grid_.colHidden(c));
    }
    for (int r = 0; r < rows; ++r) v->setRowHeight(r, px(grid_.rowHeight(r)));
  }
  // Spans of merged fixed cells.
  if (grid_.mergeCells() != MergeMode::Never) {
    auto addSpan = [&](int r, int c) {
      CellRange m = grid_.mergedRange(r, c);
      if (m.row1 != r || m.col1 != c || (m.row2 == r && m.col2 == c)) return;
      for (QTableView* v : views) v->setSpan(r, c, m.row2 - r + 1, m.col2 - c + 1);
    };
    for (int r = 0; r < std::min(rows, grid_.fixedRows()); ++r)
      for (int c = 0; c < cols; ++c) addSpan(r, c);
    for (int r = grid_.fixedRows(); r < rows; ++r)
      for (int c = 0; c < std::min(cols, grid_.fixedCols()); ++c) addSpan(r, c);
  }
  for (int r = 0; r < rows; ++r) {
    frozen_[kTop]->setRowHidden(r, r >= grid_.fixedRows());
    frozen_[kCorner]->setRowHidden(r, r >= grid_.fixedRows());
  }
  for (int c = 0; c < cols; ++c) {
    frozen_[kLeft]->setColumnHidden(c, c >= grid_.fixedCols() || grid_.colHidden(c));
    frozen_[kCorner]->setColumnHidden(c, c >= grid_.fixedCols() || grid_.colHidden(c));
  }
  placeFrozen();
  applySelection();
}

void GridView::placeFrozen() {
  int fixedHeight = 0, fixedWidth = 0;
  for (int r = 0; r < std::min(grid_.rows(), grid_.fixedRows()); ++r) fixedHeight += rowHeight(r);
  for (int c = 0; c < std::min(grid_.cols(), grid_.fixedCols()); ++c)
    if (!isColumnHidden(c)) fixedWidth += columnWidth(c);
  QRect vp = viewport()->geometry();
  fixedHeight = std::min(fixedHeight, vp.height());
  fixedWidth = std::min(fixedWidth, vp.width());
  auto place = [](QTableView* v, const QRect& rect) {
    v->setVisible(rect.width() > 0 && rect.height() > 0);
    v->setGeometry(rect);
  };
  place(frozen_[kTop], QRect(vp.x(), vp.y(), vp.width(), fixedHeight));
  place(frozen_[kLeft], QRect(vp.x(), vp.y(), fixedWidth, vp.height()));
  place(frozen_[kCorner], QRect(vp.x(), vp.y(), fixedWidth, fixedHeight));
  frozen_[kTop]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  frozen_[kLeft]->verticalScrollBar()->setValue(verticalScrollBar()->value());
  frozen_[kCorner]->raise();
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placeFrozen();
}

void GridView::applySelection() {
  if (syncing_) return;
  syncing_ = true;
  CellRange sel;
  if (grid_.selection(sel)) {
    QItemSelection s(adapter_->index(sel.row1, sel.col1), adapter_->index(sel.row2, sel.col2));
    selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(adapter_->index(grid_.Row(), grid_.Col()),
                                      QItemSelectionModel::NoUpdate);
  } else {
    selectionModel()->clearSelection();
  }
  syncing_ = false;
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  if (syncing_) return;
  QModelIndexList idx = selectionModel()->selectedIndexes();
  if (idx.isEmpty()) return;
  int r1 = idx[0].row(), r2 = r1, c1 = idx[0].column(), c2 = c1;
  for (const auto& i : idx) {
    r1 = std::min(r1, i.row());
    r2 = std::max(r2, i.row());
    c1 = std::min(c1, i.column());
    c2 = std::max(c2, i.column());
  }
  QModelIndex cur = selectionModel()->currentIndex();
  int curRow = cur.isValid() ? cur.row() : r1, curCol = cur.isValid() ? cur.column() : c1;
  syncing_ = true;
  grid_.Select(curRow, curCol, curRow == r1 ? r2 : r1, curCol == c1 ? c2 : c1);
  syncing_ = false;
}

QTableView* GridView::viewOf(QObject* vp) const {
  if (vp == viewport()) return const_cast<GridView*>(this);
  for (auto* f : frozen_)
    if (f && vp == f->viewport()) return f;
  return nullptr;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  QTableView* v = viewOf(watched);
  if (v && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
            event->type() == QEvent::MouseMove)) {
    auto* me = static_cast<QMouseEvent*>(event);
    QModelIndex i = v->indexAt(me->position().toPoint());
    int r = i.isValid() ? i.row() : -1, c = i.isValid() ? i.column() : -1;
    grid_.setMouseCell(r, c);
    if (event->type() == QEvent::MouseButtonPress) {
      // Left, right and middle only, numbered 1, 2 and 4; other buttons are not reported.
      int button = me->button() == Qt::LeftButton     ? 1
                   : me->button() == Qt::RightButton  ? 2
                   : me->button() == Qt::MiddleButton ? 4
                                                      : 0;
      if (button == 0) return QTableView::eventFilter(watched, event);
      int shift =
          (me->modifiers() & Qt::ShiftModifier ? 1 : 0) | (me->modifiers() & Qt::ControlModifier ? 2 : 0);
      QPoint p = me->position().toPoint();
      if (grid_.onMouseDown) grid_.onMouseDown(button, shift, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
      emit mouseDown(button, r, c);
      if (button == 2) return true;  // the window pops up its menu; the selection stays
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      if (grid_.onDblClick) grid_.onDblClick();
      emit doubleClicked(r, c);
    }
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace ssq
