// Modal dialogs that give the keyboard back when they close.
#pragma once

#include <QColor>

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

}  // namespace orvane::gui
