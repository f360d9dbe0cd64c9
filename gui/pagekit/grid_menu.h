// The Edit menu of an input grid, built alike on every page that has one: copy, cut, delete,
// paste and select all, a separator, then insert and delete of rows (or columns) and cells.
// Pages differ only in captions, names and shortcuts, which GridMenuSpec carries; each entry
// that the page gives a handler is connected to it.
#pragma once

#include <functional>

class QAction;
class QMenu;

namespace orvane::pagekit {

struct GridMenuSpec {
  const char* copyCaption = "&Copy";
  const char* copyShortcut = "Ctrl+C";
  const char* cutCaption = "Cut";
  const char* cutShortcut = "Ctrl+X";
  const char* deleteCaption = "&Delete";
  const char* deleteShortcut = "";
  const char* pasteCaption = "&Paste";
  const char* pasteShortcut = "Ctrl+V";
  const char* selectAllCaption = "Select &All";
  const char* selectAllShortcut = "Ctrl+A";
  const char* insertRowName = "mnuInsertRow";
  const char* insertRowCaption = "Insert Row";
  const char* insertRowShortcut = "Ctrl+I";
  const char* insertCellCaption = "Insert Cell";
  const char* insertCellShortcut = "Ctrl+N";
  const char* deleteRowName = "mnuDeleteRow";
  const char* deleteRowCaption = "Delete Row";
  const char* deleteRowShortcut = "Ctrl+D";
  const char* deleteCellCaption = "Delete Cell";
  const char* deleteCellShortcut = "Ctrl+E";
};

// The handlers of the Edit menu's entries; an empty one leaves its entry unconnected.
struct GridMenuHandlers {
  std::function<void()> copy, cut, del, paste, selectAll;
  std::function<void()> insertRow, insertCell, deleteRow, deleteCell;
};

// The Edit menu and its entries, held by the window that shows them under the names its
// handlers and tests use: a grid window derives from it and InputPage::AddGridEditMenu builds
// them (on a page whose records are columns, mnuInsertRow and mnuDeleteRow are the column
// entries).
struct GridEditMenu {
  QMenu* mnuEdit = nullptr;
  QAction *mnuCopy = nullptr, *mnuCut = nullptr, *mnuDelete = nullptr, *mnuPaste = nullptr;
  QAction* mnuSelectAll = nullptr;
  QAction *mnuInsertRow = nullptr, *mnuInsertCell = nullptr, *mnuDeleteRow = nullptr;
  QAction* mnuDeleteCell = nullptr;
};

}  // namespace orvane::pagekit
