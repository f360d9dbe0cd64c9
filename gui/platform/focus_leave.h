// When a box's leaving check runs: the focus moved on to another control. A menu opening, a
// message box or another window taking the focus is no leave: the box keeps it meanwhile and
// gets it back, and a check run there would show the page's model again under an open menu.
#pragma once

#include <QFocusEvent>

namespace orvane::gui {

inline bool LeavesTheControl(const QFocusEvent& e) {
  return e.reason() != Qt::PopupFocusReason && e.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace orvane::gui
