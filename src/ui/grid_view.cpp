#include "ui/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/action_guard.h"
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

// A pane of fixed rows or columns: it scrolls only with the view under it.
class FrozenPane : public QTableView {
 public:
  using QTableView::QTableView;
  void scrollTo(const QModelIndex&, ScrollHint) override {}
};

// The scroll value that shows the span [pos, pos + size) of the contents in the part of the viewport
// from freeStart to viewEnd, moving as little as needed unless the hint asks for a place.
int valueShowing(int value, int pos, int size, int freeStart, int viewEnd,
                 QAbstractItemView::ScrollHint hint) {
  const int atStart = pos - freeStart;     // the span begins where the free part begins
  const int atEnd = pos + size - viewEnd;  // the span ends where the viewport ends
  switch (hint) {
    case QAbstractItemView::PositionAtTop:
      return atStart;
    case QAbstractItemView::PositionAtBottom:
      return std::min(atEnd, atStart);
    case QAbstractItemView::PositionAtCenter:
      return std::min((atStart + atEnd) / 2, atStart);
    case QAbstractItemView::EnsureVisible:
      break;
  }
  if (value > atStart) return atStart;
  if (value < atEnd) return std::min(atEnd, atStart);  // a span taller than the free part shows its start
  return value;
}

}  // namespace

GridView::GridView(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  adapter_ = new GridModelAdapter(grid, this);
  setModel(adapter_);
  plainView(this);
  // By pixels, so that a row or column can come to lie right beside the fixed panes.
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  setMouseTracking(true);
  viewport()->installEventFilter(this);
  for (auto& f : frozen_) {
    f = new FrozenPane(this);
    f->setModel(adapter_);
    f->setSelectionModel(selectionModel());
    plainView(f);
    f->setVerticalScrollMode(ScrollPerPixel);
    f->setHorizontalScrollMode(ScrollPerPixel);
    f->setAutoScroll(false);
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
  // A table filled anew opens at its start, whatever the view showed before.
  if (changes & Grid::Rebuilt) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
  }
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

QSize GridView::fixedExtent() const {
  int fixedHeight = 0, fixedWidth = 0;
  for (int r = 0; r < std::min(grid_.rows(), grid_.fixedRows()); ++r) fixedHeight += rowHeight(r);
  for (int c = 0; c < std::min(grid_.cols(), grid_.fixedCols()); ++c)
    if (!isColumnHidden(c)) fixedWidth += columnWidth(c);
  return {std::min(fixedWidth, viewport()->width()), std::min(fixedHeight, viewport()->height())};
}

QRect GridView::freeArea() const {
  const QSize fixed = fixedExtent();
  return viewport()->rect().adjusted(fixed.width(), fixed.height(), 0, 0);
}

void GridView::placeFrozen() {
  if (!frozen_[kCorner]) return;  // still being built
  const QSize fixed = fixedExtent();
  const int fixedHeight = fixed.height(), fixedWidth = fixed.width();
  QRect vp = viewport()->geometry();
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
  // The grid's cell is shown where it is: a cell the program makes current never moves the view.
  const bool autoScroll = hasAutoScroll();
  setAutoScroll(false);
  CellRange sel;
  if (grid_.selection(sel)) {
    QItemSelection s(adapter_->index(sel.row1, sel.col1), adapter_->index(sel.row2, sel.col2));
    selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(adapter_->index(grid_.Row(), grid_.Col()),
                                      QItemSelectionModel::NoUpdate);
  } else {
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
  }
  setAutoScroll(autoScroll);
  syncing_ = false;
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || isRowHidden(index.row()) ||
      isColumnHidden(index.column()))
    return;
  // The scroll ranges may still be those of the layout before the last change.
  updateGeometries();
  const QSize fixed = fixedExtent();
  const int r = index.row(), c = index.column();
  // A fixed cell always shows in its pane along the fixed direction.
  if (r >= grid_.fixedRows()) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(valueShowing(bar->value(), verticalHeader()->sectionPosition(r), rowHeight(r),
                               fixed.height(), viewport()->height(), hint));
  }
  if (c >= grid_.fixedCols()) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(valueShowing(bar->value(), horizontalHeader()->sectionPosition(c), columnWidth(c),
                               fixed.width(), viewport()->width(), hint));
  }
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Fixed cells are disabled, so the table's own moves pass them by; a page or a jump may still end
  // in them, and then the cursor stops at the first cell beside them.
  const QModelIndex to = QTableView::moveCursor(action, modifiers);
  const int fr = grid_.fixedRows(), fc = grid_.fixedCols();
  if (!to.isValid() || !grid_.isFixed(to.row(), to.column())) return to;
  const QModelIndex from = currentIndex();
  int r = to.row(), c = to.column();
  if (r < fr) {
    r = fr;
    if (from.isValid()) c = from.column();
  }
  if (c < fc) {
    c = fc;
    if (from.isValid() && to.row() >= fr) r = from.row();
  }
  while (c < grid_.cols() && isColumnHidden(c)) ++c;
  if (r >= grid_.rows() || c >= grid_.cols()) return from;
  return adapter_->index(r, c);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  // A drag over the panes selects up to the first cells beside them, never the cells beneath them.
  const QRect free = freeArea();
  const QPointF p = event->position();
  if ((event->buttons() & Qt::LeftButton) && !free.isEmpty() && (p.x() < free.left() || p.y() < free.top())) {
    const QPointF inside(std::max<qreal>(p.x(), free.left()), std::max<qreal>(p.y(), free.top()));
    QMouseEvent moved(event->type(), inside, event->scenePosition(), event->globalPosition(), event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
    QTableView::mouseMoveEvent(&moved);
    event->setAccepted(moved.isAccepted());
    return;
  }
  QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  // A press leaves the cell where it is while the mouse selects; a cell partly beneath a pane or
  // beyond the edge comes wholly into view once the button is up. A press on a pane is the pane's, so
  // its release never comes here.
  if (event->button() == Qt::LeftButton && currentIndex().isValid()) scrollTo(currentIndex());
}

