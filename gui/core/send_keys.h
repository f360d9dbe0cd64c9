// Key strings in the send-keys notation ({DOWN}, +{TAB}, ^(ac), {end}, ~):
// parsed into the key strokes the program posts to the focused widget.
//
//   "+", "^", "%"     hold Shift, Ctrl or Alt for the next element only
//   "(" ... ")"       each character inside typed as a plain character
//   "{" name "}"      a named key; a name not known types its first character
//   "{" name " " n "}"  the same, n times (below 1 or not a number: once)
//   "~"               Enter
//   other characters  typed as they stand
//
// An unmatched "{" or "(" is dropped; a modifier with nothing after it is
// ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::core {

enum class NamedKey : uint8_t {
  None,  // a character key
  Backspace,
  Break,
  CapsLock,
  Delete,
  Down,
  End,
  Enter,
  Esc,
  Help,
  Home,
  Insert,
  Left,
  NumLock,
  PageDown,
  PageUp,
  Pause,
  Print,
  PrintScreen,
  Right,
  ScrollLock,
  Select,
  Tab,
  Up,
  F1,  // F1 to F16 follow in order
  F16 = F1 + 15,
};

enum KeyModifier : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

struct KeyStroke {
  // A named key, or None for a character key.
  NamedKey named = NamedKey::None;
  // Character keys: the character the key stands for (letters in upper case,
  // as on the key cap) and the text it types (empty while Ctrl or Alt is held).
  char32_t key = 0;
  std::u32string text;
  // KeyModifier bits held while the key is pressed.
  uint8_t modifiers = 0;
  // Times the key is pressed and released.
  int32_t repeat = 1;

  bool operator==(const KeyStroke&) const = default;
};

// The key strokes of a key string, in order.
std::vector<KeyStroke> ParseSendKeys(std::u32string_view keys);
// The same for a UTF-8 key string (a byte that is no valid UTF-8 counts as a
// Latin-1 character).
std::vector<KeyStroke> ParseSendKeys(std::string_view keys);

// The named key of a key name (any letter case); None when it has no name.
NamedKey LookupKeyName(std::u32string_view name);

}  // namespace orvane::core
