// The Edit-menu operations of the input grids (cut, copy, paste, delete, select all, insert
// and delete cells, rows and columns) and ClearGrid, on a text grid with its current cell
// and selection. They keep no state of their own and touch no clipboard: GridCopy and
// GridCut return the clipboard text, GridPaste takes it; the window reads and writes the
// system clipboard. Rows and columns count from 0; the first fixedRows rows and fixedCols
// columns are headings.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/grid.h"

namespace orvane::core {

// The current cell (row, col), the other corner of the selection (rowSel, colSel) and the
// first row shown (topRow). The selection is the rectangle from (rowSel, colSel) to the current
// cell, or to (rowFrom, colFrom) when those are set: Select All keeps the current cell where it
// was, inside the selection, so that typing goes on into the cell the user chose.
struct GridCursor {
  int row = 1;
  int col = 1;
  int rowSel = 1;
  int colSel = 1;
  int topRow = 1;
  // The selection's corner opposite (rowSel, colSel); -1: the current cell.
  int rowFrom = -1;
  int colFrom = -1;

  // Makes (r, c) current; the selection collapses to it.
  void SetCurrent(int r, int c) {
    row = rowSel = r;
    col = colSel = c;
    rowFrom = colFrom = -1;
  }
  // The selection is more than the current cell.
  bool Spans() const { return firstRow() != lastRow() || firstCol() != lastCol(); }
  int firstRow() const { return std::min(fromRow(), rowSel); }
  int lastRow() const { return std::max(fromRow(), rowSel); }
  int firstCol() const { return std::min(fromCol(), colSel); }
  int lastCol() const { return std::max(fromCol(), colSel); }
  bool operator==(const GridCursor&) const = default;

 private:
  int fromRow() const { return rowFrom >= 0 ? rowFrom : row; }
  int fromCol() const { return colFrom >= 0 ? colFrom : col; }
};

// A grid as the operations see it: its cells, its cursor and its heading counts.
struct GridRef {
  deck::TextGrid& cells;
  GridCursor& cursor;
  int fixedRows = 1;
  int fixedCols = 1;
};

// Empties every non-fixed cell; the first non-fixed cell becomes current.
void ClearGrid(GridRef g);
// The selection as clipboard text: a tab between cells, CR LF after every row.
std::string GridCopy(const GridRef& g);
// GridCopy, then GridDelete; returns the copied text.
std::string GridCut(GridRef g);
// Empties every selected cell.
void GridDelete(GridRef g);
// Writes clipboard text into the grid from the selection's top-left cell, which becomes
// current. Rows end at CR LF, LF or a lone CR; a last line without a line break is pasted as
// a row too, and a text without any line break goes whole into the current cell. Rows and
// columns that do not fit are left out, and the result counts them.
//
// A grid whose cells refuse some typed characters passes `takes`, which says whether typing
// could have put a text into cell (row, col); a pasted text it refuses leaves that cell as it
// was, the rest of the paste goes on. The result lists the refused cells in paste order.
struct PastedCell {
  int row = 0;
  int col = 0;
  std::string text;
  bool operator==(const PastedCell&) const = default;
};
struct PasteResult {
  std::vector<PastedCell> refused;
  // Rows of the text pasted and left out past the grid's last row; the most columns kept of
  // a row and the most left out past the grid's last column.
  int rowsKept = 0, rowsLeftOut = 0;
  int colsKept = 0, colsLeftOut = 0;
};
using PasteRule = std::function<bool(int row, int col, std::string_view text)>;
PasteResult GridPaste(GridRef g, std::string_view text, const PasteRule& takes = {});
// The "Data Check" message of refused pasted cells (empty for none): the first one by its
// row and column, counted from the grid's first data row and column, and its text.
std::string PasteRefusedMessage(const GridRef& g, const std::vector<PastedCell>& refused);
// The message every grid gives after a paste (empty when all of it went in): the refused
// cells, then the rows and columns that did not fit, with how many were kept.
std::string PasteMessage(const GridRef& g, const PasteResult& result);
// Selects every non-fixed cell up to lastRow (-1: the grid's last row). The current cell stays
// where it was (a heading cell gives way to the first non-fixed cell), so typing still goes into
// it, and the rows shown stay.
void GridSelectAll(GridRef g, int lastRow = -1);

// The shift operations act on one row or one column, between the given cell and the last
// row or column that takes part; a row or column outside 0 to last does nothing. Each
// leaves the given cell current.
void GridInsertColumns(GridRef g, int row, int col, int lastRow, int lastCol);
void GridDeleteColumns(GridRef g, int row, int col, int lastRow, int lastCol);
void GridInsertRows(GridRef g, int row, int col, int lastRow, int lastCol);
void GridDeleteRows(GridRef g, int row, int col, int lastRow, int lastCol);
// Along the current row when the grid has at least as many columns as rows (and the
// current row is not fixed), else down the current column (when it is not fixed).
void GridInsertCells(GridRef g);
void GridDeleteCells(GridRef g);

// Typing into the current cell, shared by the cell editors of the input grids: the
// character is appended to the typed text, which becomes the cell's text.
void TypeIntoCell(deck::TextGrid& cells, int row, int col, std::string& typed, char c);
// Backspace: a cell with text hands it to the typed text; the typed text loses its last
// character and becomes the cell's text. False when nothing was removed.
bool BackspaceInCell(deck::TextGrid& cells, int row, int col, std::string& typed);

}  // namespace orvane::core
