/*
 * Edits a grid of text cells through a GridRef, which brings together the cells, the cursor with
 * its selected block, and the counts of fixed rows and columns. Copy, cut and delete work on the
 * selected block. Paste starts at its top left cell and returns a PasteResult with the refused
 * cells and the rows and columns that did not fit, which PasteMessage turns into text. The insert
 * and delete functions for rows and columns move cells within a single column or row, and
 * ShiftCells picks the direction from the grid's shape.
 */
#include "gui/core/grid_ops.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::core {

namespace {

// Both limits are last indexes, not counts, and belong to the range.
bool InRange(int row, int col, int lastRow, int lastCol) {
  return row >= 0 && row <= lastRow && col >= 0 && col <= lastCol;
}

// The lines of a clipboard text and whether each ended with a line break.
struct Line {
  std::string_view text;
  bool ended = false;
};

// The lines are views into text, which must outlive them. CR LF counts as one break, and a break
// at the very end starts no further line: "a\r\n" gives one line, "a\n\nb" gives three.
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

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The cells of a pasted line up to its last one that is not blank.
int UsedCells(std::string_view line) {
  // For "a\t\tb\t" the result is 3: the empty second cell counts because "b" follows it, the empty
  // fourth does not.
  int used = 0, cell = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    ++cell;
    if (!Blank(line.substr(start, tab == std::string_view::npos ? tab : tab - start))) used = cell;
    if (tab == std::string_view::npos) return used;
    start = tab + 1;
  }
}

}  // namespace

void ClearGrid(GridRef g) {
  for (int r = g.fixedRows; r < g.cells.Rows(); ++r)
    for (int c = g.fixedCols; c < g.cells.Cols(); ++c) g.cells.Set(r, c, "");
  g.cursor.SetCurrent(g.fixedRows, g.fixedCols);
}

// Each row ends with a line break, the last one too, so GridPaste takes even a single copied cell
// as a row.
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

// Empties the block in place; nothing moves up or left, unlike GridDeleteCells.
void GridDelete(GridRef g) {
  const GridCursor& k = g.cursor;
  for (int r = k.firstRow(); r <= k.lastRow(); ++r)
    for (int c = k.firstCol(); c <= k.lastCol(); ++c) g.cells.Set(r, c, "");
}

