// Keystrokes typed into the editable grids of the hydrograph and auxiliary
// spillway screens. The grids display cells only; this controller turns each
// key into cell text, moves the current cell on Enter and checks the cell.
// One controller serves all six grids; the windows pass the key and act on the
// outcome (beep, message, focus, scrolling).
#pragma once

#include <string>
#include <string_view>

#include "deck/grid.h"

namespace orvane::inputspillway {

enum class GridKind {
  Profile,     // surface profile grdProfile: row 1 stations, row 2 elevations
  Geology,     // material boundary grid, same rules as Profile
  Conditions,  // surface conditions grdCond: rows 2 to 5, one reach a column
  HydroConst,  // constant-step hydrograph grdTable: discharges in column 1
  HydroVar,    // variable-step hydrograph varTable: time and discharge
  Rating,      // auxiliary spillway rating grdTable: elevation, discharge
};

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;

// What one key acts on. row and col name the current cell and are updated.
struct GridKeyState {
  GridKind kind;
  deck::TextGrid& cells;
  int row = 1;
  int col = 1;
  std::string& cellEntryText;    // CellEntryText of the screen
  bool* enterPressed = nullptr;  // EnterPressed of the screen; null where it has none
  // Last row and column in use; -1 takes the grid's own (the conditions grid
  // shows fewer rows for some analyses).
  int lastRow = -1;
  int lastCol = -1;
};

struct GridKeyOutcome {
  bool swallowed = false;    // the key was refused
  bool beep = false;         // ... with the system beep
  bool textChanged = false;  // the text of a cell changed
  bool moved = false;        // the current cell changed
  bool scroll = false;       // bring the current cell into view
  bool focusNext = false;    // the screen's Next button takes the focus
  bool modified = false;     // the key marks the input modified
  std::string message;       // a "Data Check" message to show, or empty
};

inline constexpr const char* kDataCheckTitle = "Data Check";
inline constexpr const char* kCellMustContainData = "This cell must contain data.";
inline constexpr const char* kValuesMustIncrease = "Values must be increasing.";

// Handles one key: a character code (Latin-1), kKeyBackspace or kKeyEnter.
GridKeyOutcome GridKeyPress(GridKeyState& s, int key);

// True when typing could have put `text` into a cell of `row` of such a grid: every
// character is one its key filter takes there (the rule a pasted cell obeys too).
bool GridCellTakes(GridKind kind, int row, std::string_view text);

}  // namespace orvane::inputspillway
