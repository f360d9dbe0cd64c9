/*
 * Presents a text grid it does not copy: view row r is grid row r + 1, so reads add one and
 * CellChanged, which takes grid coordinates, takes one away. Nothing here watches the grid, so
 * code that writes to it must call CellChanged or Refresh for the view to follow.
 */
#include "gui/input_spillway/hydro_grid_model.h"

#include <QBrush>
#include <QPalette>

namespace orvane::inputspillway {

int HydroGridModel::rowCount(const QModelIndex& parent) const {
  // A table cell has no children, hence 0 under a valid parent; max keeps a grid without rows from
  // giving -1.
  return parent.isValid() ? 0 : std::max(0, grid_->Rows() - 1);
}

int HydroGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->Cols();
}

QVariant HydroGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromLatin1(grid_->Get(index.row() + 1, index.column()));
  if (role == Qt::BackgroundRole && index.column() < fixed_)
    return QPalette().brush(QPalette::Button);
  return {};
}

QVariant HydroGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::fromLatin1(grid_->Get(0, section));
  return section + 1;
}

Qt::ItemFlags HydroGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.column() < fixed_) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void HydroGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void HydroGridModel::CellChanged(int row, int col) {
  const QModelIndex i = index(row - 1, col);
  emit dataChanged(i, i, {Qt::DisplayRole});
}

void HydroGridModel::SetGrid(deck::TextGrid* grid) {
  beginResetModel();
  grid_ = grid;
  endResetModel();
}

}  // namespace orvane::inputspillway
