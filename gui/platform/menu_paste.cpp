#include "gui/platform/menu_paste.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace orvane::gui {

namespace {

// The filter of a routed box: its context menu, with Paste given to the box as a Ctrl+V.
class MenuPasteFilter : public QObject {
 public:
  explicit MenuPasteFilter(QLineEdit* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_ || e->type() != QEvent::ContextMenu) return false;
    if (box_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    QMenu* menu = box_->createStandardContextMenu();
    QAction* paste = PasteAction(*menu);
    if (paste == nullptr) {  // the box's own menu, as it was
      delete menu;
      return false;
    }
    paste->disconnect();
    const QPointer<QLineEdit> target(box_);
    connect(paste, &QAction::triggered, box_, [target] {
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

 private:
  QLineEdit* box_;
};

}  // namespace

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

void RouteMenuPaste(QLineEdit* box) {
  box->installEventFilter(new MenuPasteFilter(box));
}

}  // namespace orvane::gui
