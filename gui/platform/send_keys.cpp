/*
 * Turns a key string into Qt key events and queues them for the focus widget. ParseSendKeys splits
 * the string into strokes, and KeyEventsOf gives each one a key, modifiers and text. Modifiers
 * travel only as flags on the events; no separate Shift, Ctrl or Alt presses are made.
 */
#include "gui/platform/send_keys.h"

#include <QApplication>
#include <QWidget>

#include "gui/core/send_keys.h"

namespace orvane::gui {

namespace {
using core::NamedKey;

// Qt's key and the text it types, for a named key.
std::pair<int, QString> NamedQtKey(NamedKey k) {
  // Some names share a Qt key: Break and Pause, Print and PrintScreen. Only keys that type a
  // control character carry text.
  switch (k) {
    case NamedKey::Backspace:
      return {Qt::Key_Backspace, "\b"};
    case NamedKey::Break:
      return {Qt::Key_Pause, {}};
    case NamedKey::CapsLock:
      return {Qt::Key_CapsLock, {}};
    case NamedKey::Delete:
      return {Qt::Key_Delete, "\x7f"};
    case NamedKey::Down:
      return {Qt::Key_Down, {}};
    case NamedKey::End:
      return {Qt::Key_End, {}};
    case NamedKey::Enter:
      return {Qt::Key_Return, "\r"};
    case NamedKey::Esc:
      return {Qt::Key_Escape, "\x1b"};
    case NamedKey::Help:
      return {Qt::Key_Help, {}};
    case NamedKey::Home:
      return {Qt::Key_Home, {}};
    case NamedKey::Insert:
      return {Qt::Key_Insert, {}};
    case NamedKey::Left:
      return {Qt::Key_Left, {}};
    case NamedKey::NumLock:
      return {Qt::Key_NumLock, {}};
    case NamedKey::PageDown:
      return {Qt::Key_PageDown, {}};
    case NamedKey::PageUp:
      return {Qt::Key_PageUp, {}};
    case NamedKey::Pause:
      return {Qt::Key_Pause, {}};
    case NamedKey::Print:
      return {Qt::Key_Print, {}};
    case NamedKey::PrintScreen:
      return {Qt::Key_Print, {}};
    case NamedKey::Right:
      return {Qt::Key_Right, {}};
    case NamedKey::ScrollLock:
      return {Qt::Key_ScrollLock, {}};
    case NamedKey::Select:
      return {Qt::Key_Select, {}};
    case NamedKey::Tab:
      return {Qt::Key_Tab, "\t"};
    case NamedKey::Up:
      return {Qt::Key_Up, {}};
    default:
      break;
  }
  // Function keys are mapped by distance from F1, so F1 to F16 must be consecutive in NamedKey: F3
  // gives 2 and so Qt::Key_F1 + 2. Anything outside 0 to 15 becomes Key_unknown.
  const int f = static_cast<int>(k) - static_cast<int>(NamedKey::F1);
  if (f >= 0 && f < 16) return {Qt::Key_F1 + f, {}};
  return {Qt::Key_unknown, {}};
}
}  // namespace

std::vector<std::unique_ptr<QKeyEvent>> KeyEventsOf(const std::string& keys) {
  std::vector<std::unique_ptr<QKeyEvent>> events;
  for (const core::KeyStroke& s : core::ParseSendKeys(keys)) {
    Qt::KeyboardModifiers mods;
    if (s.modifiers & core::kShift) mods |= Qt::ShiftModifier;
    if (s.modifiers & core::kCtrl) mods |= Qt::ControlModifier;
    if (s.modifiers & core::kAlt) mods |= Qt::AltModifier;
    int key = Qt::Key_unknown;
    QString text;
    if (s.named != NamedKey::None) {
      std::tie(key, text) = NamedQtKey(s.named);
      // With Ctrl or Alt held a named key types nothing, so Ctrl+Enter carries no "\r"; with Shift
      // alone it keeps its text.
      if (s.modifiers & (core::kCtrl | core::kAlt)) text.clear();
    } else {
      // Qt's key codes of printable characters are their (upper-case) code points.
      key = static_cast<int>(s.key);
      text = QString::fromUcs4(s.text.data(), static_cast<qsizetype>(s.text.size()));
    }
    // A repeat of 3 gives six events, press and release in turn; a repeat of 0 gives none.
    for (int32_t i = 0; i < s.repeat; ++i) {
      events.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, key, mods, text));
      events.push_back(std::make_unique<QKeyEvent>(QEvent::KeyRelease, key, mods, text));
    }
  }
  return events;
}

void SendKeysInput(const std::string& keys, bool) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) return;
  // postEvent takes ownership of the event, hence release(). The target is read once before the
  // loop, so every stroke goes to that widget, even if an earlier one moves the focus.
  for (auto& e : KeyEventsOf(keys)) QCoreApplication::postEvent(target, e.release());
}

}  // namespace orvane::gui
