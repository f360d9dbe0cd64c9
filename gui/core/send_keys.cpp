/*
 * Turns a key string into key strokes in one pass from left to right. The UTF-8 overload decodes
 * to code points first, then both overloads run the same Parser. Each turn of its loop takes the
 * modifier prefixes and then one group, braced key or character, and appends the strokes to out_.
 * A turn moves pos_ on by at least one character, so malformed input cannot stall the loop.
 */
#include "gui/core/send_keys.h"

#include <climits>
#include <cmath>

#include "deck/vbconv.h"

namespace orvane::core {

namespace {

struct KeyName {
  const char* name;
  NamedKey key;
};

// Names stand in upper case because LookupKeyName raises its input before comparing. Several
// spellings may share a key; F1 to F16 are worked out there instead of being listed.
constexpr KeyName kKeyNames[] = {
    {"BACKSPACE", NamedKey::Backspace},
    {"BS", NamedKey::Backspace},
    {"BKSP", NamedKey::Backspace},
    {"BREAK", NamedKey::Break},
    {"CAPSLOCK", NamedKey::CapsLock},
    {"DELETE", NamedKey::Delete},
    {"DEL", NamedKey::Delete},
    {"DOWN", NamedKey::Down},
    {"END", NamedKey::End},
    {"ENTER", NamedKey::Enter},
    {"ESC", NamedKey::Esc},
    {"HELP", NamedKey::Help},
    {"HOME", NamedKey::Home},
    {"INS", NamedKey::Insert},
    {"INSERT", NamedKey::Insert},
    {"LEFT", NamedKey::Left},
    {"NUMLOCK", NamedKey::NumLock},
    {"PGDN", NamedKey::PageDown},
    {"PGUP", NamedKey::PageUp},
    {"PAUSE", NamedKey::Pause},
    {"PRINT", NamedKey::Print},
    {"PRTSC", NamedKey::PrintScreen},
    {"PRTSCN", NamedKey::PrintScreen},
    {"PRINTSCRN", NamedKey::PrintScreen},
    {"PRINTSCREEN", NamedKey::PrintScreen},
    {"RIGHT", NamedKey::Right},
    {"SCROLLLOCK", NamedKey::ScrollLock},
    {"SELECT", NamedKey::Select},
    {"TAB", NamedKey::Tab},
    {"UP", NamedKey::Up},
};

// ASCII letters only; other characters come back unchanged, whatever the locale.
char32_t Upper(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}
char32_t Lower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

class Parser {
 public:
  explicit Parser(std::u32string_view keys) : keys_(keys) {}

  std::vector<KeyStroke> Run() {
    while (pos_ < keys_.size()) NextElement();
    // Moves the strokes out, so a Parser serves for one Run.
    return std::move(out_);
  }

 private:
  // One element with the modifiers its prefixes hold.
  void NextElement() {
    // Starts at zero for each element, so a modifier never reaches the one after. "+^{TAB}" holds
    // kShift | kCtrl, which is 3; a repeated prefix changes nothing.
    uint8_t held = 0;
    while (pos_ < keys_.size()) {
      const char32_t c = keys_[pos_];
      if (c == U'+')
        held |= kShift;
      else if (c == U'^')
        held |= kCtrl;
      else if (c == U'%')
        held |= kAlt;
      else
        break;
      ++pos_;
    }
    if (pos_ >= keys_.size()) return;  // a modifier with nothing to apply to
    const char32_t c = keys_[pos_++];
    if (c == U'(')
      Group(held);
    else if (c == U'{')
      Braced(held);
    else
      Char(c, held, 1);
  }

  // "(" at pos_ - 1: the characters up to the first ")" as plain characters.
  void Group(uint8_t held) {
    // Groups do not nest, and "+", "^", "%" and "{" inside are not read as notation: "^(ac)" gives
    // A and C, each with Ctrl.
    const std::size_t close = keys_.find(U')', pos_);
    // Only the "(" is used up and held is lost with it: "+(ab" types a and b without Shift.
    if (close == std::u32string_view::npos || close == pos_) return;  // "(" dropped
    for (std::size_t i = pos_; i < close; ++i) Char(keys_[i], held, 1);
    pos_ = close + 1;
  }

