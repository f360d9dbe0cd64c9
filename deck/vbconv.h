// Conversions between text and numbers that follow the rules of the original
// forms run time: the leading-number rule, 16-bit rounding to even and the
// number text with its sign column (" .25").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::deck {

// Leading-number rule: blanks (space, tab, line feed) are skipped wherever they
// stand, then an optional sign, digits, an optional "." with digits and an
// optional exponent ("E" or "D", optional sign, digits). The number ends at the
// first character that cannot continue it. No number gives 0; a value beyond
// the double range gives 0 as well.
double VbVal(std::string_view text);

// Rounds to a 16-bit integer, exact ties to the even integer. A value outside
// -32768..32767 after rounding (or NaN) gives no result instead of an error.
std::optional<int16_t> VbCInt(double value);

// VbCInt(VbVal(text)): how deck fields become whole numbers.
std::optional<int16_t> VbValInt(std::string_view text);

// Number text: at most 15 significant digits, shortest form, "." as decimal
// separator, no leading 0 before the point (".25", "-.25"), exponent form
// ("1E+15", "1E-06") for very large or small magnitudes, no blanks.
std::string VbNumText(double value);

// As VbNumText, with a leading blank for values that are not negative (" .25").
std::string VbStr(double value);

// Removes leading and trailing blanks (spaces only, as the forms run time's Trim).
std::string VbTrim(std::string_view text);

}  // namespace orvane::deck
