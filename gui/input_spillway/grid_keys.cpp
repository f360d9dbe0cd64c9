/*
 * Decides what a key does in the spillway and hydrograph grids, without touching a widget.
 * GridKeyPress changes the cells, position and entry text in the state it is given and reports the
 * effects as flags and a message for the caller to act on. Enter checks the cell and moves by the
 * rules of the grid kind, Backspace edits, and other keys must first pass Accepted. GridCellTakes
 * applies the same character rules to a whole text.
 */
#include "gui/input_spillway/grid_keys.h"

#include <cctype>

#include "deck/vbconv.h"
#include "gui/core/grid_ops.h"

namespace orvane::inputspillway {

namespace {

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

bool IsRetardanceLetter(int c) {
  return (c >= 'A' && c <= 'E') || (c >= 'a' && c <= 'e');
}

// The default stands for E, so callers must check IsRetardanceLetter first; otherwise any
// character would give 2.9.
const char* RetardanceIndex(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A':
      return "10.0";
    case 'B':
      return "7.6";
    case 'C':
      return "5.6";
    case 'D':
      return "4.4";
    default:
      return "2.9";
  }
}

bool Blank(const std::string& text) {
  return deck::VbTrim(text).empty();
}

int LastRow(const GridKeyState& s) {
  // A negative lastRow means the limit is not set, and the grid's own last row counts.
  return s.lastRow >= 0 ? s.lastRow : s.cells.Rows() - 1;
}
int LastCol(const GridKeyState& s) {
  return s.lastCol >= 0 ? s.lastCol : s.cells.Cols() - 1;
}

// A character typed into a cell of `row` after `typed` characters.
bool Accepted(GridKind kind, int row, std::size_t typed, int c) {
  switch (kind) {
    case GridKind::Profile:
    case GridKind::Geology:
    case GridKind::Rating:
      return IsDigit(c) || c == '.' || c == '-';
    case GridKind::HydroConst:
    case GridKind::HydroVar:
      return IsDigit(c) || c == '.';
    case GridKind::Conditions:
      // These letters pass only in row 2 and with at most one character typed. After a first A the
      // entry is 10.0, four characters long, so a second letter is refused.
      if (IsRetardanceLetter(c)) return row == 2 && typed <= 1;
      return IsDigit(c) || c == '.' || c >= 'A';
  }
  return false;
}

bool Accepted(const GridKeyState& s, int c) {
  return Accepted(s.kind, s.row, s.cellEntryText.size(), c);
}

bool IsHydro(GridKind kind) {
  return kind == GridKind::HydroConst || kind == GridKind::HydroVar;
}

void MoveTo(GridKeyState& s, GridKeyOutcome& out, int row, int col) {
  // Once set, moved stays set, even if a later call returns to the starting cell, as EnterProfile
  // can do.
  if (row != s.row || col != s.col) out.moved = true;
  s.row = row;
  s.col = col;
}

void SetCell(GridKeyState& s, GridKeyOutcome& out, int row, int col, const std::string& text) {
  if (s.cells.Get(row, col) != text) out.textChanged = true;
  s.cells.Set(row, col, text);
}

// Enter in the profile and geology grids.
void EnterProfile(GridKeyState& s, GridKeyOutcome& out) {
  const int lastRow = LastRow(s), lastCol = LastCol(s);
  const std::string& cell = s.cells.Get(s.row, s.col);
  if (s.row == lastRow && s.col == lastCol) {
    const int row = s.row;
    // The emptiness is noted for the last cell before the position moves to row 1. Only a filled
    // row 1 over an empty last cell sends the user back; if both are empty, the column counts as
    // unused and the focus goes on.
    const bool lastEmpty = Blank(cell);
    MoveTo(s, out, 1, s.col);
    if (!Blank(s.cells.Get(1, s.col)) && lastEmpty) {
      out.message = kCellMustContainData;
      MoveTo(s, out, row, s.col);
    } else {
      out.focusNext = true;
    }
  } else if (s.row == 1) {
    if (Blank(cell)) {
      out.message = kCellMustContainData;
    } else if (s.col >= 2 &&
               deck::LeadingNumber(cell) < deck::LeadingNumber(s.cells.Get(s.row, s.col - 1))) {
      out.message = kValuesMustIncrease;
      SetCell(s, out, s.row, s.col, "");
    } else {
      MoveTo(s, out, 2, s.col);
    }
  } else if (s.row == 2) {
    if (Blank(cell)) {
      // With both cells of the column empty, the user is sent to row 1 to start there; the message
      // comes in either case.
      if (Blank(s.cells.Get(1, s.col))) MoveTo(s, out, 1, s.col);
      out.message = kCellMustContainData;
    } else if (s.col < LastCol(s)) {
      MoveTo(s, out, 1, s.col + 1);
    }
  }
}

void EnterConditions(GridKeyState& s, GridKeyOutcome& out) {
  const std::string& cell = s.cells.Get(s.row, s.col);
  // Turns a lone letter still in the cell into its value, for example B into 7.6, before the move
  // leaves it behind.
  if (s.row == 2 && cell.size() == 1 && IsRetardanceLetter(static_cast<unsigned char>(cell[0])))
    SetCell(s, out, s.row, s.col, RetardanceIndex(cell[0]));
  const int lastRow = LastRow(s), lastCol = LastCol(s);
  if (s.row < lastRow) {
    MoveTo(s, out, s.row + 1, s.col);
  } else if (s.col < lastCol) {
    // A new column starts at row 2, not row 1; after the last column the walk returns to column 1.
    MoveTo(s, out, 2, s.col + 1);
  } else {
    MoveTo(s, out, 2, 1);
  }
}

// One row down in a hydrograph grid; the last row stays where it is.
void HydroDown(GridKeyState& s, GridKeyOutcome& out, int col) {
  if (s.row < s.cells.Rows() - 1) {
    MoveTo(s, out, s.row + 1, col);
    out.scroll = true;
  }
}

void EnterRating(GridKeyState& s, GridKeyOutcome& out) {
  const int lastRow = LastRow(s);
  if (s.col == 1 || s.col == 2) {
    // Columns 1 and 2 form a pair, and an empty cell is refused only if its partner is filled. A
    // row with both empty can be passed.
    const int partner = s.col == 1 ? 2 : 1;
    if (Blank(s.cells.Get(s.row, s.col)) && !Blank(s.cells.Get(s.row, partner))) {
      out.message = kCellMustContainData;
      return;
    }
  }
  if (s.col == 1) {
    MoveTo(s, out, s.row, 2);
  } else if (s.row < lastRow) {
    MoveTo(s, out, s.row + 1, 1);
    out.scroll = true;
  } else {
    out.focusNext = true;
  }
}

}  // namespace

