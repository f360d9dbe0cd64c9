// The Edit-menu operations of the input grids on plain text grids.
#include "gui/core/grid_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::core {
namespace {

using deck::TextGrid;

// A grid whose data cells read "r,c" and whose headings read "H".
TextGrid Numbered(int rows, int cols) {
  TextGrid g(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      g.Set(r, c, r == 0 || c == 0 ? "H" : std::to_string(r) + "," + std::to_string(c));
  return g;
}

struct Fixture {
  TextGrid cells;
  GridCursor cursor;
  GridRef ref() { return {cells, cursor, 1, 1}; }
  void Select(int r1, int c1, int r2, int c2) {
    cursor.SetCurrent(r1, c1);
    cursor.rowSel = r2;
    cursor.colSel = c2;
  }
};

TEST(GridOps, CopyWritesTabsAndCrLfAfterEveryRow) {
  Fixture f{TextGrid(4, 5), {}};
  const char* texts[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) f.cells.Set(r + 1, c + 1, texts[r][c]);
  // The selection is the block whatever corner is current.
  f.Select(2, 3, 1, 1);
  EXPECT_EQ(GridCopy(f.ref()), "a\tb\tc\r\nd\te\tf\r\n");
  f.Select(1, 2, 1, 2);
  EXPECT_EQ(GridCopy(f.ref()), "b\r\n");
}

TEST(GridOps, CutEmptiesTheSelectionAndReturnsItsText) {
  Fixture f{Numbered(5, 4), {}};
  f.Select(2, 2, 3, 3);
  EXPECT_EQ(GridCut(f.ref()), "2,2\t2,3\r\n3,2\t3,3\r\n");
  for (int r = 2; r <= 3; ++r)
    for (int c = 2; c <= 3; ++c) EXPECT_EQ(f.cells.Get(r, c), "");
  EXPECT_EQ(f.cells.Get(1, 2), "1,2");
  EXPECT_EQ(f.cells.Get(4, 3), "4,3");
  EXPECT_EQ(f.cells.Get(2, 1), "2,1");
}

TEST(GridOps, PasteTable) {
  struct Case {
    const char* name;
    int atRow, atCol;
    std::string text;
    // Expected texts of rows 1..4, columns 1..3 ("." = unchanged "r,c").
    std::vector<std::vector<const char*>> expect;
  };
  const std::vector<Case> cases = {
      {"block at 1,1",
       1,
       1,
       "a\tb\tc\r\nd\te\tf\r\n",
       {{"a", "b", "c"}, {"d", "e", "f"}, {".", ".", "."}, {".", ".", "."}}},
      {"block at the last row fills that row only",
       4,
       1,
       "a\tb\tc\r\nd\te\tf\r\n",
       {{".", ".", "."}, {".", ".", "."}, {".", ".", "."}, {"a", "b", "c"}}},
      {"LF-only text from another program",
       1,
       1,
       "a\tb\nd\te\n",
       {{"a", "b", "."}, {"d", "e", "."}, {".", ".", "."}, {".", ".", "."}}},
      {"lone CR ends a row too",
       2,
       2,
       "x\ry\r",
       {{".", ".", "."}, {".", "x", "."}, {".", "y", "."}, {".", ".", "."}}},
      {"last line without a break is pasted too",
       1,
       1,
       "a\tb\r\nc\td",
       {{"a", "b", "."}, {"c", "d", "."}, {".", ".", "."}, {".", ".", "."}}},
      {"an unended last line past the last row is dropped",
       3,
       1,
       "a\nb\nc",
       {{".", ".", "."}, {".", ".", "."}, {"a", ".", "."}, {"b", ".", "."}}},
      {"a column of 3 from an editor, LF between, none after",
       2,
       2,
       "10.5\n20\n30.25",
       {{".", ".", "."}, {".", "10.5", "."}, {".", "20", "."}, {".", "30.25", "."}}},
      {"no line break: whole text, tabs included, into the cell",
       3,
       2,
       "p\tq",
       {{".", ".", "."}, {".", ".", "."}, {".", "p\tq", "."}, {".", ".", "."}}},
      {"columns past the last are dropped",
       1,
       3,
       "a\tb\tc\r\n",
       {{".", ".", "a"}, {".", ".", "."}, {".", ".", "."}, {".", ".", "."}}},
      {"short line leaves the rest",
       1,
       1,
       "a\r\n\r\n",
       {{"a", ".", "."}, {"", ".", "."}, {".", ".", "."}, {".", ".", "."}}},
  };
  for (const Case& k : cases) {
    Fixture f{Numbered(5, 4), {}};
    f.Select(k.atRow, k.atCol, 4, 3);  // pasting starts at the selection's top-left cell
    GridPaste(f.ref(), k.text);
    EXPECT_EQ(f.cursor, (GridCursor{k.atRow, k.atCol, k.atRow, k.atCol, 1})) << k.name;
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 3; ++c) {
        const std::string want = std::string(k.expect[r - 1][c - 1]) == "."
                                     ? std::to_string(r) + "," + std::to_string(c)
                                     : k.expect[r - 1][c - 1];
        EXPECT_EQ(f.cells.Get(r, c), want) << k.name << " at " << r << "," << c;
      }
    }
    EXPECT_EQ(f.cells.Get(0, 1), "H") << k.name;
  }
}

