// A table view's model over one of the hydrograph screen's text grids: row 0
// of the grid is the header, rows 1 to Rows-1 are the view's rows. The view
// asks only for the cells it shows, so a 5000-row grid costs no item per cell.
#pragma once

#include <QAbstractTableModel>

#include "deck/grid.h"

namespace orvane::inputspillway {

class HydroGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // fixedColumns: leading columns shown as headings (not selectable).
  HydroGridModel(deck::TextGrid* grid, int fixedColumns, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(grid), fixed_(fixedColumns) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid changed as a whole / in one cell (grid coordinates).
  void Refresh();
  void CellChanged(int row, int col);
  void SetGrid(deck::TextGrid* grid);

 private:
  deck::TextGrid* grid_;
  int fixed_;
};

}  // namespace orvane::inputspillway
