#include "gui/platform/modal.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace orvane::gui {

int ExecModal(QDialog& dialog, QWidget* owner) {
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && owner) before = owner->window();
  if (!before && dialog.parentWidget()) before = dialog.parentWidget()->window();
  const int result = dialog.exec();
  const QWidget* now = QApplication::activeWindow();
  const bool elsewhere = now && now != &dialog && now != before && now->isVisible();
  if (before && before->isVisible() && !elsewhere) before->activateWindow();
  return result;
}

QColor AskColor(const QColor& current, QWidget* owner) {
  QColorDialog dialog(current, owner);
  if (ExecModal(dialog, owner) != QDialog::Accepted) return {};
  return dialog.selectedColor();
}

bool AskFont(QFont& font, QWidget* owner) {
  // The dialog lists the system's families: a font named for a family the system lacks (drawn
  // with a substitute) starts on the family it is drawn with, else on the list's first entry,
  // which OK would then take.
  QFont shown = font;
  shown.setFamilies({QFontInfo(font).family()});
  QFontDialog dialog(shown, owner);
  if (ExecModal(dialog, owner) != QDialog::Accepted) return false;
  font = dialog.selectedFont();
  return true;
}

namespace {

// The box of `w` that had the keys last, if any.
QWidget* LastBoxIn(QWidget* w) {
  QWidget* box = w->focusWidget();
  if (box == nullptr) box = w->window()->focusWidget();
  return box != nullptr && (box == w || w->isAncestorOf(box)) ? box : nullptr;
}

// Gives the keys back once, when the watched window hides or goes.
class KeysReturner : public QObject {
 public:
  KeysReturner(QWidget* transient, QWidget* beneath) : QObject(transient) {
    setObjectName(kName);
    // The box that has the keys; when they are in the transient itself (shown again from a
    // window the window system has not made active yet) or nowhere, the box `beneath` had last.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == transient) focus = nullptr;
    if (focus == nullptr && beneath != nullptr) focus = LastBoxIn(beneath);
    focus_ = focus;
    window_ = focus ? focus->window() : beneath != nullptr ? beneath->window() : nullptr;
    if (window_ == transient) window_ = nullptr;
    QWidget* inside = focus ? focus : beneath;
    for (QWidget* p = inside; p != nullptr && window_ != nullptr; p = p->parentWidget()) {
      if ((child_ = qobject_cast<QMdiSubWindow*>(p))) break;
    }
    transient->installEventFilter(this);
  }
  ~KeysReturner() override {
    if (!done_) Return();
  }
  static constexpr const char* kName = "orvaneKeysReturner";
  // Replaced by the returner of a new showing: gives nothing back.
  void Drop() { done_ = true; }
  // Whether the keys go back into `w` (any window when null).
  bool LeadsInto(const QWidget* w) const {
    if (w == nullptr) return true;
    if (focus_) return w == focus_ || w->isAncestorOf(focus_);
    return child_ ? w == child_ || w->isAncestorOf(child_) || child_->isAncestorOf(w)
                  : window_ == w;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!done_ && e->type() == QEvent::Hide && watched == parent()) {
      Return();
      deleteLater();
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void Return() {
    done_ = true;
    if (!window_) return;
    QTimer::singleShot(0, window_, [window = window_, focus = focus_, child = child_] {
      QWidget* now = QApplication::activeWindow();
      const bool noneActive = now == nullptr;
      const bool noBox = now == window && QApplication::focusWidget() == nullptr;
      if (!window || !window->isVisible() || !(noneActive || noBox)) return;
      // The box, unless its child is no longer the active one (the transient's own work brought
      // another window to the front).
      QMdiArea* area = child ? child->mdiArea() : nullptr;
      const bool childStays = !child || (area != nullptr && (area->activeSubWindow() == child ||
                                                             area->activeSubWindow() == nullptr));
      const bool boxStays =
          focus && focus->isVisible() && focus->isEnabled() && focus->window() == window;
      if (childStays && (boxStays || !focus) && area != nullptr && child->isVisible())
        area->setActiveSubWindow(child);
      if (childStays && boxStays) focus->setFocus(Qt::ActiveWindowFocusReason);
      if (noneActive) window->activateWindow();
    });
  }

  QPointer<QWidget> focus_;
  QPointer<QWidget> window_;
  QPointer<QMdiSubWindow> child_;  // the area's child holding focus_, if any
  bool done_ = false;
};

}  // namespace

void ReturnKeysWhenHidden(QWidget* transient, QWidget* beneath) {
  if (transient == nullptr) return;
  QList<KeysReturner*> old;
  for (QObject* o : transient->findChildren<QObject*>(QString::fromLatin1(KeysReturner::kName),
                                                      Qt::FindDirectChildrenOnly))
    old.push_back(static_cast<KeysReturner*>(o));
  // Shown again while it has the keys itself (a click on the window beneath is not yet an
  // activation): a returner that already leads into `beneath` keeps the box it knew.
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() == transient) {
    for (const KeysReturner* r : old)
      if (r->LeadsInto(beneath)) return;
  }
  // One at a time: a window shown again returns the keys to the box of its last showing.
  for (KeysReturner* r : old) {
    r->Drop();
    delete r;
  }
  new KeysReturner(transient, beneath);
}

}  // namespace orvane::gui