TEST(GridOps, PasteOfAnEmptyClipboardOnlyCollapsesTheSelection) {
  Fixture f{Numbered(5, 4), {}};
  f.Select(3, 3, 2, 1);
  GridPaste(f.ref(), "");
  EXPECT_EQ(f.cells, Numbered(5, 4));
  EXPECT_EQ(f.cursor.row, 2);
  EXPECT_EQ(f.cursor.col, 1);
  EXPECT_EQ(f.cursor.rowSel, 2);
}

// A grid's rule refuses single pasted cells: they keep their text and are returned in paste
// order; the rest of the paste goes on. The message names the first by data row and column.
TEST(GridOps, PasteSkipsTheCellsTheRuleRefuses) {
  const PasteRule digits = [](int, int, std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  Fixture f{Numbered(5, 4), {}};
  f.Select(2, 1, 2, 1);
  const auto refused = GridPaste(f.ref(), "7\tx\t9\r\n-1\t\t8\r\n", digits).refused;
  EXPECT_EQ(refused, (std::vector<PastedCell>{{2, 2, "x"}, {3, 1, "-1"}}));
  EXPECT_EQ(f.cells.Get(2, 1), "7");
  EXPECT_EQ(f.cells.Get(2, 2), "2,2");
  EXPECT_EQ(f.cells.Get(2, 3), "9");
  EXPECT_EQ(f.cells.Get(3, 1), "3,1");
  EXPECT_EQ(f.cells.Get(3, 2), "");  // an empty cell can be typed (Backspace)
  EXPECT_EQ(PasteRefusedMessage(f.ref(), refused),
            "Pasted text \"x\" cannot be entered in row 2, column 2 (nor in 1 other cell). These "
            "cells were left as they were.");
  // A text without a line break is one cell; a grid without fixed rows counts from row 0.
  Fixture bare{Numbered(5, 4), {}};
  bare.Select(1, 1, 1, 1);
  const auto one = GridPaste(bare.ref(), "a\tb", digits).refused;
  EXPECT_EQ(one, (std::vector<PastedCell>{{1, 1, "a\tb"}}));
  EXPECT_EQ(bare.cells.Get(1, 1), "1,1");
  GridRef noHeadings = bare.ref();
  noHeadings.fixedRows = noHeadings.fixedCols = 0;
  EXPECT_EQ(PasteRefusedMessage(noHeadings, one),
            "Pasted text \"a\tb\" cannot be entered in row 2, column 2. The cell was left as it "
            "was.");
  EXPECT_EQ(PasteRefusedMessage(bare.ref(), {}), "");
}

// A paste larger than the grid keeps what fits and says how much was left out; blank lines and
// cells past the end hold nothing and are not counted.
TEST(GridOps, PasteSaysHowManyRowsAndColumnsDidNotFit) {
  // n lines of "k\t1" with line breaks.
  auto rows = [](int n) {
    std::string t;
    for (int k = 1; k <= n; ++k) t += std::to_string(k) + "\t1\r\n";
    return t;
  };
  struct Case {
    const char* name;
    int atRow, atCol;
    std::string text;
    int kept, leftOut, colsKept, colsLeftOut;
    const char* message;
  } cases[] = {
      {"300 rows into 50", 1, 1, rows(300), 50, 250, 2, 0,
       "Only the first 50 rows of the pasted text fit the table; the other 250 were not pasted."},
      {"from row 49: two fit", 49, 1, rows(4), 2, 2, 2, 0,
       "Only the first 2 rows of the pasted text fit the table; the other 2 were not pasted."},
      {"one row too many", 1, 1, rows(51), 50, 1, 2, 0,
       "Only the first 50 rows of the pasted text fit the table; the other one was not pasted."},
      {"exactly 50 rows and trailing blank lines", 1, 1, rows(50) + "\r\n\t\r\n", 50, 0, 2, 0, ""},
      {"three columns into two", 1, 2, "a\tb\tc\r\nd\te\r\n", 2, 0, 2, 1,
       "Only the first 2 columns of the pasted text fit the table; the other one was not pasted."},
      {"blank cells past the last column", 1, 2, "a\tb\t\t \r\n", 1, 0, 2, 0, ""},
      {"rows and columns", 50, 3, "a\tb\tc\r\nd\r\n", 1, 1, 1, 2,
       "Only the first row of the pasted text fit the table; the other one was not pasted.\n\n"
       "Only the first column of the pasted text fit the table; the other 2 were not pasted."},
  };
  for (const Case& k : cases) {
    Fixture f{Numbered(51, 4), {}};
    f.Select(k.atRow, k.atCol, k.atRow, k.atCol);
    const PasteResult r = GridPaste(f.ref(), k.text);
    EXPECT_EQ(r.rowsKept, k.kept) << k.name;
    EXPECT_EQ(r.rowsLeftOut, k.leftOut) << k.name;
    EXPECT_EQ(r.colsKept, k.colsKept) << k.name;
    EXPECT_EQ(r.colsLeftOut, k.colsLeftOut) << k.name;
    EXPECT_EQ(PasteMessage(f.ref(), r), k.message) << k.name;
  }
  // The first 50 went in, in order.
  Fixture f{Numbered(51, 3), {}};
  f.Select(1, 1, 1, 1);
  GridPaste(f.ref(), rows(300));
  EXPECT_EQ(f.cells.Get(50, 1), "50");
  // Refused cells and rows left out in one message.
  const PasteRule digits = [](int, int, std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  f.Select(49, 1, 49, 1);
  EXPECT_EQ(PasteMessage(f.ref(), GridPaste(f.ref(), "x\r\n2\r\n3\r\n", digits)),
            "Pasted text \"x\" cannot be entered in row 49, column 1. The cell was left as it "
            "was.\n\nOnly the first 2 rows of the pasted text fit the table; the other one was "
            "not pasted.");
}

TEST(GridOps, ClearGridKeepsHeadingsAndGoesToTheFirstCell) {
  Fixture f{Numbered(6, 3), {}};
  f.Select(4, 2, 5, 1);
  ClearGrid(f.ref());
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(f.cells.Get(r, 0), "H");
    for (int c = 1; c < 3; ++c) EXPECT_EQ(f.cells.Get(r, c), r == 0 ? "H" : "");
  }
  EXPECT_EQ(f.cursor, (GridCursor{1, 1, 1, 1, 1}));
}

// Select All takes every data cell up to the last row given and keeps the current cell (a
// heading or a cell past that row gives way to the first data cell); Copy, Paste and typing
// then act as the user expects.
TEST(GridOps, SelectAllKeepsTheCurrentCell) {
  struct Case {
    int row, col, lastRow;
    int expectRow, expectCol, expectLast;
  };
  const Case cases[] = {
      {3, 2, -1, 3, 2, 4},  // inside: stays
      {4, 1, -1, 4, 1, 4},  // a corner: stays
      {1, 1, 9, 1, 1, 4},   // a last row past the grid: the grid's last
      {4, 2, 2, 1, 1, 2},   // below the rows shown: the first data cell
      {0, 2, -1, 1, 1, 4},  // a heading: the first data cell
  };
  for (const Case& k : cases) {
    const std::string name =
        std::to_string(k.row) + "," + std::to_string(k.col) + " to " + std::to_string(k.lastRow);
    Fixture f{Numbered(5, 3), {}};
    f.Select(k.row, k.col, k.row, k.col);
    f.cursor.topRow = 2;
    GridSelectAll(f.ref(), k.lastRow);
    EXPECT_EQ(f.cursor.row, k.expectRow) << name;
    EXPECT_EQ(f.cursor.col, k.expectCol) << name;
    EXPECT_EQ(f.cursor.topRow, 2) << name;
    EXPECT_EQ((std::vector<int>{f.cursor.firstRow(), f.cursor.firstCol(), f.cursor.lastRow(),
                                f.cursor.lastCol()}),
              (std::vector<int>{1, 1, k.expectLast, 2}))
        << name;
    EXPECT_TRUE(f.cursor.Spans()) << name;
    std::string all;
    for (int r = 1; r <= k.expectLast; ++r)
      all += std::to_string(r) + ",1\t" + std::to_string(r) + ",2\r\n";
    EXPECT_EQ(GridCopy(f.ref()), all) << name;
    // Typing goes into the current cell.
    std::string typed;
    TypeIntoCell(f.cells, f.cursor.row, f.cursor.col, typed, '7');
    EXPECT_EQ(f.cells.Get(k.expectRow, k.expectCol), "7") << name;
    EXPECT_EQ(f.cells.Get(1, 1), k.expectRow == 1 && k.expectCol == 1 ? "7" : "1,1") << name;
    // Paste starts at the selection's top-left cell, which becomes current.
    GridPaste(f.ref(), "a\tb\r\n");
    EXPECT_EQ(f.cells.Get(1, 1), "a") << name;
    EXPECT_EQ(f.cells.Get(1, 2), "b") << name;
    EXPECT_EQ(f.cursor, (GridCursor{1, 1, 1, 1, 2})) << name;
  }
}

TEST(GridOps, SelectAllThenDeleteEmptiesEveryDataCell) {
  Fixture f{Numbered(4, 3), {}};
  f.cursor.topRow = 3;
  GridSelectAll(f.ref());
  EXPECT_EQ(f.cursor, (GridCursor{1, 1, 3, 2, 3, 1, 1}));
  GridDelete(f.ref());
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 3; ++c) EXPECT_EQ(f.cells.Get(r, c), "");
  EXPECT_EQ(f.cells.Get(2, 0), "H");
}

