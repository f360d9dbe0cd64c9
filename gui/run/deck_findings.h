// A spillway deck's findings placed by the deck's own text: a line the checker could not read
// (message 26) named by the field of its screen, and the findings on a material's boundary line
// (ASCOORD) by their material.
#pragma once

#include <cstddef>
#include <string_view>

#include "gui/run/check_reports.h"

namespace orvane::run {

// Places the deck findings among messages [first, end) of `list` in `deckText`, the deck their
// report was made of: a line that could not be read gets the caption of its field as the
// spillway's screen shows it (in place of the deck's line and field number), with the screen's
// tab and the field's box or grid cell; a boundary line's finding gets its material. A finding
// whose line the deck does not hold (a deck changed since) is left as it was.
void LocateDeckFindings(std::string_view deckText, CheckerList& list, std::size_t first,
                        std::size_t end);

}  // namespace orvane::run
