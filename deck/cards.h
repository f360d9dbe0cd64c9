// The card toolkit: fields of the card images that the programs' files are made of. Columns
// count from 1, as on the cards, and a range names its first and its last column, both included.
// Every reader of a field trims it and reads a number in it by the rules here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::deck {

// Columns first..last as they stand: fewer when the card ends earlier, empty when it does not
// reach column `first` (or the range is empty).
std::string_view Columns(std::string_view card, std::size_t first, std::size_t last);

// The blanks of a field: a space or a tab.
constexpr bool IsFieldBlank(char c) {
  return c == ' ' || c == '\t';
}

// The text without the blanks (spaces and tabs) before and after it.
std::string_view TrimField(std::string_view text);

// Columns first..last with the blanks around them trimmed; nullopt when the card does not
// reach column `first`.
std::optional<std::string> Field(std::string_view card, std::size_t first, std::size_t last);

// The control word of a card: columns 1 to 10, trimmed of blanks.
std::string ControlWord(std::string_view card);

// A card that ends the table before it: its ENDTABLE card or, in a table that lacks its ENDTABLE,
// the next card with a word in columns 1-10 (a record), as the simulator reads it. A comment
// card is not a record. Only an ENDTABLE card belongs to the table it ends.
bool EndsTable(std::string_view card);

// A comment card: its control word is "*" or "COMMENT". Wherever it stands, also between the
// rows of a table, it is a line of the project's comments and never a row of the table.
bool IsCommentCard(std::string_view card);

// The one rule for a number in a field: the whole text, blanks around it trimmed, is an
// optional sign ("+" or "-"), digits with at most one "." (at least one digit) and an optional
// exponent ("E" or "e", an optional sign, digits). Read without regard to the locale. Nothing
// for a blank text, for anything else ("1.5x", "inf", "nan", "0x10", "1,5", "1D3") and for a
// value beyond the range of a double.
std::optional<double> FieldNumber(std::string_view text);

// A number in a field of a file written by a Fortran program: the rule of a field (FieldNumber)
// with "D" or "d" taken as the exponent letter as well ("1.5D+02"), as double-precision values
// are written.
std::optional<double> FortranFieldNumber(std::string_view text);

// A number taken from a file as an int: truncated toward zero as a cast would, but defined
// for every value: beyond the int range it is the nearest end of the range, NaN gives 0.
int ToIntSaturated(double value);

// A field of a card being written: the text followed by blanks and cut to `width` columns.
std::string Fit(std::string_view text, std::size_t width);

}  // namespace orvane::deck
