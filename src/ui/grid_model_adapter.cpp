/*
 * Adapts a Grid, held by reference and never copied, to Qt's table model interface. Each role is
 * read from the grid when a view asks, so the adapter stores no cell data. After changing the
 * grid, the owner calls reset for changed counts or refreshCells for changed contents, because the
 * model does not watch the grid itself.
 */
#include "ui/grid_model_adapter.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "ui/grid_font.h"

namespace ssq {

namespace {

QColor qcolor(Rgb c) {
  return QColor(rgbRed(c), rgbGreen(c), rgbBlue(c));
}

// General alignment puts numbers on the right and other text on the left, both vertically centred.
Qt::Alignment qalign(GridAlign a, bool numeric) {
  switch (a) {
    case GridAlign::LeftTop:
      return Qt::AlignLeft | Qt::AlignTop;
    case GridAlign::LeftCenter:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlign::LeftBottom:
      return Qt::AlignLeft | Qt::AlignBottom;
    case GridAlign::CenterTop:
      return Qt::AlignHCenter | Qt::AlignTop;
    case GridAlign::CenterCenter:
      return Qt::AlignCenter;
    case GridAlign::CenterBottom:
      return Qt::AlignHCenter | Qt::AlignBottom;
    case GridAlign::RightTop:
      return Qt::AlignRight | Qt::AlignTop;
    case GridAlign::RightCenter:
      return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlign::RightBottom:
      return Qt::AlignRight | Qt::AlignBottom;
    case GridAlign::General:
      break;
  }
  return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

GridModelAdapter::GridModelAdapter(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int GridModelAdapter::rowCount(const QModelIndex& parent) const {
  // The table is flat, so no index has children.
  return parent.isValid() ? 0 : grid_.rows();
}

int GridModelAdapter::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.cols();
}

QVariant GridModelAdapter::data(const QModelIndex& index, int role) const {
  int r = index.row(), c = index.column();
  // A cell outside the grid has no value for any role.
  if (!grid_.contains(r, c)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(grid_.textMatrix(r, c));
    case Qt::BackgroundRole:
      return QBrush(qcolor(grid_.cellBackColor(r, c)));
    case Qt::ForegroundRole:
      return QBrush(qcolor(grid_.cellForeColor(r, c)));
    case Qt::FontRole:
      return GridFont(grid_.cellFontName(r, c), grid_.cellFontSize(r, c), grid_.cellFontBold(r, c));
    case Qt::TextAlignmentRole: {
      bool ok = false;
      // The whole text must parse as a number. "12" is right-aligned under General, while "12a"
      // and an empty cell are left-aligned.
      QString::fromStdString(grid_.textMatrix(r, c)).toDouble(&ok);
      return static_cast<int>(qalign(grid_.colAlignment(c), ok));
    }
    default:
      return {};
  }
}

Qt::ItemFlags GridModelAdapter::flags(const QModelIndex& index) const {
  const int r = index.row(), c = index.column();
  // Cells outside the grid and fixed cells get no flags, so a view can neither select them nor
  // make them current.
  if (!grid_.contains(r, c) || grid_.isFixed(r, c)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModelAdapter::reset() {
  // With nothing between the two calls, views drop everything and reread the counts and cells.
  // This is needed when rows or columns change.
  beginResetModel();
  endResetModel();
}

void GridModelAdapter::refreshCells() {
  // An empty grid emits nothing, because the bottom-right index would not exist.
  if (grid_.rows() > 0 && grid_.cols() > 0)
    emit dataChanged(index(0, 0), index(grid_.rows() - 1, grid_.cols() - 1));
}

}  // namespace ssq