  // "{" at pos_ - 1: the closing "}" is sought from one character on, so
  // "{}}" names the closing brace.
  void Braced(uint8_t held) {
    // Starting one character on also keeps inner from being empty, which inner.front() below
    // relies on.
    const std::size_t close = pos_ + 1 <= keys_.size() ? keys_.find(U'}', pos_ + 1) : keys_.npos;
    if (close == std::u32string_view::npos) return;  // "{" dropped
    const std::u32string_view inner = keys_.substr(pos_, close - pos_);
    pos_ = close + 1;
    // A leading blank leaves the name empty, so "{ 3}" finds no key and types three blanks.
    const std::size_t blank = inner.find(U' ');
    const std::u32string_view name = inner.substr(0, blank);
    int32_t repeat = 1;
    if (blank != std::u32string_view::npos) {
      std::u32string_view countText = inner.substr(blank + 1);
      countText = countText.substr(0, countText.find(U' '));
      std::string narrow;
      // One byte for each character; a non-ASCII one becomes "?", which is no digit.
      for (char32_t ch : countText) narrow += ch < 0x80 ? static_cast<char>(ch) : '?';
      const double value = std::nearbyint(deck::VbVal(narrow));  // ties to even
      // The limit is compared as a double, because converting a value outside the int32_t range is
      // undefined. "2.5" gives 2 and "3.5" gives 4; "0.5" rounds to 0 and leaves repeat at 1.
      if (value >= 1) repeat = value >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
    }
    const NamedKey key = LookupKeyName(name);
    if (key == NamedKey::None) {
      // The count still applies to an unknown name: "{abc 2}" types a twice.
      Char(inner.front(), held, repeat);
      return;
    }
    KeyStroke k;
    k.named = key;
    k.modifiers = held;
    k.repeat = repeat;
    k.text = NamedText(key, held);
    out_.push_back(std::move(k));
  }

  static std::u32string NamedText(NamedKey key, uint8_t modifiers) {
    // Shift alone keeps the text, so "+{TAB}" still carries the tab character.
    if (modifiers & (kCtrl | kAlt)) return {};
    switch (key) {
      case NamedKey::Enter:
        return U"\r";
      case NamedKey::Tab:
        return U"\t";
      case NamedKey::Backspace:
        return U"\b";
      case NamedKey::Esc:
        return U"\x1b";
      default:
        return {};
    }
  }

  void Char(char32_t c, uint8_t held, int32_t repeat) {
    // Builds the same stroke as "{ENTER}", so the two compare equal.
    if (c == U'~') {
      KeyStroke k;
      k.named = NamedKey::Enter;
      k.modifiers = held;
      k.repeat = repeat;
      k.text = NamedText(NamedKey::Enter, held);
      out_.push_back(std::move(k));
      return;
    }
    KeyStroke k;
    // The key and its text differ in case: "a" gives key A with text "a"; "A" and "+a" both give
    // key A, Shift and text "A"; "^a" gives key A and no text. A character that is no letter keeps
    // its text under Shift, so "+1" types "1".
    k.key = Upper(c);
    k.modifiers = held;
    // An upper-case letter is typed with Shift.
    if (c >= U'A' && c <= U'Z') k.modifiers |= kShift;
    if (!(k.modifiers & (kCtrl | kAlt))) {
      const bool isLetter = Upper(c) >= U'A' && Upper(c) <= U'Z';
      k.text = std::u32string(1, isLetter ? ((k.modifiers & kShift) ? Upper(c) : Lower(c)) : c);
    }
    k.repeat = repeat;
    out_.push_back(std::move(k));
  }

  std::u32string_view keys_;
  std::size_t pos_ = 0;
  std::vector<KeyStroke> out_;
};

// Decodes UTF-8; a byte that starts no valid sequence stands for itself.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte's high bits; 0 for a continuation byte or one of 0xF8 and
    // above.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // The length is tested first, so the loop below never reads past the end.
    bool ok = len > 0 && i + len <= s.size();
    for (int j = 1; ok && j < len; ++j) {
      const unsigned char c = static_cast<unsigned char>(s[i + j]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses a character written in more bytes than it needs, and values above the Unicode range:
    // C0 80 decodes to 0, below 0x80, and so becomes two characters.
    if (ok && len > 1 && (cp < (len == 2 ? 0x80u : len == 3 ? 0x800u : 0x10000u) || cp > 0x10FFFF))
      ok = false;
    if (!ok) {
      out += static_cast<char32_t>(b);
      // Steps over this byte only, so what follows gets its own try: E9 41 gives U+00E9 and then
      // "A".
      ++i;
    } else {
      out += cp;
      i += len;
    }
  }
  return out;
}

}  // namespace

NamedKey LookupKeyName(std::u32string_view name) {
  std::string upper;
  for (char32_t c : name) {
    // Tested before the cast to char, which would keep only the low byte and turn U+0141 into "A".
    if (c >= 0x80) return NamedKey::None;
    upper += static_cast<char>(Upper(c));
  }
  for (const KeyName& k : kKeyNames)
    if (upper == k.name) return k.key;
  // "F12" gives n = 12 and so F1 + 11, which needs F1 to F16 consecutive in NamedKey. "F01" and
  // "F17" name no key.
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < upper.size(); ++i) {
      if (upper[i] < '0' || upper[i] > '9') return NamedKey::None;
      n = n * 10 + (upper[i] - '0');
    }
    if (upper[1] != '0' && n >= 1 && n <= 16)
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 1);
  }
  return NamedKey::None;
}

std::vector<KeyStroke> ParseSendKeys(std::u32string_view keys) {
  return Parser(keys).Run();
}

std::vector<KeyStroke> ParseSendKeys(std::string_view keys) {
  // Kept in a local because the Parser holds only a view of it.
  const std::u32string wide = DecodeUtf8(keys);
  return Parser(wide).Run();
}

}  // namespace orvane::core
