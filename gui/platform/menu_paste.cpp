#include "gui/platform/menu_paste.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace orvane::gui {

QAction* PasteAction(const QMenu& menu) {
  // Named "edit-paste" by later Qt versions; by its caption before them (the program loads no
  // translation of Qt's own texts).
  for (QAction* a : menu.actions()) {
    if (a->objectName() == QStringLiteral("edit-paste") ||
        a->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("&Paste"))
      return a;
  }
  return nullptr;
}

MenuPasteRoute::MenuPasteRoute() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

MenuPasteRoute::~MenuPasteRoute() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool MenuPasteRoute::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::ContextMenu) return false;
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr || box->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  QMenu* menu = box->createStandardContextMenu();
  QAction* paste = PasteAction(*menu);
  if (paste == nullptr) {  // the box's own menu, as it was
    delete menu;
    return false;
  }
  paste->disconnect();
  const QPointer<QLineEdit> target(box);
  connect(paste, &QAction::triggered, box, [target] {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(target, &release);
  });
  // As the box shows its own menu: without waiting, gone when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
  return true;
}

}  // namespace orvane::gui
