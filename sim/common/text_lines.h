// The one line split of every reader of text files and decks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::simc {

// The text without a leading UTF-8 byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);

// The line of text that starts at pos, without its end, and pos moved past that end. A line ends
// at LF, CR LF or a lone CR; a last line without an end counts, and an end at the very end of the
// text adds no empty line. false (line and pos unchanged) at the end of the text.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line);

// Every line of the text (see nextLine), a leading byte-order mark dropped.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace orvane::simc
