/*
 * Connects a grid view to the cell position and the half-typed entry text that its owner keeps and
 * passes in by pointer through the spec. Keys go to GridKeyPress, and Key then carries out the
 * outcome on the view, the project and the message box. Clipboard commands change the cells
 * through the core grid functions and report through Edited. The view's cursor and the stored cell
 * are kept equal in both directions.
 */
#include "gui/input_spillway/aux_grid.h"

#include <QApplication>
#include <QClipboard>

#include "gui/core/grid_ops.h"
#include "gui/platform/beep.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::inputspillway {

int KeyCodeOf(const QKeyEvent* key) {
  return gui::TypedKeyCode(key);
}

// The callbacks hold a bare this, so the view must not call them once the binding is gone; Detach
// takes them off.
GridBinding::GridBinding(gui::Platform& platform, gui::GridView* view, Spec spec, QObject* parent)
    : QObject(parent), platform_(platform), view_(view), spec_(spec) {
  view->gridModel()->SetCellAlignment(Qt::AlignCenter);
  view->onKey = [this](int code) { return Key(code); };
  view->onCommand = [this](gui::GridCommand c) {
    switch (c) {
      case gui::GridCommand::Copy:
        Copy();
        break;
      case gui::GridCommand::Cut:
        Cut();
        break;
      case gui::GridCommand::Paste:
        Paste();
        break;
      case gui::GridCommand::SelectAll:
        SelectAll();
        break;
    }
  };
  view->onCellChanged = [this] { CurrentChanged(); };
  view->onPress = [this] {
    if (clicked) clicked();
  };
  view->onFocusIn = [this] {
    if (focusIn) focusIn();
  };
  view->onFocusOut = [this] {
    if (focusOut) focusOut();
  };
  view->onEditEnd = [this] { spec_.cellEntryText->clear(); };
}

void GridBinding::Detach() {
  view_->onKey = nullptr;
  view_->onCommand = nullptr;
  view_->onCellChanged = view_->onPress = view_->onFocusIn = view_->onFocusOut = nullptr;
  view_->onEditEnd = nullptr;
  edited = clicked = focusIn = focusOut = nullptr;
}

// LastRow is itself a valid row, while Cols is one past the last column.
bool GridBinding::Selectable(int row, int col) const {
  const gui::TextGridModel* m = view_->gridModel();
  return row >= m->fixedRows() && col >= m->fixedCols() && row <= m->LastRow() &&
         col < m->grid()->Cols();
}

// While moving_ is set, CurrentChanged keeps the entry text; a move that comes from elsewhere
// starts a new entry and clears it.
void GridBinding::SetCurrent(int row, int col) {
  if (!Selectable(row, col)) return;
  moving_ = true;
  view_->SetCurrent(row, col);
  moving_ = false;
  *spec_.cell = {row, col};
}

void GridBinding::Sync() {
  view_->Refresh();
  const CellPos at = *spec_.cell;
  if (Selectable(at.row, at.col)) SetCurrent(at.row, at.col);
}

void GridBinding::CurrentChanged() {
  const core::GridCursor& k = view_->cursor();
  *spec_.cell = {k.row, k.col};
  if (!moving_) spec_.cellEntryText->clear();
}

gui::GridView::KeyUse GridBinding::Key(int code) {
  CellPos& cell = *spec_.cell;
  GridKeyState s{spec_.kind, view_->cells(),       cell.row,
                 cell.col,   *spec_.cellEntryText, spec_.enterPressed};
  s.lastRow = view_->gridModel()->LastRow();
  // Taken before GridKeyPress, which can move s: the cell to repaint is the one typed in, not the
  // one moved to.
  const int row = cell.row, col = cell.col;
  // The cells hold numbers: a decimal comma enters the file's point.
  const GridKeyOutcome out = GridKeyPress(s, gui::NumberCode(code));
  if (out.beep) gui::Beep();
  if (out.textChanged) {
    view_->CellChanged(row, col);
    if (edited) edited();
  } else if (out.modified) {
    platform_.project().InputModified = true;
  }
  if (out.moved) {
    // Leaving the cell can end an edit, and onEditEnd clears the text without looking at moving_,
    // so the text is put back after the move.
    const std::string keep = *spec_.cellEntryText;
    SetCurrent(s.row, s.col);
    *spec_.cellEntryText = keep;
  }
  // Comes after the move, so the caret lands in the cell the key handling settled on.
  if (!out.message.empty()) {
    platform_.ui().MessageBox(out.message, kDataCheckTitle, deck::MsgIcon::Exclamation);
    gui::PlaceCaretAfterRefusal(view_, s.row, s.col);
  }
  if (out.focusNext && spec_.nextButton) spec_.nextButton->setFocus();
  return out.swallowed ? gui::GridView::KeyUse::Refused : gui::GridView::KeyUse::Used;
}

void GridBinding::Edited() {
  view_->Refresh();
  if (edited) edited();
}

void GridBinding::Copy() {
  QApplication::clipboard()->setText(gui::FromModel(core::GridCopy(view_->ref())));
}

void GridBinding::Cut() {
  QApplication::clipboard()->setText(gui::FromModel(core::GridCut(view_->ref())));
  Edited();
}

void GridBinding::Delete() {
  core::GridDelete(view_->ref());
  Edited();
}

void GridBinding::Paste() {
  const core::GridCursor& k = view_->cursor();
  // A paste that would start in a fixed row or column is dropped without a message.
  if (!Selectable(k.firstRow(), k.firstCol())) return;
  const GridKind kind = spec_.kind;
  const core::PasteResult pasted = core::GridPaste(
      view_->ref(), gui::NumberGridPasteText(QApplication::clipboard()->text()),
      [kind](int row, int, std::string_view text) { return GridCellTakes(kind, row, text); });
  // Refreshes before the message, so the grid behind it already shows what was pasted.
  Edited();
  const std::string message = core::PasteMessage(view_->ref(), pasted);
  if (!message.empty())
    platform_.ui().MessageBox(message, kDataCheckTitle, deck::MsgIcon::Exclamation);
}

void GridBinding::SelectAll() {
  view_->SelectAll();
}

}  // namespace orvane::inputspillway
