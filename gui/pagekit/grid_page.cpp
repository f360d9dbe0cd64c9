/*
 * Connects one grid view to the Qt-free grid operations and cell editor, and carries their results
 * back to the screen. Menu entries and the view's own commands end in the same handlers; those
 * that alter cells change the grid first and then call GridChanged. Keys take another path:
 * GridKey runs the editor and turns its result into a beep, a repaint, a focus change or a delayed
 * message. TypedText is shared by both sides: the editor receives it, the view's callbacks clear
 * it. The constructor builds no menus, so a derived page has to call BuildGridMenus.
 */
#include "gui/pagekit/grid_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "gui/platform/beep.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"

namespace orvane::pagekit {

GridPage::GridPage(gui::Platform& platform, const PageSpec& spec, deck::TextGrid* grid,
                   CellGrid kind, QWidget* parent)
    : InputPage(platform, spec, parent), kind_(kind) {
  grdTable = new gui::GridView(grid, 1, this);
  grdTable->setObjectName("grdTable");
  grdTable->onKey = [this](int code) { return GridKey(code); };
  // Without this reset, characters typed in one cell would carry over into the next.
  grdTable->onCellChanged = [this] { TypedText.clear(); };
  grdTable->onEditEnd = [this] { TypedText.clear(); };
  grdTable->onFocusIn = [this] {
    Editor().GotFocus();
    grdTable->ShowCursor();
  };
  grdTable->onCommand = [this](gui::GridCommand c) {
    switch (c) {
      case gui::GridCommand::Copy:
        mnuCopy_Click();
        break;
      case gui::GridCommand::Cut:
        mnuCut_Click();
        break;
      case gui::GridCommand::Paste:
        mnuPaste_Click();
        break;
      case gui::GridCommand::SelectAll:
        mnuSelectAll_Click();
        break;
    }
  };
}

// Built afresh on each call, so what must last from one key to the next lives in the grid, the
// cursor and TypedText.
CellEditor GridPage::Editor() {
  return {kind_, grdTable->cells(), grdTable->cursor(), TypedText};
}

void GridPage::BuildGridMenus(const GridMenuSpec& spec) {
  mnuFile = AddMenu("&File", "mnuFile");
  mnuExit = AddItem(mnuFile, "mnuExit", "E&xit");
  connect(mnuExit, &QAction::triggered, this, [this] { ExitPage(); });
  // The lambdas call the insert and delete handlers virtually, so a page's override runs although
  // the binding is made here.
  AddGridEditMenu(*this, spec,
                  {.copy = [this] { mnuCopy_Click(); },
                   .cut = [this] { mnuCut_Click(); },
                   .del = [this] { mnuDelete_Click(); },
                   .paste = [this] { mnuPaste_Click(); },
                   .selectAll = [this] { mnuSelectAll_Click(); },
                   .insertRow = [this] { mnuInsertRow_Click(); },
                   .insertCell = [this] { mnuInsertCell_Click(); },
                   .deleteRow = [this] { mnuDeleteRow_Click(); },
                   .deleteCell = [this] { mnuDeleteCell_Click(); }});
}

void GridPage::GridChanged() {
  grdTable->Refresh();
}

void GridPage::mnuCopy_Click() {
  QApplication::clipboard()->setText(gui::FromModel(core::GridCopy(grdTable->ref())));
}

void GridPage::mnuCut_Click() {
  QApplication::clipboard()->setText(gui::FromModel(core::GridCut(grdTable->ref())));
  GridChanged();
}

void GridPage::mnuDelete_Click() {
  core::GridDelete(grdTable->ref());
  GridChanged();
}

void GridPage::mnuPaste_Click() {
  // The check ignores the target row and column: every cell is held to the same CellTakes test.
  const core::PasteResult pasted =
      core::GridPaste(grdTable->ref(), gui::NumberGridPasteText(QApplication::clipboard()->text()),
                      [](int, int, std::string_view text) { return CellTakes(text); });
  // Refreshed before the message box opens, so the user reads the message with the pasted cells
  // already in view.
  GridChanged();
  const std::string message = core::PasteMessage(grdTable->ref(), pasted);
  if (!message.empty())
    platform().ui().MessageBox(message, kDataCheckTitle, deck::MsgIcon::Exclamation);
}

void GridPage::mnuSelectAll_Click() {
  grdTable->SelectAll();
}

void GridPage::mnuInsertRow_Click() {
  // A copy, not a reference: it fixes the row for all the calls below and is written back
  // afterwards.
  const core::GridCursor keep = grdTable->cursor();
  const deck::TextGrid& g = grdTable->cells();
  // Column 0 is left out; with four columns, c runs over 1, 2 and 3, one call for each.
  for (int c = 1; c < g.Cols(); ++c)
    core::GridInsertRows(grdTable->ref(), keep.row, c, g.Rows() - 1, g.Cols() - 1);
  grdTable->cursor() = keep;
  GridChanged();
}

void GridPage::mnuDeleteRow_Click() {
  const core::GridCursor keep = grdTable->cursor();
  const deck::TextGrid& g = grdTable->cells();
  for (int c = 1; c < g.Cols(); ++c)
    core::GridDeleteRows(grdTable->ref(), keep.row, c, g.Rows() - 1, g.Cols() - 1);
  grdTable->cursor() = keep;
  GridChanged();
}

void GridPage::mnuInsertCell_Click() {
  const core::GridCursor& k = grdTable->cursor();
  // The cursor's column decides even when cellColumn is fixed. With cellColumn 3, a cursor in
  // column 1 shifts column 3, but a cursor in column 0 shifts nothing.
  if (k.col == 0) return;
  const deck::TextGrid& g = grdTable->cells();
  core::GridInsertRows(grdTable->ref(), k.row, cellColumn > 0 ? cellColumn : k.col, g.Rows() - 1,
                       g.Cols() - 1);
  GridChanged();
}

void GridPage::mnuDeleteCell_Click() {
  const core::GridCursor& k = grdTable->cursor();
  if (k.col == 0) return;
  const deck::TextGrid& g = grdTable->cells();
  core::GridDeleteRows(grdTable->ref(), k.row, cellColumn > 0 ? cellColumn : k.col, g.Rows() - 1,
                       g.Cols() - 1);
  GridChanged();
}

gui::GridView::KeyUse GridPage::GridKey(int code) {
  // Taken before the editor runs, because the key may move the cursor: CellChanged must name the
  // cell that was edited, not the one moved to.
  const int row = grdTable->cursor().row, col = grdTable->cursor().col;
  // The cells hold numbers: a decimal comma enters the file's point.
  const CellKeyResult r = Editor().Key(gui::NumberCode(code));
  if (r.beep) gui::Beep();
  if (r.textChanged) grdTable->CellChanged(row, col);
  if (r.moved) grdTable->ShowCursor();
  if (r.focusNext) cmdNext->setFocus(Qt::OtherFocusReason);
  if (!r.message.empty()) ShowLater(r.message);
  // Refused means a beep and nothing else; a key that also brings a message, or has no effect but
  // does not beep, counts as used.
  const bool refused = r.beep && !r.textChanged && !r.moved && !r.focusNext && r.message.empty();
  return refused ? gui::GridView::KeyUse::Refused : gui::GridView::KeyUse::Used;
}

void GridPage::ShowLater(const std::string& message) {
  // Shown once the key handler has returned, so the box cannot re-enter the editor; the caret
  // then stays on the cell at fault.
  QPointer<GridPage> self(this);
  const int row = grdTable->cursor().row, col = grdTable->cursor().col;
  // The message is captured by value, since the caller's string is gone when the timer fires.
  QTimer::singleShot(0, this, [self, message, row, col] {
    if (self)
      self->Refuse(message, kDataCheckTitle, deck::MsgIcon::Exclamation, self->grdTable, row, col);
  });
}

}  // namespace orvane::pagekit
