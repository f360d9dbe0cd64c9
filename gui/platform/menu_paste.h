// The Paste of a number box's context menu goes the way of the Paste keys. Number boxes read a
// paste in their key filters (a decimal comma, a text the box refuses with a message); the
// context menu's own Paste inserted the clipboard past them. A routed box's menu gives the box a
// Ctrl+V instead, which its filters take as they take the keys, and the box itself pastes when
// no filter does.
#pragma once

class QAction;
class QLineEdit;
class QMenu;

namespace orvane::gui {

// The Paste command of a box's standard context menu; null when it has none.
QAction* PasteAction(const QMenu& menu);

// Routes the Paste of the box's context menu through its key filters (NumberBox does it for the
// boxes it makes number fields; a box with a key filter of its own calls it).
void RouteMenuPaste(QLineEdit* box);

}  // namespace orvane::gui