GridKeyOutcome GridKeyPress(GridKeyState& s, int key) {
  GridKeyOutcome out;
  const bool clearsEnter = s.kind != GridKind::HydroVar && s.kind != GridKind::Rating;
  // The flag is cleared on each key and set again below only by Enter in the kinds that use it. It
  // may be null.
  if (clearsEnter && s.enterPressed) *s.enterPressed = false;

  if (key == kKeyEnter) {
    switch (s.kind) {
      case GridKind::Profile:
      case GridKind::Geology:
        EnterProfile(s, out);
        break;
      case GridKind::Conditions:
        if (s.enterPressed) *s.enterPressed = true;
        EnterConditions(s, out);
        break;
      case GridKind::HydroConst:
        if (s.enterPressed) *s.enterPressed = true;
        HydroDown(s, out, s.col);
        break;
      case GridKind::HydroVar:
        // Enter goes from column 0 to column 1, then to column 0 of the next row; from the last
        // row it wraps to row 1, whereas HydroConst stays put.
        if (s.col == 0) {
          MoveTo(s, out, s.row, 1);
        } else if (s.row < s.cells.Rows() - 1) {
          HydroDown(s, out, 0);
        } else {
          MoveTo(s, out, 1, 0);
          out.scroll = true;
        }
        break;
      case GridKind::Rating:
        EnterRating(s, out);
        break;
    }
    // Ends the entry even when Enter was refused, so the next key starts a new one.
    s.cellEntryText.clear();
    return out;
  }

  if (key == kKeyBackspace) {
    // The first cell of this grid can't be edited with Backspace; the key is refused with a beep.
    if (s.kind == GridKind::HydroVar && s.row == 1 && s.col == 0) {
      out.swallowed = out.beep = true;
      return out;
    }
    const std::string before = s.cells.Get(s.row, s.col);
    if (core::BackspaceInCell(s.cells, s.row, s.col, s.cellEntryText))
      out.textChanged = before != s.cells.Get(s.row, s.col);
    // Every Backspace marks the input; in the hydrograph grids only one that
    // changes a cell (the hydrograph's edits must reach the save prompt too).
    out.modified = !IsHydro(s.kind) || out.textChanged;
    return out;
  }

  // The key must fit in one byte, as it is cast to char below.
  if (key <= 0 || key > 255 || !Accepted(s, key)) {
    out.swallowed = out.beep = true;
    return out;
  }
  const std::string before = s.cells.Get(s.row, s.col);
  core::TypeIntoCell(s.cells, s.row, s.col, s.cellEntryText, static_cast<char>(key));
  out.textChanged = before != s.cells.Get(s.row, s.col);
  // A size of 1 after typing means the letter came first. The entry text is replaced along with
  // the cell, so further keys continue from the number: b gives 7.6.
  if (s.kind == GridKind::Conditions && s.row == 2 && IsRetardanceLetter(key) &&
      s.cellEntryText.size() == 1) {
    s.cellEntryText = RetardanceIndex(static_cast<char>(key));
    SetCell(s, out, s.row, s.col, s.cellEntryText);
  }
  out.modified = true;
  return out;
}

// Replays the text as if it were typed, tracking the entry length as GridKeyPress would. It judges
// characters, not numbers: 1.2.3 passes, and so does an empty text.
bool GridCellTakes(GridKind kind, int row, std::string_view text) {
  std::size_t typed = 0;
  for (const char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    if (c == 0 || !Accepted(kind, row, typed, c)) return false;
    // A letter typed first into a retardance cell is replaced by its value at once.
    typed = kind == GridKind::Conditions && row == 2 && IsRetardanceLetter(c) && typed == 0
                ? std::string(RetardanceIndex(ch)).size()
                : typed + 1;
  }
  return true;
}

}  // namespace orvane::inputspillway