// Column 2 of a 6-row grid after a shift of rows, top to bottom.
std::vector<std::string> Column(const TextGrid& g, int col) {
  std::vector<std::string> out;
  for (int r = 0; r < g.Rows(); ++r) out.push_back(g.Get(r, col));
  return out;
}

TEST(GridOps, ShiftRowsAndColumns) {
  {
    Fixture f{Numbered(6, 3), {}};
    f.Select(5, 1, 5, 2);
    GridInsertRows(f.ref(), 2, 2, 5, 2);
    EXPECT_EQ(Column(f.cells, 2), (std::vector<std::string>{"H", "1,2", "", "2,2", "3,2", "4,2"}));
    EXPECT_EQ(Column(f.cells, 1)[2], "2,1");  // other columns untouched
    EXPECT_EQ(f.cursor, (GridCursor{2, 2, 2, 2, 1}));
  }
  {
    Fixture f{Numbered(6, 3), {}};
    GridDeleteRows(f.ref(), 2, 2, 5, 2);
    EXPECT_EQ(Column(f.cells, 2), (std::vector<std::string>{"H", "1,2", "3,2", "4,2", "5,2", ""}));
  }
  {
    // At the last row only that cell empties.
    Fixture f{Numbered(6, 3), {}};
    GridDeleteRows(f.ref(), 5, 2, 5, 2);
    EXPECT_EQ(Column(f.cells, 2), (std::vector<std::string>{"H", "1,2", "2,2", "3,2", "4,2", ""}));
    Fixture g{Numbered(6, 3), {}};
    GridInsertRows(g.ref(), 5, 2, 5, 2);
    EXPECT_EQ(Column(g.cells, 2), Column(f.cells, 2));
  }
  {
    Fixture f{Numbered(3, 6), {}};
    GridInsertColumns(f.ref(), 1, 2, 2, 5);
    EXPECT_EQ(f.cells.Get(1, 1), "1,1");
    EXPECT_EQ(f.cells.Get(1, 2), "");
    EXPECT_EQ(f.cells.Get(1, 3), "1,2");
    EXPECT_EQ(f.cells.Get(1, 5), "1,4");  // the last column's text is lost
    EXPECT_EQ(f.cells.Get(2, 3), "2,3");
    GridDeleteColumns(f.ref(), 1, 2, 2, 5);
    EXPECT_EQ(f.cells.Get(1, 2), "1,2");
    EXPECT_EQ(f.cells.Get(1, 4), "1,4");
    EXPECT_EQ(f.cells.Get(1, 5), "");
    // At the last column an insert only empties that cell.
    GridInsertColumns(f.ref(), 2, 5, 2, 5);
    EXPECT_EQ(f.cells.Get(2, 5), "");
    EXPECT_EQ(f.cells.Get(2, 4), "2,4");
  }
  // Outside 0 to last nothing happens, the cursor included.
  for (auto [row, col] : std::vector<std::pair<int, int>>{{-1, 1}, {6, 1}, {1, -1}, {1, 3}}) {
    Fixture f{Numbered(6, 3), {}};
    f.Select(3, 1, 4, 2);
    const GridCursor before = f.cursor;
    GridInsertRows(f.ref(), row, col, 5, 2);
    GridDeleteRows(f.ref(), row, col, 5, 2);
    GridInsertColumns(f.ref(), row, col, 5, 2);
    GridDeleteColumns(f.ref(), row, col, 5, 2);
    EXPECT_EQ(f.cells, Numbered(6, 3)) << row << "," << col;
    EXPECT_EQ(f.cursor, before);
  }
}

