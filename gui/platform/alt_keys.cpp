/*
 * Filters the key presses of the whole application and swallows an Alt key with printable text
 * before a text-taking control can insert it. The constructor puts the filter on the application
 * object and the destructor takes it off, so the guard works only if the application exists when
 * it is built.
 */
#include "gui/platform/alt_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "gui/platform/beep.h"

namespace orvane::gui {

namespace {

// The controls that insert a key's text.
bool TakesText(QObject* o) {
  return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
         qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o) ||
         qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractItemView*>(o);
}

}  // namespace

AltKeyGuard::AltKeyGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

AltKeyGuard::~AltKeyGuard() {
  // The application may already be gone here, and instance() is then null.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(e);
  // Ctrl+Alt is AltGr on some keyboards: its characters are typed.
  const Qt::KeyboardModifiers mods = key->modifiers();
  if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
  const QString text = key->text();
  // Keys without printable text, such as Alt with an arrow, go on to the control as usual.
  if (text.isEmpty() || !text.at(0).isPrint() || !TakesText(watched)) return false;
  e->accept();
  Beep();
  return true;
}

}  // namespace orvane::gui
