// Modal dialogs that give the keyboard back when they close.
#pragma once

#include <QColor>
#include <QFont>

class QDialog;
class QWidget;

namespace orvane::gui {

// Runs `dialog` modally and returns its result (QDialog::exec). The window that had the keyboard
// before it (else `owner`'s window, else the dialog's parent's) takes the keyboard back once it is
// gone, its shortcuts and Alt keys with it, also where the window system then activates no
// window at all. A window that the dialog's own work made active keeps the keyboard.
int ExecModal(QDialog& dialog, QWidget* owner = nullptr);

// The colour dialog, starting at `current`, run by ExecModal; an invalid colour when cancelled.
QColor AskColor(const QColor& current, QWidget* owner);

// The font dialog, starting at `current`, run by ExecModal; false when cancelled.
bool AskFont(QFont& font, QWidget* owner);

// For a window that takes the keys without blocking its caller (a help window, a preview, a
// chooser): once `transient` hides or goes, the box that had the keys when this is called
// (else the box `beneath` had last, else `beneath`'s window) takes them back, in its window's
// area the child holding it active again, unless another window or box took them meanwhile (a
// bare window system gives them to none, and a window that was disabled meanwhile kept no box).
// Call it each time the window shows; shown again while it holds the keys itself, it keeps the
// box it knew when that lies in `beneath`.
void ReturnKeysWhenHidden(QWidget* transient, QWidget* beneath = nullptr);

}  // namespace orvane::gui
