// The cell editor of the tailwater, storage and crest profile grids.
#include "gui/pagekit/cell_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/models.h"

namespace orvane::pagekit {
namespace {

// Holds all that outlives a key: the cells, the cursor and the text typed so far. editor() builds
// a new CellEditor on every call, so a state that one key leaves for the next must be kept in
// these fields.
struct Grid {
  CellGrid kind;
  deck::TextGrid cells;
  core::GridCursor cursor;
  std::string typed;

  explicit Grid(CellGrid k)
      : kind(k),
        cells(k == CellGrid::Tailwater ? deck::frmPSRatingTable().grdTable
              : k == CellGrid::Storage ? deck::frmStructureTable().grdTable
                                       : deck::frmDamSurface().grdTable) {}
  CellEditor editor() { return {kind, cells, cursor, typed}; }
  // Sends the keys one by one and returns the result of the last key only; an empty string gives a
  // default result. The cast keeps a character above 127 from turning negative where char is
  // signed.
  CellKeyResult Type(const std::string& keys) {
    CellKeyResult last;
    for (char c : keys) last = editor().Key(static_cast<unsigned char>(c));
    return last;
  }
  CellKeyResult Enter() { return editor().Key(kKeyEnter); }
  // Moves the cursor first and then reports the change, as a click on another cell would. Without
  // the CellChanged call the text typed in the old cell would still count in the new one.
  void At(int r, int c) {
    cursor.SetCurrent(r, c);
    editor().CellChanged();
  }
};

TEST(CellEditor, TypingReplacesThenAppendsAndBackspaceEdits) {
  for (CellGrid kind : {CellGrid::Tailwater, CellGrid::Storage, CellGrid::Crest}) {
    Grid g(kind);
    g.cells.Set(1, 1, "7");
    g.At(1, 1);
    // The cell holds "7": the first key replaces it with "1", the second appends, giving "12" and
    // not "712".
    g.Type("12");
    EXPECT_EQ(g.cells.Get(1, 1), "12");
    g.cells.Set(2, 1, "123");
    g.At(2, 1);
    // Backspace as the first key in a cell works on the text already there, 123 to 12, instead of
    // replacing it. The "5" that follows is then appended, giving 125.
    CellKeyResult r = g.editor().Key(kKeyBackspace);
    EXPECT_TRUE(r.textChanged);
    EXPECT_EQ(g.cells.Get(2, 1), "12");
    g.Type("5");
    EXPECT_EQ(g.cells.Get(2, 1), "125");
    // Refused keys beep and leave the cell.
    for (char c : std::string("a +e,")) {
      // One key at a time, because Type returns only the last result and each refused key has to
      // be seen beeping.
      r = g.Type(std::string(1, c));
      EXPECT_TRUE(r.beep) << c;
      EXPECT_FALSE(r.textChanged);
    }
    EXPECT_EQ(g.cells.Get(2, 1), "125");
    // The form is not checked while typing.
    g.At(1, 2);
    // Only single characters are refused: digits, the minus sign and the point pass in any
    // arrangement, so a text that is no number can stand in a cell.
    g.Type("-1.2.3");
    EXPECT_EQ(g.cells.Get(1, 2), "-1.2.3");
    // Another cell clicked: the first keeps its text, the new one starts afresh.
    g.At(2, 2);
    // Had the typed text been carried over from the cell before, this cell would read "-1.2.39".
    g.Type("9");
    EXPECT_EQ(g.cells.Get(1, 2), "-1.2.3");
    EXPECT_EQ(g.cells.Get(2, 2), "9");
  }
}

// One Enter: the cells set beforehand, the cell it is pressed on, what follows.
struct EnterCase {
  const char* name;
  std::vector<std::tuple<int, int, const char*>> cells;
  int row, col;
  // The cell the cursor must be on after Enter; the same as row and col where Enter is refused or
  // has nowhere to go.
  int toRow, toCol;
  const char* message;
  // True where Enter leaves the grid, so that the focus goes on to the Next button.
  bool focusNext;
  const char* after = nullptr;  // the text the cell is left with, when it changes
};

// Runs each case on a Grid of its own, so no text or cursor position passes from one case to
// another. The cells are written straight into the grid, as if loaded, and not typed.
void RunEnter(CellGrid kind, const std::vector<EnterCase>& cases) {
  for (const EnterCase& k : cases) {
    Grid g(kind);
    for (const auto& [r, c, t] : k.cells) g.cells.Set(r, c, t);
    const std::string before = g.cells.Get(k.row, k.col);
    g.At(k.row, k.col);
    // Set after At, so that the empty typed text expected at the end is the work of Enter and not
    // of CellChanged.
    g.typed = "x";
    const CellKeyResult out = g.Enter();
    EXPECT_EQ(g.cursor.row, k.toRow) << k.name;
    EXPECT_EQ(g.cursor.col, k.toCol) << k.name;
    EXPECT_EQ(out.message, k.message) << k.name;
    EXPECT_EQ(out.focusNext, k.focusNext) << k.name;
    // A null after means that Enter must leave the text alone; an empty string means that it must
    // clear the cell.
    EXPECT_EQ(g.cells.Get(k.row, k.col), k.after ? k.after : before) << k.name;
    EXPECT_EQ(g.typed, "") << k.name;
  }
}

TEST(CellEditor, TailwaterEnter) {
  // Rows run down with two columns each. Column 1 must not fall: 4.5 under 5 is cleared and the
  // cursor stays, while 5 under 5 moves on to column 2. An empty column 2 sends the cursor back to
  // column 1 only when that is empty too. Row 50 is the last: leaving it puts the cursor in its
  // column 1 and passes the focus on, even when the row is wholly empty.
  RunEnter(
      CellGrid::Tailwater,
      {
          {"row 1 has no order check", {{1, 1, "5"}}, 1, 1, 1, 2, "", false},
          {"smaller than the row above",
           {{2, 1, "5"}, {3, 1, "4.5"}},
           3,
           1,
           3,
           1,
           kValuesMustIncrease,
           false,
           ""},
          {"equal passes", {{2, 1, "5"}, {3, 1, "5"}}, 3, 1, 3, 2, "", false},
          {"leading number: 1.2.3 reads 1.2",
           {{2, 1, "1.1"}, {3, 1, "1.2.3"}},
           3,
           1,
           3,
           2,
           "",
           false},
          {"empty column 1", {}, 4, 1, 4, 1, kCellMustContainData, false},
          {"empty column 2 of an empty row waits in column 1",
           {},
           4,
           2,
           4,
           1,
           kCellMustContainData,
           false},
          {"empty column 2 beside an elevation",
           {{4, 1, "3"}},
           4,
           2,
           4,
           2,
           kCellMustContainData,
           false},
          {"column 2 with text goes to the next row",
           {{4, 1, "3"}, {4, 2, "7"}},
           4,
           2,
           5,
           1,
           "",
           false},
          {"last cell loaded from a file", {{50, 1, "9"}, {50, 2, "70"}}, 50, 2, 50, 1, "", true},
          {"last cell empty under an elevation",
           {{50, 1, "9"}},
           50,
           2,
           50,
           2,
           kCellMustContainData,
           false},
          {"last row wholly empty", {}, 50, 2, 50, 1, "", true},
      });
}

TEST(CellEditor, StorageEnter) {
  // Four columns and no order check: 90 under 100 passes. An empty text and a single blank differ:
  // Enter on an empty (4, 2) goes to (4, 3), but on a blank in (7, 2) it skips the rest of the row
  // to (8, 1). In the last cell, (50, 4), the value above matters: with 3 in row 49, an empty cell
  // is refused, and a filled one ends on (49, 4) with the focus passed on.
  RunEnter(CellGrid::Storage,
           {
               {"empty discharge passes without a message", {{4, 1, "100"}}, 4, 2, 4, 3, "", false},
               {"elevation required", {}, 4, 1, 4, 1, kCellMustContainData, false},
               {"no order check", {{1, 1, "100"}, {2, 1, "90"}}, 2, 1, 2, 2, "", false},
               {"column 4 goes to the next row", {{7, 4, "12"}}, 7, 4, 8, 1, "", false},
               {"a single blank goes to the next row", {{7, 2, " "}}, 7, 2, 8, 1, "", false},
               {"a single blank on row 50 leaves for Next",
                {{50, 1, "5"}, {50, 2, " "}},
                50,
                2,
                50,
                2,
                "",
                true},
               {"last cell: checks row 49 and stays there",
                {{49, 4, "3"}, {50, 4, "4"}},
                50,
                4,
                49,
                4,
                "",
                true},
               {"last cell empty under a value",
                {{49, 4, "3"}},
                50,
                4,
                50,
                4,
                kCellMustContainData,
                false},
           });
}

TEST(CellEditor, CrestEnter) {
  // Points run across: row 1 holds the station and row 2 the elevation, so Enter goes down from
  // (1, 2) to (2, 2) and from (2, 3) up to (1, 4). Stations are compared with the column to the
  // left: 90 after 100 is cleared, 100 after 100 passes. Column 101 is the last point.
  RunEnter(
      CellGrid::Crest,
      {
          {"station 90 after 100",
           {{1, 1, "100"}, {1, 2, "90"}},
           1,
           2,
           1,
           2,
           kValuesMustIncrease,
           false,
           ""},
          {"station 100 after 100", {{1, 1, "100"}, {1, 2, "100"}}, 1, 2, 2, 2, "", false},
          {"empty elevation under an empty station", {}, 2, 3, 1, 3, kCellMustContainData, false},
          {"empty elevation under a station",
           {{1, 3, "5"}},
           2,
           3,
           2,
           3,
           kCellMustContainData,
           false},
          {"elevation goes to the next point", {{1, 3, "5"}, {2, 3, "8"}}, 2, 3, 1, 4, "", false},
          {"a single-blank station stays put", {{1, 4, " "}}, 1, 4, 1, 4, "", false},
          {"column 101 row 2 with an elevation",
           {{1, 101, "9"}, {2, 101, "1"}},
           2,
           101,
           1,
           101,
           "",
           true},
          {"column 101 row 2 without an elevation",
           {{1, 101, "9"}},
           2,
           101,
           2,
           101,
           kCellMustContainData,
           false},
      });
}

TEST(CellEditor, GotFocusStartsAtTheFirstCellOfStorageAndCrest) {
  for (auto [kind, moves] : std::vector<std::pair<CellGrid, bool>>{
           {CellGrid::Storage, true}, {CellGrid::Crest, true}, {CellGrid::Tailwater, false}}) {
    // Starting at (2, 2) tells the two outcomes apart: a grid that moves ends on (1, 1), the
    // tailwater grid keeps its place.
    Grid g(kind);
    g.At(2, 2);
    g.editor().GotFocus();
    EXPECT_EQ(g.cursor.row, moves ? 1 : 2);
    EXPECT_EQ(g.cursor.col, moves ? 1 : 2);
  }
}

}  // namespace
}  // namespace orvane::pagekit
