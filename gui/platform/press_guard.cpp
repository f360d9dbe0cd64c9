#include "gui/platform/press_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace orvane::gui {

PressGuard::PressGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

PressGuard::~PressGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void PressGuard::BeginMessage() {
  if (messages_++ > 0) return;
  sawPending_ = pending_;
  sawDown_ = down_;
}

void PressGuard::EndMessage() {
  if (messages_ == 0 || --messages_ > 0) return;
  if (sawPending_) {
    // The press that moved the focus is still to come: it is dropped.
    Expect();
    cancel_ = true;
  } else if (sawDown_) {
    down_ = false;
    dropRelease_ = true;
  }
}

void PressGuard::Expect() {
  // The press is delivered within the event that moved the focus; a focus moved with the
  // mouse reason by the program expects none once that event is over.
  pending_ = true;
  const int generation = ++generation_;
  QTimer::singleShot(0, this, [this, generation] {
    if (generation == generation_) pending_ = cancel_ = false;
  });
}

void PressGuard::RestoreFocus(QWidget* receiver) {
  if (!leaving_ || !leaving_->isVisible() || !leaving_->isEnabled()) return;
  // The window's focus child: while a closing message box hands the activation back it is
  // what the window will give the focus to.
  QWidget* focus = receiver->window()->focusWidget();
  if (focus == leaving_) return;
  // Only a focus the press gave: a check that sent it elsewhere keeps its choice.
  if (focus != nullptr && focus != receiver && !focus->isAncestorOf(receiver)) return;
  leaving_->setFocus(Qt::OtherFocusReason);
}

bool PressGuard::eventFilter(QObject* watched, QEvent* e) {
  if (messages_ > 0 || !watched->isWidgetType()) return false;
  switch (e->type()) {
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
        leaving_ = static_cast<QWidget*>(watched);
        cancel_ = false;
        Expect();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (std::exchange(pending_, false) && std::exchange(cancel_, false)) {
        e->accept();
        dropRelease_ = true;
        RestoreFocus(static_cast<QWidget*>(watched));
        return true;
      }
      dropRelease_ = false;
      down_ = true;
      break;
    case QEvent::MouseButtonRelease:
      down_ = false;
      if (std::exchange(dropRelease_, false)) {
        e->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
    case QEvent::Wheel:
      // A focus change that no press followed.
      pending_ = cancel_ = false;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace orvane::gui
