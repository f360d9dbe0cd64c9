/*
 * Answers the deck code's window requests with Qt widgets. A message is built as a box, announced
 * to the press guard, run modally or passed to the hook, and its button turned into a MsgResult.
 * Progress calls are forwarded to the sink and dropped while none is set. The other requests go to
 * the platform's forms or state.
 */
#include "gui/platform/ui.h"

#include <QAbstractButton>
#include <QApplication>

#include "deck/project_reset.h"
#include "gui/platform/forms.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"

namespace orvane::gui {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

// Only a reference is kept, so the platform must outlive this object.
QtUi::QtUi(Platform& platform) : platform_(platform) {}

std::unique_ptr<QMessageBox> QtUi::BuildMessageBox(const std::string& text,
                                                   const std::string& title, MsgIcon icon,
                                                   MsgButtons buttons, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setText(MessageText(text));
  // Qt's default format guesses, and would render text that looks like HTML as markup.
  box->setTextFormat(Qt::PlainText);
  box->setWindowTitle(MessageText(title));
  switch (icon) {
    case MsgIcon::None:
      box->setIcon(QMessageBox::NoIcon);
      break;
    case MsgIcon::Critical:
      box->setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Exclamation:
      box->setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box->setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box->setIcon(QMessageBox::Question);
      break;
  }
  QMessageBox::StandardButton first = QMessageBox::Ok, escape = QMessageBox::Ok;
  switch (buttons) {
    case MsgButtons::Ok:
      box->setStandardButtons(QMessageBox::Ok);
      first = escape = QMessageBox::Ok;
      break;
    case MsgButtons::OkCancel:
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      first = QMessageBox::Ok;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::YesNo:
      // Escape and the close box answer neither: they give Cancel, through a button that is
      // never shown, so a question is never answered No by the key that means "stop".
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      // Hidden rather than left out, because setEscapeButton below needs a button that belongs to
      // the box.
      box->button(QMessageBox::Cancel)->hide();
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
  }
  // Both calls look the button up in the box, so they must follow setStandardButtons.
  box->setDefaultButton(first);
  box->setEscapeButton(escape);
  return box;
}

MsgResult QtUi::ResultOf(const QMessageBox& box) {
  QAbstractButton* clicked = box.clickedButton();
  // A Yes/No box closed without a click thus gives Cancel, and an OK-only box gives Ok.
  if (clicked == nullptr) clicked = box.escapeButton();
  switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    default:
      return MsgResult::Ok;
  }
}

MsgResult QtUi::MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons) {
  QWidget* parent = QApplication::activeWindow();
  // With no active window of the application, the box stands over the frame.
  if (parent == nullptr) parent = platform_.frame();
  auto box = BuildMessageBox(text, title, icon, buttons, parent);
  pressGuard_.BeginMessage();
  // The destructor pairs EndMessage with BeginMessage on each way out, the hook's return and an
  // exception included. As end is declared after box, it runs while the box still exists.
  struct End {
    PressGuard& guard;
    ~End() { guard.EndMessage(); }
  } end{pressGuard_};
  // The guard has already been told, so a hooked box counts as a message during a click just as a
  // real one does.
  if (hook_) return hook_(*box);
  // The window the box stood over takes the keyboard back once it is gone.
  ExecModal(*box, parent);
  return ResultOf(*box);
}

void QtUi::ProgressShow(int maximum) {
  if (progress_) progress_->ProgressShow(maximum);
}
void QtUi::ProgressSet(double value) {
  if (progress_) progress_->ProgressSet(value);
}
void QtUi::ProgressClose() {
  if (progress_) progress_->ProgressClose();
}

void QtUi::ResetFormView(const std::string& form) {
  platform_.forms().ResetView(form);
}

void QtUi::HideInputForms() {
  for (const char* form : deck::kInputForms) platform_.forms().Hide(form);
}

// ShowWithKeys, unlike a bare Show, also moves the keyboard focus into the window.
void QtUi::ShowHome() {
  ShowWithKeys(platform_, "frmOrvane");
}

void QtUi::HideForm(const std::string& form) {
  platform_.forms().Hide(form);
}

void QtUi::UnloadForm(const std::string& form) {
  platform_.forms().Unload(form);
}

// WindowList::LoadOrUnload closes project windows through the same function, so a change to it
// affects both.
void QtUi::UnloadProjectWindows() {
  UnloadProjectForms(platform_.forms());
}

// Only sets the flag in the shared state; no window is closed here.
void QtUi::SetAppClosing(bool closing) {
  platform_.state().AppClosing = closing;
}

}  // namespace orvane::gui
