#pragma once
#include <QAbstractTableModel>

#include "platform/grid/grid.h"

namespace ssq {

// Presents a grid of the core to Qt's views: texts, colours, fonts and alignment through the roles.
class GridModelAdapter : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModelAdapter(Grid& grid, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Fixed cells can be neither current nor selected; the others can be selected.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Grid& grid() { return grid_; }

  // Tells the views what changed in the grid.
  void reset();
  void refreshCells();

 private:
  Grid& grid_;
};

}  // namespace ssq
