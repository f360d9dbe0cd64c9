// GridPage: an input page whose table is a grid view with the cell editor, a File menu whose
// Exit is Previous, and the Edit menu of the input grids (copy, cut, delete, paste, select
// all, and the insert and delete entries, which a page may redefine). The grid operations and
// the cell editor are Qt-free; this class only binds them to the view, the clipboard and the
// message boxes. A check message of the editor is shown after the key handler has returned.
#pragma once

#include <string>

#include "gui/pagekit/cell_editor.h"
#include "gui/pagekit/input_page.h"
#include "gui/platform/grid_view.h"

class QAction;

namespace orvane::pagekit {

class GridPage : public InputPage, public GridEditMenu {
 public:
  GridPage(gui::Platform& platform, const PageSpec& spec, deck::TextGrid* grid, CellGrid kind,
           QWidget* parent = nullptr);

  // The grid's cell editor over the current cell.
  CellEditor Editor();

  gui::GridView* grdTable = nullptr;
  // The characters typed into the current cell since it became current.
  std::string TypedText;

  QMenu* mnuFile = nullptr;
  QAction* mnuExit = nullptr;

  // The Edit menu's entries.
  void mnuCopy_Click();
  void mnuCut_Click();
  void mnuDelete_Click();
  void mnuPaste_Click();
  void mnuSelectAll_Click();
  // Row records: every data column shifts, the current cell stays (a page whose records
  // are columns redefines them as Insert and Delete Column).
  virtual void mnuInsertRow_Click();
  virtual void mnuDeleteRow_Click();
  // One column shifts: the current one (cellColumn 0) or a fixed one; nothing in column 0.
  virtual void mnuInsertCell_Click();
  virtual void mnuDeleteCell_Click();

  // One typing key for the current cell (what the grid's key handler calls).
  gui::GridView::KeyUse GridKey(int code);

 protected:
  void BuildGridMenus(const GridMenuSpec& spec);
  // The column Insert Cell and Delete Cell shift; 0 for the current column.
  int cellColumn = 0;
  // The grid changed: the view reloads it.
  void GridChanged();

 private:
  void ShowLater(const std::string& message);

  CellGrid kind_;
};

}  // namespace orvane::pagekit
