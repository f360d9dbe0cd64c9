// MenuPasteRoute: the Paste of a box's context menu goes the way of the Paste keys. Number boxes
// and grid cells read a paste in their key filters (a decimal comma, a text the box refuses with
// a message); the context menu's own Paste inserted the clipboard past them. The route gives the
// box a Ctrl+V instead, which its filters take as they take the keys, and the box itself pastes
// when no filter does. The route watches the application's events; the UI port (QtUi) owns one.
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace orvane::gui {

// The Paste command of a box's standard context menu; null when it has none.
QAction* PasteAction(const QMenu& menu);

class MenuPasteRoute : public QObject {
 public:
  MenuPasteRoute();
  ~MenuPasteRoute() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace orvane::gui
