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

TEST(NumberKeys, ARefusedBoxPasteSaysWhy) {
  EXPECT_EQ(NumberBoxPasteRefused("1.000,5"),
            "Pasted text \"1.000,5\" cannot be entered in this box: it takes a number, written "
            "with digits and \".\" as the decimal point. The box was left as it was.");
  EXPECT_EQ(NumberBoxPasteRefused("12.5", true),
            "Pasted text \"12.5\" cannot be entered in this box: it takes a whole number, "
            "written with digits only. The box was left as it was.");
}

}  // namespace
}  // namespace orvane::core
