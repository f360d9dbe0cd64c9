// The cell editor of the numeric input grids: the typing behaviour that turns a text grid
// into a numeric table. One controller serves the tailwater rating, storage and crest
// profile grids; it takes a key for the current cell and returns what the window must do
// (beep, show a "Data Check" message, give the Next button the focus). The window shows the
// message after its key handler has returned.
#pragma once

#include <string>
#include <string_view>

#include "deck/grid.h"
#include "gui/core/grid_ops.h"

namespace orvane::pagekit {

enum class CellGrid {
  Tailwater,  // records are rows; elevation (column 1) and outflow (column 2) both required
  Storage,    // records are rows; only the elevation (column 1) is required
  Crest,      // records are columns; station (row 1) and elevation (row 2) both required
};

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;

inline constexpr const char* kDataCheckTitle = "Data Check";
inline constexpr const char* kCellMustContainData = "This cell must contain data.";
inline constexpr const char* kValuesMustIncrease = "Values must be increasing.";

struct CellKeyResult {
  bool beep = false;         // the key was refused
  bool textChanged = false;  // a cell's text changed
  bool moved = false;        // the current cell changed
  bool focusNext = false;    // the page's Next button takes the focus
  std::string message;       // a "Data Check" message, or empty
};

// The grid, its current cell and the page's TypedText (the characters typed into the
// current cell since it became current).
struct CellEditor {
  CellGrid kind;
  deck::TextGrid& cells;
  core::GridCursor& cursor;
  std::string& typedText;

  // One key: a Latin-1 character code, kKeyBackspace or kKeyEnter.
  CellKeyResult Key(int key);
  // The grid takes the focus: the storage and crest grids start at row 1, column 1.
  void GotFocus();
  // A click or any change of the current cell: the typed text starts again.
  void CellChanged() { typedText.clear(); }
};

// True when typing could have put `text` into a cell: every character is one the editor
// takes (the rule a pasted cell obeys too).
bool CellTakes(std::string_view text);

}  // namespace orvane::pagekit
