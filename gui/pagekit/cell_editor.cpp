/*
 * Turns one key press into a change of the current cell or a move through the grid, and reports
 * the effect in a CellKeyResult. Key handles typing and Backspace itself and hands Enter to a
 * short-lived helper, which applies the rules of the grid's kind. The grid, cursor and typed text
 * belong to the caller and are changed in place, while messages and focus changes are only
 * returned for the window to carry out.
 */
#include "gui/pagekit/cell_editor.h"

#include "deck/vbconv.h"

namespace orvane::pagekit {

namespace {

// Judges a single character without regard to its place in the number. Spaces, commas and letters
// are refused.
bool Accepted(int key) {
  return (key >= '0' && key <= '9') || key == '.' || key == '-';
}

struct Enter {
  CellEditor& e;
  CellKeyResult& out;

  const std::string& Cell(int r, int c) const { return e.cells.Get(r, c); }
  // The flag is never taken back, so a step to another cell and back again still reports moved.
  void MoveTo(int r, int c) {
    if (r != e.cursor.row || c != e.cursor.col) out.moved = true;
    e.cursor.SetCurrent(r, c);
  }
  void Empty(int r, int c) {
    if (!Cell(r, c).empty()) out.textChanged = true;
    e.cells.Set(r, c, "");
  }

  // Records in rows (tailwater) or columns (crest): field 1 then the required field 2.
  // across(r, c, k) is the cell k fields on (fields run along the record).
  void TwoFieldRecord(bool rows) {
    const int lastRow = e.cells.Rows() - 1, lastCol = e.cells.Cols() - 1;
    // Rows and columns are swapped here so one set of rules serves both layouts: row 2, column 3
    // is field 2 of record 3 on the crest grid, but field 3 of record 2 on the tailwater grid.
    const int r = e.cursor.row, c = e.cursor.col;
    // Field number and record number of the current cell.
    const int field = rows ? c : r;
    const int record = rows ? r : c;
    auto at = [rows](int rec, int fld) { return rows ? std::pair{rec, fld} : std::pair{fld, rec}; };
    auto cell = [&](int rec, int fld) -> const std::string& {
      const auto [rr, cc] = at(rec, fld);
      return Cell(rr, cc);
    };
    auto move = [&](int rec, int fld) {
      const auto [rr, cc] = at(rec, fld);
      MoveTo(rr, cc);
    };
    const int lastRecord = rows ? lastRow : lastCol;
    if (r == lastRow && c == lastCol) {
      // Read before the cursor moves. Enter on the last cell is refused only if field 1 is filled
      // and this cell is empty; a wholly blank last record goes on to Next.
      const bool lastEmpty = Cell(r, c).empty();
      move(record, 1);
      if (!cell(record, 1).empty() && lastEmpty) {
        out.message = kCellMustContainData;
        move(record, 2);
      } else {
        out.focusNext = true;
      }
      return;
    }
    const std::string& text = Cell(r, c);
    if (field == 1) {
      if (text.empty()) {
        out.message = kCellMustContainData;
        return;
      }
      // On the crest grid a single blank is neither moved from nor reported.
      if (!rows && text == " ") return;
      // The first record has no predecessor to compare with. Equal values pass: after 10, another
      // 10 stays, but 9 is emptied and the cursor remains.
      if (record >= 2 && deck::LeadingNumber(text) < deck::LeadingNumber(cell(record - 1, 1))) {
        out.message = kValuesMustIncrease;
        Empty(r, c);
        return;
      }
      move(record, 2);
    } else if (field == 2) {
      if (text.empty()) {
        // The message comes either way, but the cursor ends on the first gap: field 1 if that is
        // blank too, otherwise back on field 2.
        move(record, 1);
        if (!cell(record, 1).empty()) move(record, 2);
        out.message = kCellMustContainData;
      } else if (record < lastRecord) {
        move(record + 1, 1);
      }
    }
  }

  void Storage() {
    const int lastRow = e.cells.Rows() - 1, lastCol = e.cells.Cols() - 1;
    const int r = e.cursor.row, c = e.cursor.col;
    if (r == lastRow && c == lastCol) {
      const bool lastEmpty = Cell(r, c).empty();
      MoveTo(r - 1, c);
      if (!Cell(r - 1, c).empty() && lastEmpty) {
        out.message = kCellMustContainData;
        MoveTo(r, c);
      } else {
        out.focusNext = true;
      }
      return;
    }
    const std::string& text = Cell(r, c);
    if (c == 1 && text.empty()) {
      out.message = kCellMustContainData;
      return;
    }
    if (c < 1) return;
    // A single blank ends the record early: from row 2, column 2 it leads to row 3, column 1,
    // while an empty cell there leads on to column 3.
    if (text != " " && c < lastCol) {
      MoveTo(r, c + 1);
    } else if (r < lastRow) {
      MoveTo(r + 1, 1);
    } else {
      // The last row has no next row: Enter leaves the grid for Next, as the last cell does.
      out.focusNext = true;
    }
  }
};

}  // namespace

CellKeyResult CellEditor::Key(int key) {
  CellKeyResult out;
  if (key == kKeyEnter) {
    Enter enter{*this, out};
    // In a heading row or column Enter only resets the typed text, without a beep.
    if (cursor.row >= 1 && cursor.col >= 1) {
      switch (kind) {
        case CellGrid::Tailwater:
          enter.TwoFieldRecord(true);
          break;
        case CellGrid::Crest:
          enter.TwoFieldRecord(false);
          break;
        case CellGrid::Storage:
          enter.Storage();
          break;
      }
    }
    typedText.clear();
    return out;
  }
  // Has to be a copy, since the edit below changes the cell it is compared with.
  const std::string before = cells.Get(cursor.row, cursor.col);
  if (key == kKeyBackspace) {
    core::BackspaceInCell(cells, cursor.row, cursor.col, typedText);
  } else if (key > 0 && key < 256 && Accepted(key)) {
    core::TypeIntoCell(cells, cursor.row, cursor.col, typedText, static_cast<char>(key));
  } else {
    out.beep = true;
    return out;
  }
  out.textChanged = before != cells.Get(cursor.row, cursor.col);
  return out;
}

// The tailwater grid keeps its current cell.
void CellEditor::GotFocus() {
  if (kind == CellGrid::Storage || kind == CellGrid::Crest) cursor.SetCurrent(1, 1);
}

// Empty text passes.
bool CellTakes(std::string_view text) {
  for (const char c : text)
    if (!Accepted(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace orvane::pagekit
