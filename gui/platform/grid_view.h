// The grid view of the input screens: a QTableView over one table model on a text grid.
// Row 0 of the grid is the column header and column 0 (when the grid has a fixed column) the
// row header; a grid may have more heading rows, shown as cells that cannot be selected (row 0
// among them when the view shows no column header), and may show fewer rows than it has. The
// view asks only for the cells it shows, so a 5001-row grid makes no item per cell. The current
// cell and the selection live in a GridCursor that the grid operations (gui/core/grid_ops.h)
// read and change; the view keeps the two in step. Typed keys and the clipboard shortcuts go to the
// page's handlers; the clipboard itself is read and written only here and in the page, never by the
// grid operations.
#pragma once

#include <QAbstractTableModel>
#include <QPalette>
#include <QTableView>
#include <functional>

#include "deck/grid.h"
#include "gui/core/grid_ops.h"

class QKeyEvent;

namespace orvane::gui {

class TextGridModel : public QAbstractTableModel {
 public:
  // fixedCols: 1 when column 0 holds row titles, 0 when every column is data.
  TextGridModel(deck::TextGrid* grid, int fixedCols, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  deck::TextGrid* grid() const { return grid_; }
  int fixedCols() const { return fixed_; }
  int firstRow() const { return first_; }
  int fixedRows() const { return fixedRows_; }
  // The heading rows: grid rows below fixedRows are headings; firstRow is the first grid row
  // shown as cells (1: row 0 is the column header; 0: the view shows no column header).
  void SetHeadingRows(int firstRow, int fixedRows);
  // The last grid row shown; -1 for the grid's last.
  void SetLastRow(int lastRow);
  int LastRow() const { return last_ >= 0 ? last_ : grid_->Rows() - 1; }
  // Grid row and column of a model index, and the model index of a grid cell.
  int GridRow(const QModelIndex& i) const { return i.row() + first_; }
  int GridCol(const QModelIndex& i) const { return i.column() + fixed_; }
  QModelIndex IndexOf(int row, int col) const { return index(row - first_, col - fixed_); }
  // The whole grid changed (a model reset) / one cell changed (grid coordinates).
  void Reset();
  void CellChanged(int row, int col);
  // Alignment of the data cells and of the row titles.
  void SetCellAlignment(Qt::Alignment a) { cellAlign_ = a; }
  void SetRowTitleAlignment(Qt::Alignment a) { rowTitleAlign_ = a; }

 private:
  deck::TextGrid* grid_;
  int fixed_;
  int first_ = 1;
  int fixedRows_ = 1;
  int last_ = -1;
  Qt::Alignment cellAlign_ = Qt::AlignLeft | Qt::AlignVCenter;
  Qt::Alignment rowTitleAlign_ = Qt::AlignCenter;
};

// Fits the column headings of `view` to their texts, in the header's font and by the line breaks
// the header draws them with: a column too narrow for the longest piece of its heading that
// cannot wrap is widened to it, and the heading row is made as high as the tallest heading needs
// at its column's width, never lower than `leastHeight` pixels. The style's margins are counted.
void FitHeadingsToText(QTableView* view, int leastHeight);

// Fits the cells of `view` to their texts, in the view's font and by the line breaks the view
// draws them with, so that no text is cut: a column too narrow for a text is widened (to the
// longest piece that cannot wrap; where the row is too low for the lines it would wrap into,
// to the narrowest width whose lines the row holds, at most the text's widest line), then, in a
// view that wraps its texts, a row too low for its tallest text at its column's width is made
// higher. Empty cells and the lines a view
// hides (hidden, or 1 pixel or less) are left alone. For the small read-only tables (summaries): it
// asks the model for every cell.
void FitCellsToText(QTableView* view);

// What a grid's Edit commands are.
enum class GridCommand { Copy, Cut, Paste, SelectAll };

// The character code a key press types: Backspace 8, Enter 13, a printable Latin-1 character
// its code, 0 for a printable character outside Latin-1; -1 for a key that types nothing
// (arrows, function keys, Ctrl or Alt combinations).
int TypedKeyCode(const QKeyEvent* key);

class GridView : public QTableView {
 public:
  GridView(deck::TextGrid* grid, int fixedCols = 1, QWidget* parent = nullptr);

