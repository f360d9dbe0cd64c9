// What a typed key or a pasted text enters into a field, by the user's decimal separator.
// The files keep '.' as their decimal point. In a decimal-comma language (QLocale's decimal point
// ',', which the window layer passes in) a ',' typed into a number field is the user's decimal
// point, so it enters '.': "40,5" is 40.5 on screen and in the saved card. In a '.' language a
// ',' stays what the field's own key filter makes of it (a thousands separator the numeric
// filters drop: "1,000" stays 1000). Text fields (titles, descriptions, names) take every key
// as typed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane::core {

enum class FieldKind {
  Number,  // a box or grid cell that holds a number
  Text,    // a title, description or name
};

// The character code a key typed into a field enters (any other code, such as Backspace or
// Enter, comes back unchanged).
int FieldKey(int key, FieldKind kind, char decimalSeparator);

// The text a paste into a field enters: in a number field under a decimal-comma language, a
// text with one ',' and no '.' ("8,5") reads its ',' as the decimal point ("8.5"), and so does a
// number grouped by '.' in threes ("1.280,5" is 1280.5); any other text comes back unchanged
// (the field's filter then takes or refuses it; "1.280" alone may be either, and stays). In a
// '.' language a number grouped by ',' in threes loses its separators ("1,115.5" is 1115.5).
std::string FieldPaste(std::string_view text, FieldKind kind, char decimalSeparator);

// The same for text pasted into a number grid: each cell of it (between tabs and line ends)
// read on its own.
std::string NumberGridPaste(std::string_view text, char decimalSeparator);

// A number box's key filter: whether it lets the key code into the box while the box holds
// `length` characters (none of them selected).
using NumberKeyFilter = std::function<bool(int key, int length)>;

// Whether typing `text` into a box that keeps `kept` characters (its text less the selection the
// text replaces) would enter every character of it: the one rule for a paste into a number box.
bool TypingTakes(std::string_view text, int kept, const NumberKeyFilter& filter);

// What a number box's key filter lets in, as the message of a refused paste says it.
struct NumberBoxKeys {
  bool sign = false;      // '-'
  bool point = false;     // '.', the decimal point
  char leastDigit = '0';  // the digits it takes: leastDigit to mostDigit
  char mostDigit = '9';
  int maxLength = 0;  // the most characters the box holds; 0: no limit of its own
  bool operator==(const NumberBoxKeys&) const = default;
};

// Reads them from the box's own key filter.
NumberBoxKeys NumberBoxKeysOf(const NumberKeyFilter& filter);

// The "Data Check" message of a paste a number box refused: its text and what the box takes
// (`tooLong`: the paste's characters are the box's, but the text would pass its length).
std::string NumberBoxPasteRefused(std::string_view text, const NumberBoxKeys& keys,
                                  bool tooLong = false);

}  // namespace orvane::core
