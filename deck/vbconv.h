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

// The number at the start of a typed or read text: leading blanks (spaces and
// tabs) skipped, then an optional sign, digits and at most one "." with digits;
// no exponent. The number ends at the first character that cannot continue it:
// "1.5x" gives 1.5, "1..5" gives 1, "1e3" gives 1. No digits ("", "-", ".",
// "abc") give 0, and so does a value beyond the double range.
double LeadingNumber(std::string_view text);

// Plain decimal text: at most 15 significant digits, never an exponent, a 0
// before the point of values below 1 ("0.25", "-0.5", "0.00001", "12.5",
// "100000000000000000000"); 0 gives "0".
std::string PlainDecimal(double value);

// Time text of a constant-step hydrograph grid: the 15-digit decimal form
// without an exponent and without a 0 before the point, with a leading blank
// when not negative, padded and cut to 10 characters, then trimmed. So 0 gives
// "0", 0.25 gives ".25", 0.00001 gives ".00001" and -0.5 gives "-.5".
std::string TimeText(double value);

// A number as the program writes it into a card field of `width` columns: plain
// fixed-point text (never an exponent, which the simulators would misread),
// rounded to as many decimals as the field holds, at most 15 significant digits,
// no trailing zeros, a 0 before the point ("0.00001", "123456.789"). A magnitude
// too small for the field gives "0". A whole part wider than the field keeps all
// its digits (the text is then longer than the field).
std::string CardNumber(double value, int width = 10);

// Removes leading and trailing blanks (spaces only, as the forms run time's Trim).
std::string VbTrim(std::string_view text);

}  // namespace orvane::deck