PasteResult GridPaste(GridRef g, std::string_view text, const PasteRule& takes) {
  PasteResult result;
  const auto put = [&](int r, int c, std::string_view cell) {
    // An empty rule takes everything. A refused cell keeps its old text and the paste goes on with
    // the next one.
    if (takes && !takes(r, c, cell)) {
      result.refused.push_back({r, c, std::string(cell)});
      return;
    }
    g.cells.Set(r, c, cell);
  };
  // The corner is read before SetCurrent moves the cursor.
  const int r1 = g.cursor.firstRow(), c1 = g.cursor.firstCol();
  g.cursor.SetCurrent(r1, c1);
  if (text.empty()) return result;
  const std::vector<Line> lines = SplitLines(text);
  // A text without any line break is one cell's text; otherwise every line is a row, the last
  // one also when no line break follows it (a copy from an editor often ends so).
  if (std::none_of(lines.begin(), lines.end(), [](const Line& l) { return l.ended; })) {
    // Tabs are not split here: "a\tb" without a line break goes whole into one cell.
    put(r1, c1, text);
    result.rowsKept = result.colsKept = 1;
    return result;
  }
  // Blank lines and cells past the grid's end hold nothing: they are not counted as left out.
  int total = static_cast<int>(lines.size());
  while (total > 0 && Blank(lines[static_cast<std::size_t>(total - 1)].text)) --total;
  // With 10 rows, a start at row 7 and 5 lines of which the last is blank, total is 4 and count 3:
  // 3 rows are kept and 1 is left out.
  const int count = std::clamp(g.cells.Rows() - r1, 0, static_cast<int>(lines.size()));
  result.rowsKept = std::min(count, total);
  result.rowsLeftOut = std::max(0, total - count);
  const int room = std::max(0, g.cells.Cols() - c1);
  for (int i = 0; i < count; ++i) {
    std::string_view line = lines[static_cast<std::size_t>(i)].text;
    const int cells = UsedCells(line);
    // The widest line decides: with room for 4 columns, lines of 6 and 3 used cells give 4 kept
    // and 2 left out.
    result.colsKept = std::max(result.colsKept, std::min(cells, room));
    result.colsLeftOut = std::max(result.colsLeftOut, cells - room);
    int c = c1;
    std::size_t start = 0;
    while (c < g.cells.Cols()) {
      const std::size_t tab = line.find('\t', start);
      put(r1 + i, c, line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      // A short line ends here, so grid cells to the right of its last cell keep their text.
      if (tab == std::string_view::npos) break;
      start = tab + 1;
      ++c;
    }
  }
  return result;
}

std::string PasteRefusedMessage(const GridRef& g, const std::vector<PastedCell>& refused) {
  if (refused.empty()) return {};
  // Cells are refused in paste order, so this is the topmost one, leftmost in its row. The message
  // counts rows and columns from 1 after the fixed ones: with one fixed row, grid row 3 is
  // reported as row 3, and with two as row 2.
  const PastedCell& first = refused.front();
  std::string text = "Pasted text \"" + first.text + "\" cannot be entered in row " +
                     std::to_string(first.row - g.fixedRows + 1) + ", column " +
                     std::to_string(first.col - g.fixedCols + 1);
  if (refused.size() == 1) return text + ". The cell was left as it was.";
  text += " (nor in " + std::to_string(refused.size() - 1) +
          (refused.size() == 2 ? " other cell)" : " other cells)");
  return text + ". These cells were left as they were.";
}

namespace {

// "1 row" or "250 rows".
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What did not fit, as one sentence: "Only the first 50 rows of the pasted text fit the
// table; the other 250 were not pasted."
std::string LeftOutSentence(int kept, int leftOut, const char* one, const char* many) {
  if (leftOut <= 0) return {};
  if (kept <= 0)
    return "None of the " + Count(leftOut, one, many) + " of the pasted text fit the table.";
  const std::string rest =
      leftOut == 1 ? "the other one was" : "the other " + std::to_string(leftOut) + " were";
  // A single kept row gets no number: "Only the first row of the pasted text fit the table".
  const std::string first = kept == 1 ? std::string(one) : Count(kept, one, many);
  return "Only the first " + first + " of the pasted text fit the table; " + rest + " not pasted.";
}

}  // namespace

// Empty when every cell was taken and everything fit, so there is nothing to tell the user.
std::string PasteMessage(const GridRef& g, const PasteResult& result) {
  std::string text = PasteRefusedMessage(g, result.refused);
  for (const std::string& part :
       {LeftOutSentence(result.rowsKept, result.rowsLeftOut, "row", "rows"),
        LeftOutSentence(result.colsKept, result.colsLeftOut, "column", "columns")}) {
    if (part.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += part;
  }
  return text;
}

void GridSelectAll(GridRef g, int lastRow) {
  // A negative lastRow stands for the grid's last row; a larger one than the grid has is cut to
  // it.
  const int last = lastRow >= 0 ? std::min(lastRow, g.cells.Rows() - 1) : g.cells.Rows() - 1;
  GridCursor& k = g.cursor;
  // A current cell already inside the range stays current; only one outside it moves to the first
  // cell.
  if (k.row < g.fixedRows || k.row > last || k.col < g.fixedCols || k.col >= g.cells.Cols())
    k.SetCurrent(g.fixedRows, g.fixedCols);
  k.rowFrom = g.fixedRows;
  k.colFrom = g.fixedCols;
  k.rowSel = last;
  k.colSel = g.cells.Cols() - 1;
}

void GridInsertColumns(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  // Runs from the right so that no cell is overwritten before it is moved: "a b c d" with col 1
  // and lastCol 3 becomes a, empty, b, c. The text in lastCol is lost.
  for (int c = lastCol - 1; c >= col; --c) g.cells.Set(row, c + 1, g.cells.Get(row, c));
  g.cells.Set(row, col, "");
  g.cursor.SetCurrent(row, col);
}

void GridDeleteColumns(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  // Runs from the left for the same reason: "a b c d" with col 1 becomes a, c, d, empty.
  for (int c = col; c < lastCol; ++c) g.cells.Set(row, c, g.cells.Get(row, c + 1));
  g.cells.Set(row, lastCol, "");
  g.cursor.SetCurrent(row, col);
}

void GridInsertRows(GridRef g, int row, int col, int lastRow, int lastCol) {
  if (!InRange(row, col, lastRow, lastCol)) return;
  // Goes upward from the bottom, in column col alone; the text in lastRow drops out.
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
  // A grid with no more rows than columns shifts along the row, a taller one along the column: 3
  // by 20 moves cells sideways, 20 by 3 up or down.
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
  // typed holds the entry so far and replaces the cell's text: with typed empty, "5" typed on a
  // cell holding "12" leaves "5". It must be emptied before typing starts in another cell.
  typed.push_back(c);
  cells.Set(row, col, typed);
}

bool BackspaceInCell(deck::TextGrid& cells, int row, int col, std::string& typed) {
  const std::string& cell = cells.Get(row, col);
  // The cell's own text comes first, so backspace on "12" leaves "1" and later typing continues
  // from there.
  if (!cell.empty()) typed = cell;
  if (typed.empty()) return false;
  typed.pop_back();
  cells.Set(row, col, typed);
  return true;
}

}  // namespace orvane::core
