/*
 * Feeds keys one at a time to GridKeyPress on fresh copies of the input grids and checks the
 * cells, the cursor and the reported outcome. A table of cases covers typing, Backspace and Enter
 * for six kinds of grid; the key state refers to the test's own grid and entry text, so what one
 * key changes is there for the next. A second test follows the entry text across an Enter. The
 * last one checks that GridCellTakes holds a pasted text to the rules for typed keys.
 */
#include "gui/input_spillway/grid_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "deck/models.h"

namespace orvane::inputspillway {
namespace {

using deck::TextGrid;

// Takes the grid out of a newly built form, so it comes with the form's preset cells and size. The
// cases count on that: the first time of the variable hydrograph reads "0" although no case fills
// it. The empty grid at the end is reached only by a value outside the enumeration.
TextGrid GridOf(GridKind kind) {
  switch (kind) {
    case GridKind::Profile:
      return deck::frmAuxSpillwayProfile().grdProfile;
    case GridKind::Geology:
      return deck::frmAuxSpillwayProfile().grdTable;
    case GridKind::Conditions:
      return deck::frmAuxSpillwayProfile().grdCond;
    case GridKind::HydroConst:
      return deck::frmHydrographData().grdTable;
    case GridKind::HydroVar:
      return deck::frmHydrographData().varTable;
    case GridKind::Rating:
      return deck::frmAuxRatingTable().grdTable[0];
  }
  return {};
}

// One row of the table: keys typed from a start cell on a grid with some
// cells filled; "\b" is Backspace and "\r" Enter.
struct Case {
  const char* name;
  GridKind kind;
  // Cells as ((row, column), text), set before the first key on top of the form's presets.
  std::vector<std::pair<std::pair<int, int>, const char*>> filled;
  // Cell the cursor is on when the first key arrives.
  int row, col;
  const char* keys;
  // expected
  std::vector<std::pair<std::pair<int, int>, const char*>> cells;
  // Where the cursor must be after the last key. It equals the start cell when the key was refused
  // or was plain typing.
  int endRow, endCol;
  // Sum over all keys: the five characters "-/ :@" typed into a conditions cell give 5.
  int beeps = 0;
  const char* message = "";  // message of the last key
  bool focusNext = false;
  // Checked when true. For cases with Enter the loop below demands that nothing was marked,
  // whatever is written here.
  bool modified = false;  // any key marked the input modified
  int enterPressed = -2;  // -1: untouched (still true), 0 cleared, 1 set, -2 not checked
  // Last row shown, or -1 to leave it unset. In the conditions grid Enter on row 3 goes to row 4,
  // but with 3 given here it goes to row 2 of the next column.
  int lastRow = -1;
  int lastCol = -1;
};

// In the profile and geology grids row 1 holds stations and row 2 elevations, so Enter runs down a
// column and then to the next one. With stations 5 and 4 in columns 1 and 2, Enter on the 4
// empties that cell and stays there. A retardance letter is converted only when it stands alone in
// row 2: "A" becomes "10.0", while "1A" stays as typed.
TEST(GridKeyPress, RulesOfEveryGrid) {
  using K = GridKind;
  // clang-format off
  const Case cases[] = {
      // Characters: accepted, refused, replacing the cell, Backspace.
      {"profile accepts digits . -", K::Profile, {}, 1, 1, "-1.5", {{{1, 1}, "-1.5"}}, 1, 1, 0, "", false, true, 0},
      {"profile refuses letters", K::Profile, {}, 1, 1, "1a", {{{1, 1}, "1"}}, 1, 1, 1, "", false, true, 0},
      {"geology accepts -", K::Geology, {}, 2, 5, "-3", {{{2, 5}, "-3"}}, 2, 5, 0, "", false, true, 0},
      {"rating accepts -", K::Rating, {}, 3, 2, "-3.", {{{3, 2}, "-3."}}, 3, 2, 0, "", false, true, -1},
      {"Backspace shortens an untouched cell", K::Profile, {{{1, 1}, "123"}}, 1, 1, "\b", {{{1, 1}, "12"}}, 1, 1, 0, "", false, true, 0},
      {"first digit typed replaces the cell", K::Profile, {{{1, 1}, "123"}}, 1, 1, "7", {{{1, 1}, "7"}}, 1, 1},
      {"Backspace then typing continues the text", K::Rating, {{{1, 1}, "123"}}, 1, 1, "\b4", {{{1, 1}, "124"}}, 1, 1, 0, "", false, true},
      {"hydro const refuses -", K::HydroConst, {}, 1, 1, "-5", {{{1, 1}, "5"}}, 1, 1, 1, "", false, true, 0},
      {"hydro var refuses -", K::HydroVar, {}, 2, 0, "-5", {{{2, 0}, "5"}}, 2, 0, 1, "", false, true, -1},
      {"hydro var: no Backspace on the first time", K::HydroVar, {}, 1, 0, "\b", {{{1, 0}, "0"}}, 1, 0, 1, "", false, false, -1},
      {"hydro var: typing on the first time", K::HydroVar, {}, 1, 0, "2", {{{1, 0}, "2"}}, 1, 0, 0, "", false, true, -1},
      {"hydro Backspace on an empty cell", K::HydroConst, {}, 4, 1, "\b", {{{4, 1}, ""}}, 4, 1, 0, "", false, false, 0},
      {"conditions refuse - / blank : @", K::Conditions, {}, 3, 1, "-/ :@", {{{3, 1}, ""}}, 3, 1, 5},
      {"conditions accept F z ~ in any row", K::Conditions, {}, 4, 2, "Fz~", {{{4, 2}, "Fz~"}}, 4, 2, 0, "", false, true, 0},
      {"conditions: letters A-E only in row 2", K::Conditions, {}, 3, 1, "Ab", {{{3, 1}, ""}}, 3, 1, 2},
      {"retardance letter becomes its index", K::Conditions, {}, 2, 1, "A", {{{2, 1}, "10.0"}}, 2, 1, 0, "", false, true, 0},
      {"second letter after an index refused", K::Conditions, {}, 2, 1, "aB", {{{2, 1}, "10.0"}}, 2, 1, 1},
      {"1 then A leaves 1A", K::Conditions, {}, 2, 1, "1A", {{{2, 1}, "1A"}}, 2, 1},
      {"e gives its index", K::Conditions, {}, 2, 3, "e", {{{2, 3}, "2.9"}}, 2, 3},
      // Enter in the profile and geology grids.
      {"station empty: must contain data", K::Profile, {}, 1, 3, "\r", {}, 1, 3, 0, kCellMustContainData, false, false, 0},
      {"station goes to its elevation", K::Profile, {{{1, 1}, "5"}}, 1, 1, "\r", {}, 2, 1},
      {"equal station passes", K::Profile, {{{1, 1}, "5"}, {{1, 2}, "5"}}, 1, 2, "\r", {}, 2, 2},
      {"smaller station refused and emptied", K::Profile, {{{1, 1}, "5"}, {{1, 2}, "4"}}, 1, 2, "\r", {{{1, 2}, ""}}, 1, 2, 0, kValuesMustIncrease},
      {"negative station after an empty cell", K::Profile, {{{1, 3}, "-1"}}, 1, 3, "\r", {{{1, 3}, ""}}, 1, 3, 0, kValuesMustIncrease},
      {"station in column 1 never compared", K::Profile, {{{1, 1}, "-9"}}, 1, 1, "\r", {}, 2, 1},
      {"elevation to the next station", K::Profile, {{{1, 1}, "0"}, {{2, 1}, "100"}}, 2, 1, "\r", {}, 1, 2},
      {"empty elevation under empty station moves up", K::Profile, {}, 2, 4, "\r", {}, 1, 4, 0, kCellMustContainData},
      {"empty elevation under a station stays", K::Profile, {{{1, 4}, "9"}}, 2, 4, "\r", {}, 2, 4, 0, kCellMustContainData},
      {"filled last elevation: focus to Next", K::Geology, {{{1, 100}, "9"}, {{2, 100}, "1"}}, 2, 100, "\r", {}, 1, 100, 0, "", true},
      {"empty last elevation under a station", K::Geology, {{{1, 100}, "9"}}, 2, 100, "\r", {}, 2, 100, 0, kCellMustContainData},
      {"last profile cell, empty station: Next", K::Profile, {}, 2, 21, "\r", {}, 1, 21, 0, "", true},
      // Enter in the conditions grid.
      {"conditions down a row", K::Conditions, {}, 3, 20, "\r", {}, 4, 20, 0, "", false, false, 1},
      {"conditions last row to next column", K::Conditions, {}, 5, 7, "\r", {}, 2, 8, 0, "", false, false, 1},
      {"conditions last of all wraps", K::Conditions, {}, 5, 20, "\r", {}, 2, 1, 0, "", false, false, 1},
      {"conditions with two rows shown", K::Conditions, {}, 3, 4, "\r", {}, 2, 5, 0, "", false, false, 1, 3},
      {"pasted letter converted on Enter", K::Conditions, {{{2, 1}, "c"}}, 2, 1, "\r", {{{2, 1}, "5.6"}}, 3, 1, 0, "", false, false, 1},
      {"letter outside row 2 stays on Enter", K::Conditions, {{{3, 1}, "c"}}, 3, 1, "\r", {{{3, 1}, "c"}}, 4, 1, 0, "", false, false, 1},
      // Enter in the hydrograph grids.
      {"hydro const one row down", K::HydroConst, {}, 7, 1, "\r", {}, 8, 1, 0, "", false, false, 1},
      {"hydro const stays on the last row", K::HydroConst, {}, 5000, 1, "\r", {}, 5000, 1, 0, "", false, false, 1},
      {"hydro var time to discharge", K::HydroVar, {}, 3, 0, "\r", {}, 3, 1, 0, "", false, false, -1},
      {"hydro var discharge to next time", K::HydroVar, {}, 3, 1, "\r", {}, 4, 0, 0, "", false, false, -1},
      {"hydro var last discharge wraps", K::HydroVar, {}, 5000, 1, "\r", {}, 1, 0, 0, "", false, false, -1},
      // Enter in the rating grid.
      {"rating elevation to discharge", K::Rating, {{{4, 1}, "10"}, {{4, 2}, "5"}}, 4, 1, "\r", {}, 4, 2},
      {"rating discharge to next elevation", K::Rating, {{{4, 1}, "10"}, {{4, 2}, "5"}}, 4, 2, "\r", {}, 5, 1},
      {"rating empty elevation beside a discharge", K::Rating, {{{4, 2}, "5"}}, 4, 1, "\r", {}, 4, 1, 0, kCellMustContainData},
      {"rating empty discharge beside an elevation", K::Rating, {{{4, 1}, "10"}}, 4, 2, "\r", {}, 4, 2, 0, kCellMustContainData},
      {"rating empty row passes", K::Rating, {}, 4, 1, "\r\r", {}, 5, 1},
      {"rating column 3 to next row", K::Rating, {}, 9, 3, "\r", {}, 10, 1},
      {"rating last row to Next", K::Rating, {{{50, 1}, "1"}, {{50, 2}, "2"}}, 50, 2, "\r", {}, 50, 2, 0, "", true},
      {"rating column 1 of the last row", K::Rating, {{{50, 1}, "1"}, {{50, 2}, "2"}}, 50, 1, "\r", {}, 50, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new grid for each case, so no cell or cursor is carried over from the one before.
    TextGrid g = GridOf(c.kind);
    for (const auto& [rc, text] : c.filled) g.Set(rc.first, rc.second, text);
    std::string entry;
    // Starts as true so that a key which clears the flag can be told from one that leaves it
    // alone.
    bool enterPressed = true;
    GridKeyState s{c.kind, g, c.row, c.col, entry, &enterPressed, c.lastRow, c.lastCol};
    int beeps = 0;
    bool modified = false;
    GridKeyOutcome last;
    // Beeps and the modified mark are gathered over all keys, while message and focus are judged
    // on the last one. With "\r\r" on an empty rating row the first Enter moves from column 1 to 2
    // and the second to row 5.
    for (const char* k = c.keys; *k; ++k) {
      last = GridKeyPress(s, static_cast<unsigned char>(*k));
      beeps += last.beep;
      modified |= last.modified;
    }
    // Looks at the listed cells alone; other cells are not compared.
    for (const auto& [rc, text] : c.cells) EXPECT_EQ(g.Get(rc.first, rc.second), text);
    EXPECT_EQ(s.row, c.endRow);
    EXPECT_EQ(s.col, c.endCol);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(last.message, c.message);
    EXPECT_EQ(last.focusNext, c.focusNext);
    if (c.modified) {
      EXPECT_TRUE(modified);
    }
    // Enter must not mark the input as modified, even when it empties a refused station or
    // converts a pasted letter, and it must leave the entry text empty. A case that mixed typing
    // with Enter would fail here, because its typed keys do set the mark.
    if (std::string(c.keys).find('\r') != std::string::npos) {
      EXPECT_FALSE(modified);
      EXPECT_TRUE(entry.empty());
    }
    if (c.enterPressed > -2) {
      // Both -1 and 1 expect true, as the flag started that way; 0 expects that it was cleared.
      EXPECT_EQ(enterPressed, c.enterPressed != 0);
    }
  }
}

TEST(GridKeyPress, EntryTextFollowsTheCell) {
  // A selection change empties CellEntryText (the screen does that); typing
  // then replaces the new cell instead of continuing the old text.
  TextGrid g = deck::frmHydrographData().grdTable;
  std::string entry;
  bool enter = false;
  GridKeyState s{GridKind::HydroConst, g, 1, 1, entry, &enter};
  // "1" and "2" build up "12" in row 1. Enter moves to row 2 and drops the entry text, so "3"
  // starts a new cell; had the text been kept, row 2 would read "123".
  for (char k : std::string("12\r3")) GridKeyPress(s, k);
  EXPECT_EQ(g.Get(1, 1), "12");
  EXPECT_EQ(g.Get(2, 1), "3");
  EXPECT_EQ(s.row, 2);
  EXPECT_FALSE(enter);  // cleared by the "3" typed after Enter
}

}  // namespace
}  // namespace orvane::inputspillway

namespace orvane::inputspillway {
namespace {

// What a pasted cell may hold: exactly what typing could put there.
TEST(GridCellTakes, APastedCellObeysTheTypingRules) {
  // The column is no part of the question: the kind of grid and the row decide which characters
  // are taken.
  struct Case {
    GridKind kind;
    int row;
    const char* text;
    bool takes;
  };
  // One unfit character refuses the whole text: the blank in "1 ", the e in "1e3", the tab in
  // "7\t8". An empty text is taken. "B" passes in conditions row 2 but "BB" does not, just as a
  // second typed letter is refused.
  const Case cases[] = {
      {GridKind::HydroConst, 3, "12.5", true}, {GridKind::HydroConst, 3, "abc", false},
      {GridKind::HydroVar, 1, "-2", false},    {GridKind::HydroVar, 4, "", true},
      {GridKind::HydroVar, 4, "1 ", false},    {GridKind::Rating, 2, "-2.5", true},
      {GridKind::Profile, 1, "1e3", false},    {GridKind::Conditions, 2, "B", true},
      {GridKind::Conditions, 2, "BB", false},  {GridKind::Conditions, 3, "b", false},
      {GridKind::Conditions, 4, "12.5", true}, {GridKind::Geology, 2, "7\t8", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridCellTakes(c.kind, c.row, c.text), c.takes)
        << static_cast<int>(c.kind) << " row " << c.row << " \"" << c.text << "\"";
}

}  // namespace
}  // namespace orvane::inputspillway
