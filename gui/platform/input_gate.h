// The one gate of the user's input: every way of leaving a box or an input page (Enter, Tab, a
// click elsewhere, the page's buttons and menus, the frame's and the home screen's menus, the
// Windows menu, the error table, another window, Exit) runs the same commit-and-check of the
// box being left. A refused value keeps the focus in its box and the command that asked does
// not go on.
//
// The gate also places the caret when a page is reached: without a click, the page's first box
// takes the focus with its text selected, as Tab gives it; from a finding of the error table,
// the finding's own box or grid cell does, on its tab, for its material.
#pragma once

#include <string>

class QWidget;

namespace orvane::deck {
class TextGrid;
}

namespace orvane::gui {

class Platform;

// Where a finding puts the caret: a control by its name, a list item the page shows first (a
// material, from 1), or a cell of one of its grids (grid row and column, headings counted).
struct CaretAim {
  std::string control;
  int item = 0;
  const deck::TextGrid* grid = nullptr;
  int gridRow = 0, gridCol = 0;
};

// Gives a control the focus as Tab does: the tab of a tab control holding it becomes current,
// a box's text is selected, so that what the user types replaces it, and an option's group
// gets it on its selected option.
void PlaceCaret(QWidget* control);

// After a refusal (a value or a page's check, its message shown): the caret goes to the control
// the message is about as PlaceCaret gives it, and to the grid cell at fault when a cell is
// given (grid row and column, headings counted). It is given again once the events queued by
// the message box have run, so that the window's reactivation does not hand the focus back to
// the control that pressed the command (a button, a menu).
void PlaceCaretAfterRefusal(QWidget* control, int gridRow = -1, int gridCol = -1);

// Whether what the user types goes into the control: a text box, an editable list box or a grid
// (not a button, an option or a check box).
bool TakesTyping(const QWidget* control);

// Whether the control would be seen on the page once its tab is current: neither it nor a
// frame between it and the page is hidden (a tab not shown does not count).
bool ShownOnPage(const QWidget* control, const QWidget* page);

// The aim's control or grid cell on the page, when it is shown there and enabled (its tab
// aside): the caret placed on it. False when the page has none.
bool PlaceCaretAt(QWidget* page, const CaretAim& aim);

// A window whose boxes are checked when they are left (the input pages implement it).
class InputGate {
 public:
  virtual ~InputGate() = default;
  // Commits and checks the box being left, when one is; false when the check refused the
  // value (its message shown, the focus back in the box).
  virtual bool PassGate() = 0;
  // Puts the caret where a finding aims, now and once the page's activation is done; false
  // when the page has no such field on show.
  virtual bool AimCaret(const CaretAim& aim) = 0;
};

// The gate of every shown window that has one. False when a check refused a value: the caller
// (a menu command, another window's command, Exit) stops.
bool PassInputGate(Platform& platform);

}  // namespace orvane::gui