  TextGridModel* gridModel() const { return model_; }
  deck::TextGrid& cells() const { return *model_->grid(); }
  core::GridCursor& cursor() { return cursor_; }
  // The grid as the grid operations take it.
  core::GridRef ref() {
    return {*model_->grid(), cursor_, model_->fixedRows(), model_->fixedCols()};
  }
  // More heading rows, or row 0 shown as cells (TextGridModel::SetHeadingRows); the cursor
  // goes to the first cell that is not a heading.
  void SetHeadingRows(int firstRow, int fixedRows);

  // Column widths and row heights in twips; column 0 and row 0 are the headers. Row -1 sets
  // every data row.
  void SetColWidthTwips(int col, double twips);
  void SetRowHeightTwips(int row, double twips);

  // Shows the cursor: the current cell, the selection and (when it changed) the top row.
  void ShowCursor();
  // Reloads every cell from the grid (after the grid changed as a whole), then ShowCursor.
  void Refresh();
  // One cell changed.
  void CellChanged(int row, int col) { model_->CellChanged(row, col); }
  // Makes a cell current (the selection collapses to it) and shows it.
  void SetCurrent(int row, int col);
  // Edit > Select All: selects every cell the view shows that is not a heading. The current cell
  // stays where it was and the typing into it ends, so the next key replaces that cell's text; a
  // typing key then collapses the selection to the current cell (keyPressEvent).
  void SelectAll();
  // Whether the current cell and the selection are drawn as selected: only while the grid holds
  // the focus (also while a menu or another window borrows it).
  bool ShowsCursor() const;

  // Handlers of the page. onKey gets every typing key (TypedKeyCode >= 0) and says what it did
  // with it; a selection of more cells collapses to the current cell first, so that it shows the
  // one cell the key changes, and comes back when the cell refused the key; onCommand the Copy,
  // Cut, Paste and Select All shortcuts (the view's own copy of one cell never runs); onCellChanged
  // every change of the current cell (SelChange, also by the page's own moves) and every click on a
  // cell; onPress a mouse press on the cells, before the view moves its current cell; onFocusIn the
  // focus entering by keyboard or by the program (a page's focus rule, such as row 1 column 1, goes
  // here), onFocusOut the focus leaving (a menu or a message box lending it is neither,
  // focus_leave.h). A click that brings the focus puts the cursor on the clicked cell and does not
  // call onFocusIn: the rule would move and scroll the grid before the press is placed. A press
  // that hits no cell (an empty part of the view) calls onFocusIn as the focus did. A press always
  // goes to the cell shown under the pointer: when the handlers that the focus change ran before
  // the press (another box's leaving check, a focus rule) scrolled the grid, the view goes back to
  // where it was last painted first.
  enum class KeyUse {
    Used,     // typed, or acted on
    Refused,  // the cell refused it (with the beep): the cell and the selection stay
    NotUsed,  // left to the view's parent
  };
  std::function<KeyUse(int)> onKey;
  std::function<void(GridCommand)> onCommand;
  std::function<void()> onCellChanged;
  std::function<void()> onPress;
  std::function<void()> onFocusIn;
  std::function<void()> onFocusOut;
  // The typing into the current cell ends: what was typed stays in the cell and the next key
  // replaces it (the page clears the text it keeps of the cell's typing). The view ends it
  // whenever the grid is left or reached anew: the focus leaving for another control or
  // entering from one, the view hidden (its page left by any way: a button, an Alt key, the
  // Windows menu, the error table, the close box), and the caret placed on it (PlaceCaret). A
  // menu or a message box lending the focus ends nothing.
  std::function<void()> onEditEnd;
  void EndEdit() {
    if (onEditEnd) onEditEnd();
  }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void FromSelection();
  // Draws the selection as selected or as plain cells, by ShowsCursor.
  void UpdateCursorLook();
  // Tells onCellChanged when the current cell is not the one last reported.
  void Report();

  TextGridModel* model_;
  QPalette basePalette_;
  core::GridCursor cursor_;
  int shownTop_ = -1;
  int reportedRow_ = -1;
  int reportedCol_ = -1;
  bool applying_ = false;
  // The focus arrived with a mouse press that is still to come.
  bool focusByPress_ = false;
  // The scroll bar values the cells were last painted at (-1 before the first paint).
  int paintedTop_ = -1;
  int paintedLeft_ = -1;
};

}  // namespace orvane::gui
