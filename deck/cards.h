// The card toolkit: fields of the card images that the programs' files are made of. Columns
// count from 1, as on the cards, and a range names its first and its last column, both included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::deck {

// Columns first..last as they stand: fewer when the card ends earlier, empty when it does not
// reach column `first` (or the range is empty).
std::string_view Columns(std::string_view card, std::size_t first, std::size_t last);

// Columns first..last with the blanks around them trimmed; nullopt when the card does not
// reach column `first`.
std::optional<std::string> Field(std::string_view card, std::size_t first, std::size_t last);

// The control word of a card: columns 1 to 10, trimmed of blanks.
std::string ControlWord(std::string_view card);

// A field of a card being written: the text followed by blanks and cut to `width` columns.
std::string Fit(std::string_view text, std::size_t width);

}  // namespace orvane::deck
