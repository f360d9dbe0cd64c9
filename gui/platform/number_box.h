// Number fields under the user's decimal separator (the Qt side of gui/core/number_keys.h):
// the separator is the default QLocale's decimal point, and every numeric key filter, grid and
// number box reads keys and pastes through the one rule there, so that in a decimal-comma
// language a ',' typed or pasted into a number enters the file's '.'.
#pragma once

#include <QString>
#include <string>

#include "gui/core/number_keys.h"

class QKeyEvent;
class QLineEdit;

namespace orvane::gui {

// The user's decimal separator: ',' when the default QLocale writes decimals with a comma,
// else '.'.
char DecimalSeparator();

// The character code a key code (TypedKeyCode) enters into a number field or grid cell.
int NumberCode(int code);
// The same for a key press: TypedKeyCode read as NumberCode (-1 for a key that types nothing).
int NumberKeyCode(const QKeyEvent* key);

// For a number box whose own key filter has taken the key: when the key enters another
// character than it types (a ',' entering '.'), types that character into the box and returns
// true (the event is done); false leaves the key to the box.
bool TypeNumberKey(QLineEdit* box, const QKeyEvent* key);

// Text pasted into a number grid, each cell read as a number field reads it.
std::string NumberGridPasteText(const QString& clipboard);

// A paste (the Paste keys) into a number box whose own key filter is `filter` (null: one that
// takes any key): the clipboard's text, read as a number field reads it, replaces the selection
// when typing it would, within the box's length, and the result is empty; otherwise the box is
// left as it was and the result is the "Data Check" message saying what the box takes.
std::string PasteIntoNumberBox(QLineEdit* box, const core::NumberKeyFilter& filter = {});

// Makes a box with no key filter of its own a number field: a ',' typed into it enters '.'
// in a decimal-comma language, and so does a pasted decimal comma ("8,5" is 8.5).
void NumberBox(QLineEdit* box);

}  // namespace orvane::gui
