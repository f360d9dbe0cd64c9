// When a control's leaving check runs, and when a control's entry rule runs: the focus moved
// between controls. A menu opening (by the mouse or by an Alt key), a message box or another
// window taking the focus is no leave: the control keeps it meanwhile and gets it back, and a
// check run there would show the page's model again under an open menu, an entry rule would
// move the control's cursor before the menu's command acts on it.
#pragma once

#include <QFocusEvent>

namespace orvane::gui {

// The focus passes away and back for a while (a popup menu, the menu bar's keyboard mode, a
// window activation) rather than moving to another control.
inline bool FocusOnlyLent(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
         reason == Qt::ActiveWindowFocusReason;
}

inline bool LeavesTheControl(const QFocusEvent& e) {
  return !FocusOnlyLent(e.reason());
}

}  // namespace orvane::gui
