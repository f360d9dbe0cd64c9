// A table view over one of the auxiliary-spillway screens' text grids, and its
// binding: keys typed through the grid keystroke rules, the current cell kept
// in the screen's logic, and the Edit menu's clipboard entries. Column 0 of
// the grid is the view's row header; row 0 its column header, or a fixed row
// of cells where the grid has more than one fixed row.
#pragma once

#include <QAbstractTableModel>
#include <QObject>
#include <functional>
#include <string>

#include "deck/grid.h"
#include "gui/input_spillway/grid_keys.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "gui/shell/core/grid_ops.h"

class QKeyEvent;
class QTableView;
class QWidget;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputspillway {

class AuxGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // firstRow: the first grid row shown as cells (1: row 0 is the column
  // header); rows below fixedRows are shown but not selectable.
  AuxGridModel(deck::TextGrid* grid, int firstRow, int fixedRows, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(grid), first_(firstRow), fixed_(fixedRows) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Grid row and column of a view index, and back.
  int GridRow(const QModelIndex& i) const { return i.row() + first_; }
  int GridCol(const QModelIndex& i) const { return i.column() + 1; }
  QModelIndex IndexOf(int row, int col) const { return index(row - first_, col - 1); }
  int fixedRows() const { return fixed_; }

  void SetGrid(deck::TextGrid* grid);
  // The last grid row shown (-1: the grid's own).
  void SetLastRow(int lastRow);
  int LastRow() const { return last_ >= 0 ? last_ : grid_->Rows() - 1; }
  deck::TextGrid& grid() { return *grid_; }
  void Refresh();
  void CellChanged(int row, int col);

 private:
  deck::TextGrid* grid_;
  int first_, fixed_;
  int last_ = -1;
};

class GridBinding : public QObject {
  Q_OBJECT
 public:
  struct Spec {
    GridKind kind;
    CellPos* cell;
    std::string* cellEntryText;
    bool* enterPressed = nullptr;
    QWidget* nextButton = nullptr;  // takes the focus from the last cell
  };
  GridBinding(gui::Platform& platform, QTableView* view, AuxGridModel* model, Spec spec,
              QObject* parent);

  // A cell changed by typing or by the clipboard entries.
  std::function<void()> edited;
  // Mouse press on the grid, the focus arriving and leaving.
  std::function<void()> clicked, focusIn, focusOut;

  // Stops listening to the view (its window is being destroyed).
  void Detach();

  QTableView* view() const { return view_; }
  AuxGridModel* model() const { return model_; }
  // Shows the grid's contents again and puts the view's current cell where
  // the logic has it.
  void Sync();
  void SetCurrent(int row, int col);

  // The Edit menu's clipboard entries on the selection / from the current cell.
  void Copy();
  void Cut();
  void Delete();
  void Paste();
  void SelectAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Key(QKeyEvent* key);
  // The current cell and the selection as the grid operations take them.
  shell::GridCursor Cursor() const;
  void CurrentChanged(const QModelIndex& index);
  bool Selectable(int row, int col) const;

  gui::Platform& platform_;
  QTableView* view_;
  QWidget* viewport_;
  AuxGridModel* model_;
  Spec spec_;
  bool moving_ = false;
};

// The character code a key press types: Backspace 8, Enter 13, a printable
// Latin-1 character its code (0 above Latin-1); -1 for a key that types nothing.
int KeyCodeOf(const QKeyEvent* key);

}  // namespace orvane::inputspillway