TEST(GridOps, InsertAndDeleteCellsFollowTheGridsShape) {
  // A 2-row, 20-column profile grid shifts along the current row.
  Fixture wide{Numbered(3, 21), {}};
  wide.cursor.SetCurrent(2, 4);
  GridInsertCells(wide.ref());
  EXPECT_EQ(wide.cells.Get(2, 4), "");
  EXPECT_EQ(wide.cells.Get(2, 5), "2,4");
  EXPECT_EQ(wide.cells.Get(2, 20), "2,19");
  EXPECT_EQ(wide.cells.Get(1, 5), "1,5");
  GridDeleteCells(wide.ref());
  EXPECT_EQ(wide.cells.Get(2, 19), "2,19");
  EXPECT_EQ(wide.cells.Get(2, 4), "2,4");
  EXPECT_EQ(wide.cells.Get(2, 20), "");

  // A 50-row, 2-column table shifts down the current column.
  Fixture tall{Numbered(51, 3), {}};
  tall.cursor.SetCurrent(5, 2);
  GridInsertCells(tall.ref());
  EXPECT_EQ(tall.cells.Get(5, 2), "");
  EXPECT_EQ(tall.cells.Get(6, 2), "5,2");
  EXPECT_EQ(tall.cells.Get(50, 2), "49,2");
  EXPECT_EQ(tall.cells.Get(6, 1), "6,1");
  GridDeleteCells(tall.ref());
  EXPECT_EQ(tall.cells.Get(5, 2), "5,2");
  EXPECT_EQ(tall.cells.Get(50, 2), "");

  // A heading row or column as the current cell does nothing.
  Fixture head{Numbered(3, 21), {}};
  head.cursor.SetCurrent(0, 4);
  GridInsertCells(head.ref());
  EXPECT_EQ(head.cells, Numbered(3, 21));
  Fixture side{Numbered(51, 3), {}};
  side.cursor.SetCurrent(5, 0);
  GridDeleteCells(side.ref());
  EXPECT_EQ(side.cells, Numbered(51, 3));
}

TEST(GridOps, TypingAndBackspaceInACell) {
  TextGrid g(3, 3);
  std::string typed;
  g.Set(1, 1, "7");
  TypeIntoCell(g, 1, 1, typed, '1');
  TypeIntoCell(g, 1, 1, typed, '2');
  EXPECT_EQ(g.Get(1, 1), "12");
  typed.clear();
  g.Set(2, 2, "123");
  EXPECT_TRUE(BackspaceInCell(g, 2, 2, typed));
  EXPECT_EQ(g.Get(2, 2), "12");
  TypeIntoCell(g, 2, 2, typed, '5');
  EXPECT_EQ(g.Get(2, 2), "125");
  typed.clear();
  EXPECT_FALSE(BackspaceInCell(g, 1, 2, typed));
}

}  // namespace
}  // namespace orvane::core
