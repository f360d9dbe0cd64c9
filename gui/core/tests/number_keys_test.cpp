#include "gui/core/number_keys.h"

#include <gtest/gtest.h>

namespace orvane::core {
namespace {

TEST(NumberKeys, AKeyEntersByFieldAndSeparator) {
  struct Case {
    int key;
    FieldKind kind;
    char separator;
    int enters;
  };
  const Case cases[] = {
      // A decimal-comma language: ',' in a number field is the file's decimal point.
      {',', FieldKind::Number, ',', '.'},
      {'.', FieldKind::Number, ',', '.'},
      {'5', FieldKind::Number, ',', '5'},
      {'-', FieldKind::Number, ',', '-'},
      {8, FieldKind::Number, ',', 8},
      {13, FieldKind::Number, ',', 13},
      // A text field takes the key as typed.
      {',', FieldKind::Text, ',', ','},
      {'.', FieldKind::Text, ',', '.'},
      // A '.' language: ',' is left to the field's own filter (a thousands separator).
      {',', FieldKind::Number, '.', ','},
      {'.', FieldKind::Number, '.', '.'},
      {',', FieldKind::Text, '.', ','},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldKey(c.key, c.kind, c.separator), c.enters)
        << char(c.key) << " kind " << static_cast<int>(c.kind) << " separator " << c.separator;
}

TEST(NumberKeys, APasteReadsOneCommaAsTheDecimalPointInACommaLanguage) {
  struct Case {
    const char* text;
    FieldKind kind;
    char separator;
    const char* enters;
  };
  const Case cases[] = {
      {"8,5", FieldKind::Number, ',', "8.5"},
      {",75", FieldKind::Number, ',', ".75"},
      {"8.5", FieldKind::Number, ',', "8.5"},
      // A number grouped in threes reads as meant; other texts are left for the box's filter.
      {"1.000,5", FieldKind::Number, ',', "1000.5"},
      {"-12.000.000,25", FieldKind::Number, ',', "-12000000.25"},
      {"1.280,", FieldKind::Number, ',', "1280."},
      {"1.28,5", FieldKind::Number, ',', "1.28,5"},
      {"1.280", FieldKind::Number, ',', "1.280"},
      {"1.000,5x", FieldKind::Number, ',', "1.000,5x"},
      {"1.000,5", FieldKind::Number, '.', "1.000,5"},
      {"1,000,5", FieldKind::Number, ',', "1,000,5"},
      {"", FieldKind::Number, ',', ""},
      {"8,5", FieldKind::Text, ',', "8,5"},
      {"8,5", FieldKind::Number, '.', "8,5"},
      {"1,000", FieldKind::Number, '.', "1000"},
      {"-1,115.5", FieldKind::Number, '.', "-1115.5"},
      // A spreadsheet cell copied with its line break, or between blanks.
      {"1,115.5\r\n", FieldKind::Number, '.', "1115.5"},
      {" 1.280,5\n", FieldKind::Number, ',', "1280.5"},
      {"12\r\n", FieldKind::Number, '.', "12"},
      {"40,5\n", FieldKind::Number, ',', "40.5"},
      {"2 ", FieldKind::Number, '.', "2 "},
      {"0.25\n", FieldKind::Number, ',', "0.25"},
      {"40\t50\n", FieldKind::Number, '.', "40\t50\n"},
      {"12\n", FieldKind::Text, '.', "12\n"},
      {"12,5", FieldKind::Number, '.', "12,5"},
      {"1,000", FieldKind::Text, '.', "1,000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldPaste(c.text, c.kind, c.separator), c.enters) << c.text;
}

TEST(NumberKeys, AGridPasteReadsEachCellOnItsOwn) {
  struct Case {
    const char* text;
    char separator;
    const char* enters;
  };
  const Case cases[] = {
      {"40,5\t1,25\r\n41\t1.000,5\n\t7,5", ',', "40.5\t1.25\r\n41\t1000.5\n\t7.5"},
      {"40,5", ',', "40.5"},
      {"40,5\r\n", ',', "40.5\r\n"},
      {"40,5\t1,25\r\n", '.', "40,5\t1,25\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberGridPaste(c.text, c.separator), c.enters) << c.text;
}

// The message says what the box takes: its sign, its decimal point, its digits and, for a paste
// that only its length refused, how many characters it holds.
TEST(NumberKeys, ARefusedBoxPasteSaysWhatTheBoxTakes) {
  struct Case {
    const char* text;
    NumberBoxKeys keys;
    bool tooLong;
    const char* takes;
    const char* shown = nullptr;  // the text as quoted, when not as pasted
  };
  const Case cases[] = {
      // A copied cell's line break is left out of the quotes, a tab or inner line break is a
      // blank there.
      {"-0.5\r\n",
       {.point = true},
       false,
       "a number, written with digits and \".\" as the decimal point",
       "-0.5"},
      {"1\t2\n3\n", {}, false, "a whole number, written with digits only", "1 2 3"},
      {"1.000,5",
       {.point = true},
       false,
       "a number, written with digits and \".\" as the decimal point"},
      {"12.5", {}, false, "a whole number, written with digits only"},
      {"x",
       {.sign = true, .point = true},
       false,
       "a number, written with digits, \"-\" before a negative one and \".\" as the decimal "
       "point"},
      {"1.5",
       {.sign = true},
       false,
       "a whole number, written with digits and \"-\" before a negative one"},
      {"12", {.mostDigit = '3', .maxLength = 1}, false, "a whole number from 0 to 3"},
      {"12345678",
       {.maxLength = 7},
       true,
       "a whole number, written with digits only, and holds at most 7 characters"},
      // The length is said only when it is why.
      {"1.5", {.maxLength = 7}, false, "a whole number, written with digits only"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberBoxPasteRefused(c.text, c.keys, c.tooLong),
              std::string("Pasted text \"") + (c.shown ? c.shown : c.text) +
                  "\" cannot be entered in this box: it takes " + c.takes +
                  ". The box was left as it was.")
        << c.text;
}

// What a box takes is read from its own key filter, and a paste goes in when typing each of its
// characters would, from the characters the box keeps.
TEST(NumberKeys, ABoxsKeyFilterSaysWhatAPasteMayBe) {
  const auto digits = [](int key, int) { return key >= '0' && key <= '9'; };
  const auto signedDecimals = [](int key, int length) {
    return length < 10 && ((key >= '0' && key <= '9') || key == '.' || key == '-');
  };
  const auto count = [](int key, int length) { return length == 0 && key >= '0' && key <= '3'; };
  struct Keys {
    NumberKeyFilter filter;
    NumberBoxKeys keys;
  };
  const Keys keys[] = {
      {digits, {}},
      {signedDecimals, {.sign = true, .point = true, .maxLength = 10}},
      {count, {.mostDigit = '3', .maxLength = 1}},
  };
  for (const Keys& k : keys) EXPECT_EQ(NumberBoxKeysOf(k.filter), k.keys);
  struct Paste {
    const char* text;
    int kept;
    NumberKeyFilter filter;
    bool takes;
  };
  const Paste pastes[] = {
      {"125", 0, digits, true},
      {"12.5", 0, digits, false},
      {"-12.5", 5, signedDecimals, true},
      {"-12.5", 6, signedDecimals, false},
      {"2", 0, count, true},
      {"12", 0, count, false},
      {"4", 0, count, false},
      {"1\n", 0, digits, false},
      {"1\b", 0, [](int, int) { return true; }, false},
  };
  for (const Paste& p : pastes) EXPECT_EQ(TypingTakes(p.text, p.kept, p.filter), p.takes) << p.text;
}

}  // namespace
}  // namespace orvane::core
