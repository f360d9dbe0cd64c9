#include "gui/pagekit/grid_menu.h"

#include <QAction>
#include <QMenu>

#include "gui/pagekit/input_page.h"

namespace orvane::pagekit {

GridEditMenu InputPage::AddGridEditMenu(const GridMenuSpec& spec,
                                        const GridMenuHandlers& handlers) {
  GridEditMenu m;
  m.menu = AddMenu("&Edit", "mnuEdit");
  const auto item = [&](const char* name, const char* caption, const char* shortcut,
                        const std::function<void()>& handler) {
    QAction* a = AddItem(m.menu, name, caption, QKeySequence(shortcut));
    if (handler) connect(a, &QAction::triggered, this, [handler] { handler(); });
    return a;
  };
  m.copy = item("mnuCopy", spec.copyCaption, spec.copyShortcut, handlers.copy);
  m.cut = item("mnuCut", spec.cutCaption, spec.cutShortcut, handlers.cut);
  m.del = item("mnuDelete", spec.deleteCaption, spec.deleteShortcut, handlers.del);
  m.paste = item("mnuPaste", spec.pasteCaption, spec.pasteShortcut, handlers.paste);
  m.selectAll =
      item("mnuSelectAll", spec.selectAllCaption, spec.selectAllShortcut, handlers.selectAll);
  m.menu->addSeparator()->setObjectName("mnuNull");
  m.insertRow =
      item(spec.insertRowName, spec.insertRowCaption, spec.insertRowShortcut, handlers.insertRow);
  m.insertCell =
      item("mnuInsertCell", spec.insertCellCaption, spec.insertCellShortcut, handlers.insertCell);
  m.deleteRow =
      item(spec.deleteRowName, spec.deleteRowCaption, spec.deleteRowShortcut, handlers.deleteRow);
  m.deleteCell =
      item("mnuDeleteCell", spec.deleteCellCaption, spec.deleteCellShortcut, handlers.deleteCell);
  return m;
}

}  // namespace orvane::pagekit
