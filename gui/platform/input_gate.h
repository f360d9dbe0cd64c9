// The one gate of the user's input: every way of leaving a box or an input page (Enter, Tab, a
// click elsewhere, the page's buttons and menus, the frame's and the home screen's menus, the
// Windows menu, the error table, another window, Exit) runs the same commit-and-check of the
// box being left. A refused value keeps the focus in its box and the command that asked does
// not go on.
#pragma once

namespace orvane::gui {

class Platform;

// A window whose boxes are checked when they are left (the input pages implement it).
class InputGate {
 public:
  virtual ~InputGate() = default;
  // Commits and checks the box being left, when one is; false when the check refused the
  // value (its message shown, the focus back in the box).
  virtual bool PassGate() = 0;
};

// The gate of every shown window that has one. False when a check refused a value: the caller
// (a menu command, another window's command, Exit) stops.
bool PassInputGate(Platform& platform);

}  // namespace orvane::gui
