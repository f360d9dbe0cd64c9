/*
 * Feeds strings in the SendKeys notation to ParseSendKeys and compares the whole list of strokes
 * with an expected one. Two small builders make the expected strokes, one for keys known by name
 * and one for keys known by character. The first test walks a table of short inputs, malformed
 * ones included, and the second covers non-ASCII bytes and very long input.
 */
#include "gui/core/send_keys.h"

#include <gtest/gtest.h>

namespace orvane::core {
namespace {

KeyStroke Named(NamedKey k, uint8_t mods = 0, int32_t repeat = 1, std::u32string text = {}) {
  KeyStroke s;
  s.named = k;
  s.modifiers = mods;
  s.repeat = repeat;
  s.text = std::move(text);
  return s;
}

// The key is the upper-case letter whatever was typed, and the text keeps the case: "a" is key A
// with text "a", while "A" adds kShift. Under Ctrl the text is empty.
KeyStroke Char(char32_t key, std::u32string text, uint8_t mods = 0, int32_t repeat = 1) {
  KeyStroke s;
  s.key = key;
  s.text = std::move(text);
  s.modifiers = mods;
  s.repeat = repeat;
  return s;
}

TEST(SendKeys, ParsesTheNotation) {
  struct Case {
    const char* keys;
    std::vector<KeyStroke> strokes;
  };
  // A count that is zero or no number gives 1, and one too large stops at INT32_MAX. A braced word
  // that names no key gives its first character, so "{xyz 2}" is x twice.
  const std::vector<Case> cases = {
      {"{DOWN}", {Named(NamedKey::Down)}},
      {"{end}", {Named(NamedKey::End)}},
      {"{PgDn}{f12}{F16}",
       {Named(NamedKey::PageDown),
        Named(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + 11)), Named(NamedKey::F16)}},
      {"+a", {Char(U'A', U"A", kShift)}},
      {"+A", {Char(U'A', U"A", kShift)}},
      {"a", {Char(U'A', U"a")}},
      {"A", {Char(U'A', U"A", kShift)}},
      {"^(ac)", {Char(U'A', U"", kCtrl), Char(U'C', U"", kCtrl)}},
      {"+^%{DEL}", {Named(NamedKey::Delete, kShift | kCtrl | kAlt)}},
      {"+{TAB}", {Named(NamedKey::Tab, kShift, 1, U"\t")}},
      {"{TAB 3}", {Named(NamedKey::Tab, 0, 3, U"\t")}},
      {"{TAB 0}", {Named(NamedKey::Tab, 0, 1, U"\t")}},
      {"{TAB x}", {Named(NamedKey::Tab, 0, 1, U"\t")}},
      {"{TAB 2.5}", {Named(NamedKey::Tab, 0, 2, U"\t")}},  // halves to the even count
      {"{TAB 3.5}", {Named(NamedKey::Tab, 0, 4, U"\t")}},
      {"{TAB 99999999999}", {Named(NamedKey::Tab, 0, INT32_MAX, U"\t")}},
      {"{x}", {Char(U'X', U"x")}},
      {"{xyz 2}", {Char(U'X', U"x", 0, 2)}},
      {"{}}", {Char(U'}', U"}")}},
      {"{}", {Char(U'}', U"}")}},  // the "{" is dropped
      {"{abc", {Char(U'A', U"a"), Char(U'B', U"b"), Char(U'C', U"c")}},
      {"(ab", {Char(U'A', U"a"), Char(U'B', U"b")}},
      {"()", {Char(U')', U")")}},
      {"~", {Named(NamedKey::Enter, 0, 1, U"\r")}},
      {"{ENTER}", {Named(NamedKey::Enter, 0, 1, U"\r")}},
      {"1.", {Char(U'1', U"1"), Char(U'.', U".")}},
      {"a+", {Char(U'A', U"a")}},  // a trailing modifier is ignored
      {"^", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseSendKeys(std::string_view(c.keys)), c.strokes) << c.keys;
}

TEST(SendKeys, CharactersBeyondLatin1AndLongStrings) {
  EXPECT_EQ(ParseSendKeys(std::string_view("\xE2\x82\xAC")),
            (std::vector<KeyStroke>{Char(U'\u20AC', U"\u20AC")}));
  // A lone E9 byte is not valid UTF-8, so it is taken as the character U+00E9.
  EXPECT_EQ(ParseSendKeys(std::string_view("\xE9")),
            (std::vector<KeyStroke>{Char(U'\xE9', U"\xE9")}));
  // Any length: a long run of modifiers and keys parses without limits.
  std::string keys(100000, '+');
  keys += "{DOWN 70000}";
  for (int i = 0; i < 2000; ++i) keys += "ab";
  std::vector<KeyStroke> strokes = ParseSendKeys(std::string_view(keys));
  // One stroke for DOWN plus 2000 times "ab" makes 4001; the 100000 plus signs merge into a single
  // Shift on DOWN.
  ASSERT_EQ(strokes.size(), 4001u);
  EXPECT_EQ(strokes[0], Named(NamedKey::Down, kShift, 70000));
}

}  // namespace
}  // namespace orvane::core