void GridView::selectFromFixedCell(int row, int col) {
  const int fr = grid_.fixedRows(), fc = grid_.fixedCols();
  // A header row selects nothing: the selection stays where it was.
  if (row < fr || col < 0 || col >= fc || row >= grid_.rows() || grid_.cols() <= fc) return;
  // The cells stay where they are (the grid's selection never scrolls): the press was on what the
  // user sees.
  grid_.Select(row, fc, row, grid_.cols() - 1);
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
  const int endRow = curRow == r1 ? r2 : r1, endCol = curCol == c1 ? c2 : c1;
  syncing_ = true;
  grid_.Select(curRow, curCol, endRow, endCol);
  syncing_ = false;
  // The grid keeps its cells out of the fixed ones; the view shows what the grid kept.
  if (grid_.Row() != curRow || grid_.Col() != curCol || grid_.RowSel() != endRow || grid_.ColSel() != endCol)
    applySelection();
}

QTableView* GridView::viewOf(QObject* vp) const {
  if (vp == viewport()) return const_cast<GridView*>(this);
  for (auto* f : frozen_)
    if (f && vp == f->viewport()) return f;
  return nullptr;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  QTableView* v = viewOf(watched);
  if (v == this && event->type() == QEvent::Resize) placeFrozen();  // a scroll bar came or went
  const bool pane = v && v != this;
  // The panes scroll only with the view: the wheel over them scrolls the view.
  if (pane && event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  if (v && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
            event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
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
      if (button == 0) return pane || QTableView::eventFilter(watched, event);
      int shift =
          (me->modifiers() & Qt::ShiftModifier ? 1 : 0) | (me->modifiers() & Qt::ControlModifier ? 2 : 0);
      QPoint p = me->position().toPoint();
      if (grid_.onMouseDown)
        RunAction(this, QString(),
                  [&] { grid_.onMouseDown(button, shift, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel); });
      emit mouseDown(button, r, c);
      // As a press in the free area, the selection changes after the window heard of the press.
      if (pane && button == 1) selectFromFixedCell(r, c);
      if (button == 2) return true;  // the window pops up its menu; the selection stays
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      if (grid_.onDblClick) RunAction(this, QString(), [&] { grid_.onDblClick(); });
      emit doubleClicked(r, c);
    }
    // The panes' own tables never select: a fixed cell is never selected.
    if (pane) return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace ssq
