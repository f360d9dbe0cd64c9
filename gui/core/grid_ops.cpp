#include "gui/core/grid_ops.h"

#include <algorithm>
#include <vector>

namespace orvane::shell {

namespace {

bool InRange(int row, int col, int lastRow, int lastCol) {
  return row >= 0 && row <= lastRow && col >= 0 && col <= lastCol;
}

// The lines of a clipboard text and whether each ended with a line break.
struct Line {
  std::string_view text;
  bool ended = false;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back({text.substr(start, i - start), true});
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({text.substr(start), false});
  return lines;
}

}  // namespace

void ClearGrid(GridRef g) {
  for (int r = g.fixedRows; r < g.cells.Rows(); ++r)
    for (int c = g.fixedCols; c < g.cells.Cols(); ++c) g.cells.Set(r, c, "");
  g.cursor.SetCurrent(g.fixedRows, g.fixedCols);
}

std::string GridCopy(const GridRef& g) {
  std::string text;
  const GridCursor& k = g.cursor;
  for (int r = k.firstRow(); r <= k.lastRow(); ++r) {
    for (int c = k.firstCol(); c <= k.lastCol(); ++c) {
      text += g.cells.Get(r, c);
      text += c < k.lastCol() ? "\t" : "\r\n";
    }
  }
  return text;
}

std::string GridCut(GridRef g) {
  std::string text = GridCopy(g);
  GridDelete(g);
  return text;
}

void GridDelete(GridRef g) {
  const GridCursor& k = g.cursor;
  for (int r = k.firstRow(); r <= k.lastRow(); ++r)
    for (int c = k.firstCol(); c <= k.lastCol(); ++c) g.cells.Set(r, c, "");
}

void GridPaste(GridRef g, std::string_view text) {
  const int r1 = g.cursor.firstRow(), c1 = g.cursor.firstCol();
  g.cursor.SetCurrent(r1, c1);
  if (text.empty()) return;
  const std::vector<Line> lines = SplitLines(text);
  int count = static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.ended; }));
  if (count == 0) {
    g.cells.Set(r1, c1, text);
    return;
  }
  if (r1 + count > g.cells.Rows()) count = g.cells.Rows() - r1;
  for (int i = 0; i < count; ++i) {
    std::string_view line = lines[static_cast<std::size_t>(i)].text;
    int c = c1;
    std::size_t start = 0;
    while (c < g.cells.Cols()) {
      const std::size_t tab = line.find('\t', start);
      g.cells.Set(r1 + i, c, line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
      ++c;
    }
  }
}

void GridSelectAll(GridRef g) {
  g.cursor.SetCurrent(g.fixedRows, g.fixedCols);
  g.cursor.rowSel = g.cells.Rows() - 1;
  g.cursor.colSel = g.cells.Cols() - 1;
  g.cursor.topRow = g.fixedRows;
}

void GridInsertColumns(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  for (int c = lastCol - 1; c >= col; --c) g.cells.Set(row, c + 1, g.cells.Get(row, c));
  g.cells.Set(row, col, "");
  g.cursor.SetCurrent(row, col);
}

void GridDeleteColumns(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  for (int c = col; c < lastCol; ++c) g.cells.Set(row, c, g.cells.Get(row, c + 1));
  g.cells.Set(row, lastCol, "");
  g.cursor.SetCurrent(row, col);
}

void GridInsertRows(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  for (int r = lastRow - 1; r >= row; --r) g.cells.Set(r + 1, col, g.cells.Get(r, col));
  g.cells.Set(row, col, "");
  g.cursor.SetCurrent(row, col);
}

void GridDeleteRows(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  for (int r = row; r < lastRow; ++r) g.cells.Set(r, col, g.cells.Get(r + 1, col));
  g.cells.Set(lastRow, col, "");
  g.cursor.SetCurrent(row, col);
}

namespace {
void ShiftCells(GridRef g, bool insert) {
  const int r = g.cursor.row, c = g.cursor.col;
  const int lastRow = g.cells.Rows() - 1, lastCol = g.cells.Cols() - 1;
  if (lastRow <= lastCol) {
    if (r < g.fixedRows) return;
    insert ? GridInsertColumns(g, r, c, lastRow, lastCol)
           : GridDeleteColumns(g, r, c, lastRow, lastCol);
  } else {
    if (c < g.fixedCols) return;
    insert ? GridInsertRows(g, r, c, lastRow, lastCol) : GridDeleteRows(g, r, c, lastRow, lastCol);
  }
}
}  // namespace

void GridInsertCells(GridRef g) {
  ShiftCells(g, true);
}

void GridDeleteCells(GridRef g) {
  ShiftCells(g, false);
}

void TypeIntoCell(deck::TextGrid& cells, int row, int col, std::string& typed, char c) {
  typed.push_back(c);
  cells.Set(row, col, typed);
}

bool BackspaceInCell(deck::TextGrid& cells, int row, int col, std::string& typed) {
  const std::string& cell = cells.Get(row, col);
  if (!cell.empty()) typed = cell;
  if (typed.empty()) return false;
  typed.pop_back();
  cells.Set(row, col, typed);
  return true;
}

}  // namespace orvane::shell
