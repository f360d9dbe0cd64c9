/*
 * Builds the Edit menu for a grid page from the captions, names and shortcuts in the spec, and
 * stores each created action in the page's GridEditMenu so that the page can reach it later.
 */
#include "gui/pagekit/grid_menu.h"

#include <QAction>
#include <QMenu>

#include "gui/pagekit/input_page.h"

namespace orvane::pagekit {

void InputPage::AddGridEditMenu(GridEditMenu& m, const GridMenuSpec& spec,
                                const GridMenuHandlers& handlers) {
  m.mnuEdit = AddMenu("&Edit", "mnuEdit");
  // An entry without a handler is still created and returned, so its pointer is set. The lambda
  // keeps its own copy of the handler, so the caller's GridMenuHandlers may be a temporary.
  const auto item = [&](const char* name, const char* caption, const char* shortcut,
                        const std::function<void()>& handler) {
    QAction* a = AddItem(m.mnuEdit, name, caption, QKeySequence(shortcut));
    if (handler) connect(a, &QAction::triggered, this, [handler] { handler(); });
    return a;
  };
  m.mnuCopy = item("mnuCopy", spec.copyCaption, spec.copyShortcut, handlers.copy);
  m.mnuCut = item("mnuCut", spec.cutCaption, spec.cutShortcut, handlers.cut);
  m.mnuDelete = item("mnuDelete", spec.deleteCaption, spec.deleteShortcut, handlers.del);
  m.mnuPaste = item("mnuPaste", spec.pasteCaption, spec.pasteShortcut, handlers.paste);
  m.mnuSelectAll =
      item("mnuSelectAll", spec.selectAllCaption, spec.selectAllShortcut, handlers.selectAll);
  m.mnuEdit->addSeparator()->setObjectName("mnuNull");
  // The row entries take their object names from the spec, because a page whose records are
  // columns names them differently; the cell entries have fixed names.
  m.mnuInsertRow =
      item(spec.insertRowName, spec.insertRowCaption, spec.insertRowShortcut, handlers.insertRow);
  m.mnuInsertCell =
      item("mnuInsertCell", spec.insertCellCaption, spec.insertCellShortcut, handlers.insertCell);
  m.mnuDeleteRow =
      item(spec.deleteRowName, spec.deleteRowCaption, spec.deleteRowShortcut, handlers.deleteRow);
  m.mnuDeleteCell =
      item("mnuDeleteCell", spec.deleteCellCaption, spec.deleteCellShortcut, handlers.deleteCell);
}

}  // namespace orvane::pagekit
